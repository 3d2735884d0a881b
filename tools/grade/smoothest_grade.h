#pragma once
// The smoothest grade line for a given mix: one parameter K for crests and
// sags alike, the largest whose least raise volume does not exceed a budget.

#include <optional>

#include "tools/grade/grade_programme.h"

inline constexpr double kLargestK = 1'000'000;    // m
inline constexpr double kRelativeStepK = 1e-4;   // the search stops when the bracket is this narrow
inline constexpr double kBracketStep = 1.25;     // K's factor from one solve to the next until one costs too much

struct SmoothestGrade {
  double k = 0;
  GradeSolution solution;
};

// Between the existing line's own sharpest point, which needs no raise, and
// kLargestK: K raised by kBracketStep until its volume exceeds the budget,
// then bisection on K (on its logarithm, one solve a step) in that bracket.
// The least raise volume grows with K, so this is the K that bisection over
// the whole range finds, in fewer and cheaper solves.
SmoothestGrade smoothestGrade(const GradePoints& points, double budget, std::optional<double> maxRaise);
