/*
 * Carries values held at change records onto a list of points. Each pairing function walks changes
 * and targets together, its target position only moving forward, so both lists must be in
 * ascending key order. The distribute functions turn the pairs into calls of the caller's action,
 * which does the record work.
 */
#include "calc/interpolation.h"


float roadDistance(const KmLengthTable& table, const ProfileKey& from, const ProfileKey& to) {
  return static_cast<float>(profileDistance(table, from, to));
}

void interpolateGeometry(const GeometryRecord& previous, const GeometryRecord& next, float d, float D,
                         GeometryRecord& target) {
  // Written as a negation so that a NaN distance also leaves the target alone.
  if (!(D > 0.0f)) return;
  // A D too small to divide by leaves the numbers as they were, like D = 0.
  GeometryRecord result = target;
  // A field without a finite result ends the chain below, and target is assigned only after all
  // six succeed, so it is never half updated.
  auto field = [&](float GeometryRecord::*member) {
    auto value = interpolateDefined(previous.*member, next.*member, d, D);
    if (!value) return false;
    result.*member = *value;
    return true;
  };
  if (field(&GeometryRecord::carriagewayWidthLeft) && field(&GeometryRecord::carriagewayWidthRight) &&
      field(&GeometryRecord::shoulderWidthLeft) && field(&GeometryRecord::shoulderWidthRight) &&
      field(&GeometryRecord::crossSlopeLeft) && field(&GeometryRecord::crossSlopeRight))
    target = result;
}

std::vector<int> interpolationPairs(const IndexArray& changes, const IndexArray& targets) {
  const int m = static_cast<int>(changes.size());
  const std::size_t k = targets.size();
  std::vector<int> pairs;
  std::size_t p = 0;
  // Changes at 0, 10, 20 and targets 0, 10, 15 give 1, 1, 2. Fewer than two changes give no pairs.
  for (int j = 1; j < m; ++j)
    for (; p < k && targets[p].key <= changes[j].key; ++p) pairs.push_back(j);
  return pairs;
}

void distributeInterpolated(const KmLengthTable& table, const IndexArray& changes, const IndexArray& targets,
                            const InterpolatedAction& action) {
  const std::vector<int> pairs = interpolationPairs(changes, targets);
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    const int j = pairs[p];
    const ProfileKey& previousKey = changes[j - 1].key;
    const float D = roadDistance(table, previousKey, changes[j].key);
    action(static_cast<int>(p), j - 1, j, roadDistance(table, previousKey, targets[p].key), D);
  }
}

std::vector<int> stepwisePairs(const IndexArray& changes, const IndexArray& targets) {
  const int m = static_cast<int>(changes.size());
  const std::size_t k = targets.size();
  std::vector<int> pairs;
  std::size_t p = 0;
  // The strict comparison moves an equal target on to the next round: changes 0, 10, 20 and
  // targets 0, 10, 15 give 0, 1, 1.
  for (int j = 1; j < m; ++j)
    for (; p < k && targets[p].key < changes[j].key; ++p) pairs.push_back(j - 1);
  return pairs;
}

void distributeStepwise(const IndexArray& changes, const IndexArray& targets, const StepwiseAction& action) {
  const std::vector<int> pairs = stepwisePairs(changes, targets);
  for (std::size_t p = 0; p < pairs.size(); ++p) action(static_cast<int>(p), pairs[p]);
}
