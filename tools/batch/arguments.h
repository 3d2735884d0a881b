#pragma once
// The command line of capavial-batch.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "store/profile_key.h"

struct BatchArguments {
  std::string directory;               // host path of the working directory
  std::map<int, double> kmLengths;     // km -> length in m, as the (4, 2) field gives it
  bool kmLengthsGiven = false;         // otherwise the folder's remembered ones, if any
  std::optional<float> entrySlope;     // ratios: the typed percentage / 100
  std::optional<float> exitSlope;
  std::optional<ProfileKey> partialFrom, partialTo;
};

inline constexpr const char* kBatchUsage =
    "usage: capavial-batch DIR [--km-lengths KM=LENGTH[,KM=LENGTH...]] [--entry-slope PERCENT] "
    "[--exit-slope PERCENT] [--partial KM+METRES KM+METRES]";

// The arguments of a run; a malformed command line or a refused value ends
// the run (tools/cli/tool_frame.h).
BatchArguments parseBatchArguments(const std::vector<std::string>& args);
