#pragma once
// The one interpolation rule of the calculations and the two walks that carry
// change records (geometry, layer thicknesses) onto a sorted list of points.

#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "store/index.h"
#include "store/km_lengths.h"
#include "store/records.h"

// ((b - a) * d) / D + a, in double in that order, rounded once to a single.
// The caller guarantees D != 0.
// Inline: the walks call it for every field of every point.
inline float interpolateAt(float a, float b, float d, float D) {
  const double difference = static_cast<double>(b) - static_cast<double>(a);
  const double product = difference * static_cast<double>(d);
  const double quotient = product / static_cast<double>(D);
  return static_cast<float>(quotient + static_cast<double>(a));
}

// interpolateAt, or nothing when D is 0 or the result is not finite: two points
// at one road distance (a zero kilometre length can make them) define no line,
// and no NaN or infinity may reach a file.
inline std::optional<float> interpolateDefined(float a, float b, float d, float D) {
  if (D == 0.0f) return std::nullopt;
  const float value = interpolateAt(a, b, d, D);
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

// profileDistance rounded to the single every calculation keeps.
float roadDistance(const KmLengthTable& table, const ProfileKey& from, const ProfileKey& to);

// The six numbers of target from the change records around it; D <= 0 leaves
// the target as it was.
void interpolateGeometry(const GeometryRecord& previous, const GeometryRecord& next, float d, float D,
                         GeometryRecord& target);

// Positions are 0-based into the change and target indexes. The action reads,
// computes and writes the target's record.
using InterpolatedAction = std::function<void(int target, int previousChange, int nextChange, float d, float D)>;
using StepwiseAction = std::function<void(int target, int change)>;

// A target equal to a change key is handled with the pair that ends at it
// (d = D), never again with the next pair.
void distributeInterpolated(const KmLengthTable& table, const IndexArray& changes, const IndexArray& targets,
                            const InterpolatedAction& action);
// The pair distributeInterpolated hands each target: entry p is j for the
// changes j - 1 and j. Targets past the last change are not visited: the
// vector holds only the ones that are, the first of the targets.
std::vector<int> interpolationPairs(const IndexArray& changes, const IndexArray& targets);

// A target equal to a change key takes that change; targets at or after the
// last change key are not visited (the caller handles the last profile).
// The change distributeStepwise hands each target it visits, the first of the targets.
std::vector<int> stepwisePairs(const IndexArray& changes, const IndexArray& targets);
void distributeStepwise(const IndexArray& changes, const IndexArray& targets, const StepwiseAction& action);
