#pragma once
// A point survey (station, offset, level and a code) turned into the
// levelling of the profiles and of the axis points between them.

#include <string>
#include <string_view>
#include <vector>

#include "store/file_group.h"

struct SurveyOutcome {
  std::vector<std::string> faults;     // FILE.csv:LINE: COLUMN: reason, at most 20
  std::vector<ReplacementFile> files;  // LEVELING.DAT with REGTRANS.DAT, INTERLEV.DAT
  std::string summary;                 // lines for standard output
};

// Reads the working directory's files (DOS form); nothing is written here.
SurveyOutcome surveyRows(const std::string& workingDirectory, std::string_view csvText, const std::string& csvLabel);
