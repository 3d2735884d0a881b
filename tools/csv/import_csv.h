#pragma once
// Rows of a CSV file loaded into one input file of a working directory, each
// value checked by the rules of its form field and of the key editor.

#include <string>
#include <string_view>
#include <vector>

#include "store/file_group.h"

struct ImportOutcome {
  std::string refusal;              // one line: the target cannot take rows
  std::vector<std::string> faults;  // FILE.csv:LINE: COLUMN: reason, at most 20
  std::vector<ReplacementFile> files;  // the new contents, when there is no fault
  int added = 0, replaced = 0;
};

// Reads the working directory's files (DOS form) and returns what they
// become; nothing is written here. csvLabel names the CSV file in faults.
// decimalComma: the file's decimal mark is "," whatever its separator.
ImportOutcome importRows(const std::string& workingDirectory, std::string csvText, const std::string& csvLabel,
                         std::string_view target, bool replace, bool decimalComma = false);

// "LEVELING.DAT" for ".../leveling.csv".
std::string defaultTarget(std::string_view csvPath);
