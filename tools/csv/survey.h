#pragma once
// A point survey (station, offset, level and a code) turned into the
// levelling of the profiles and of the axis points between them.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/file_group.h"

struct SurveyOptions {
  // The kilometre lengths, for stations given as metres from the start of
  // the kilometre system.
  std::optional<std::map<int, double>> kmLengths;
  bool decimalComma = false;  // the file's decimal mark is "," whatever its separator
};

struct SurveyOutcome {
  std::string refusal;                 // one line: the survey cannot be read at all
  std::vector<std::string> faults;     // FILE.csv:LINE: COLUMN: reason, at most 20
  std::vector<ReplacementFile> files;  // LEVELING.DAT with REGTRANS.DAT, INTERLEV.DAT
  std::string summary;                 // lines for standard output
};

// Reads the working directory's files (DOS form); nothing is written here.
SurveyOutcome surveyRows(const std::string& workingDirectory, std::string csvText, const std::string& csvLabel,
                         const SurveyOptions& options = {});
