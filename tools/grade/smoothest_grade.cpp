#include "tools/grade/smoothest_grade.h"

#include <algorithm>
#include <cmath>

namespace {

// The solver's volume is exact to its tolerances, not to the last bit.
bool withinBudget(const GradeSolution& s, double budget) {
  return s.feasible && s.volume <= budget + 1e-9 * std::max(1.0, budget);
}

}  // namespace

SmoothestGrade smoothestGrade(const GradePoints& points, double budget, std::optional<double> maxRaise) {
  GradeProgramme programme(points);
  auto solveAt = [&](double k) { return solveGrade(programme, {k, k, maxRaise}); };
  const SharpestPoints own = sharpestPoints(points, levelsBefore(points));
  double low = std::min({own.crest, own.sag, kLargestK}), high = kLargestK;
  SmoothestGrade best{low, solveAt(low)};
  // The bracket, by steps of kBracketStep up from the existing line: each
  // solve then starts from the basis of a nearby K, where a first jump to
  // the far end costs many times the pivots.
  while (low < high) {
    const double next = std::min(kBracketStep * low, high);
    GradeSolution s = solveAt(next);
    if (!withinBudget(s, budget)) {
      high = next;
      break;
    }
    best = {next, std::move(s)};
    low = next;
  }
  while (high > low * (1 + kRelativeStepK)) {
    const double mid = std::sqrt(low * high);
    GradeSolution s = solveAt(mid);
    if (withinBudget(s, budget)) {
      low = mid;
      best = {mid, std::move(s)};
    } else {
      high = mid;
    }
  }
  return best;
}
