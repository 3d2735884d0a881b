#pragma once
// The smoothest grade line for a given mix: one parameter K for crests and
// sags alike, the largest whose least raise volume does not exceed a budget.

#include <optional>

#include "tools/grade/grade_programme.h"

inline constexpr double kLargestK = 1'000'000;    // m
inline constexpr double kRelativeStepK = 1e-4;   // the search stops when the bracket is this narrow

struct SmoothestGrade {
  double k = 0;
  GradeSolution solution;
};

// Bisection on K (on its logarithm, one solve a step) between the existing
// line's own sharpest point, which needs no raise, and kLargestK.
SmoothestGrade smoothestGrade(const GradePoints& points, double budget, std::optional<double> maxRaise);
