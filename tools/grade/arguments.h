#pragma once
// The command line of capavial-grade.

#include <map>
#include <optional>
#include <string>
#include <vector>

struct GradeArguments {
  std::string directory;  // the finished run, never written
  std::string into;       // the new folder of the optimal grade
  std::optional<std::map<int, double>> kmLengths;  // nothing: as the folder remembers them
  // A design standard, in m: both or neither.
  std::optional<double> crestK, sagK;
  std::optional<double> maxRaise;  // m
  std::string csv;                 // a path of this machine; empty for none
};

inline constexpr const char* kGradeUsage =
    "usage: capavial-grade DIR --into DIR2 [--km-lengths KM=LENGTH[,KM=LENGTH...]] [--kc METRES --ks METRES] "
    "[--max-raise METRES] [--csv FILE]";

// The arguments of a run; a malformed command line or a refused value ends
// the run (tools/cli/tool_frame.h).
GradeArguments parseGradeArguments(const std::vector<std::string>& args);
