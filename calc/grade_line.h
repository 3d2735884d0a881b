#pragma once
// The regularized grade line along the axis: sags filled, crests rounded,
// never below the level before regularization.

#include <array>
#include <cstdint>
#include <optional>

#include "store/data_file.h"
#include "store/index.h"
#include "store/km_lengths.h"
#include "store/records.h"

// A change of grade under 0.01 % counts as a straight grade: the intermediate
// points lie on the line between their profiles, and once their levels are
// stored as singles their slope differences come out as a few millionths of
// either sign, which must not choose the factor, the crest branch or the aim
// of a grade step.
inline constexpr double kGradeTolerance = 1e-4;
inline bool clearlyPositive(double x) { return x > kGradeTolerance; }
inline bool clearlyNegative(double x) { return x < -kGradeTolerance; }

// Six consecutive points in road order; W0 already carries its final level.
struct GradeWindow {
  std::array<LongitudinalRecord, 6> points;
  const KmLengthTable* table = nullptr;

  float y(int i) const { return points[i].axisLevelBefore; }
  float z(int i) const { return points[i].finalAxisLevel; }
  float g(int i) const { return points[i].axisSlope; }
  float s(int i) const { return points[i].slopeDifference; }
  float d(int i, int j) const;  // road distance, as a single

  // The next window: every point moved down one and W5 for the caller to
  // read. The distances already worked out move with their points.
  void slide();

  // Distances are kept once worked out: the keys are set before the first
  // is asked and change only by slide().
  mutable std::array<float, 36> distances{};
  mutable std::uint64_t known = 0;  // bit 6 i + j: distances[6 i + j] holds d(i, j)
};

// sumRaise, countRaise, meanRaise: carried from window to window.
struct RaiseRun {
  double sum = 0, count = 0, mean = 0;
};

float concavityFactor(const GradeWindow& w);
// Level at point k + 1 on a straight grade leaving point k at level q. Nothing
// when a distance it divides by is 0.
std::optional<float> gradeStep(const GradeWindow& w, int k, double q);
std::optional<double> meanSlopeDifference(const GradeWindow& w, int k);
std::optional<double> smoothedLevel(const GradeWindow& w, int k, double q, double r, double m);

// z1, the final level of W1, with the raise run carried on.
float windowFinalLevel(const GradeWindow& w, RaiseRun& run);

// finalAxisLevel of every point but the first and the last, which computeSlopes
// fixed; index in road order, N >= 6.
void regularizeGradeLine(DataFile& longitudinal, const IndexArray& index, const KmLengthTable& table);
