#pragma once
// The command line of capavial-grade.

#include <map>
#include <optional>
#include <string>
#include <vector>

struct GradeArguments {
  std::string directory;  // the finished run, never written
  std::string into;       // the new folder of the optimal grade
  std::map<int, double> kmLengths;
  // A design standard, in m: both or neither.
  std::optional<double> crestK, sagK;
  std::optional<double> maxRaise;  // m
  std::string csv;                 // a path of this machine; empty for none
};

inline constexpr const char* kGradeUsage =
    "usage: capavial-grade DIR --into DIR2 [--km-lengths KM=LENGTH[,KM=LENGTH...]] [--kc METRES --ks METRES] "
    "[--max-raise METRES] [--csv FILE]";

struct GradeCommandLine {
  enum class Kind { Run, Help, Usage, Refused } kind = Kind::Usage;
  GradeArguments arguments;
  std::string refusal;
};

GradeCommandLine parseGradeArguments(const std::vector<std::string>& args);
