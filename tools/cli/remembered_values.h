#pragma once
// What a working folder remembers of its last run (store/folder_state.h)
// stands in for the options a tool is not given; given values win.

#include <map>
#include <optional>
#include <string>
#include <string_view>

// The values a tool runs with, and whether each was given.
struct RunValues {
  std::optional<std::map<int, double>> kmLengths;  // nothing: not given
  std::optional<float> entrySlope, exitSlope;       // ratios
};

// Fills what was not given from the folder of the start directory and says on
// standard error which remembered values were used, in the options' own form:
// "capavial-batch: from ESTADO.TXT: --km-lengths 12=1000.00 --entry-slope 1.00".
void takeRememberedValues(std::string_view tool, RunValues& values, bool slopesToo);

// The one line a tool that shows results refuses with while they are not
// current: how to bring the folder up to date.
std::string notCurrentLine(const std::string& directory);
