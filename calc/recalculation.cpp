#include "calc/recalculation.h"

#include "calc/profile_regularization.h"

namespace {

void addRaise(float raise, float& thickness) {
  if (!isBlank(thickness)) thickness = static_cast<float>(static_cast<double>(thickness) + raise);
}

// The record of key in a sorted index, walking on from the position of the
// key before (the keys are asked in order); a key held twice is searched as
// findRecord searches it.
std::int32_t recordFrom(const IndexArray& index, std::size_t& at, const ProfileKey& key) {
  while (at < index.size() && index[at].key < key) ++at;
  if (at == index.size() || index[at].key != key) return 0;
  const bool twice = (at + 1 < index.size() && index[at + 1].key == key) || (at > 0 && index[at - 1].key == key);
  return twice ? findRecord(key, index) : index[at].record;
}

}  // namespace

void recalculateThicknesses(float raise, RegularizationRecord& g) {
  for (float* t : {&g.thicknessAxis, &g.thicknessLeft375, &g.thicknessLeft250, &g.thicknessLeft125,
                   &g.thicknessRight125, &g.thicknessRight250, &g.thicknessRight375})
    addRaise(raise, *t);
  g.thicknessUsableLeft = static_cast<float>(static_cast<double>(g.thicknessUsableLeft) + raise);
  g.thicknessUsableRight = static_cast<float>(static_cast<double>(g.thicknessUsableRight) + raise);
}

void recalculateThicknesses(float raise, IntermediateRegularizationRecord& r) {
  addRaise(raise, r.thicknessAxis);
  r.thicknessUsableLeft = static_cast<float>(static_cast<double>(r.thicknessUsableLeft) + raise);
  r.thicknessUsableRight = static_cast<float>(static_cast<double>(r.thicknessUsableRight) + raise);
}

void recalculateRaisedPoints(LongitudinalFiles& files) {
  std::size_t profileAt = 0, pointAt = 0;
  for (const IndexEntry& entry : files.longitudinalIndex) {
    LongitudinalRecord l;
    readRecord(files.longitudinal, entry.record, l);
    if (!(l.finalAxisLevel > l.axisLevelBefore)) continue;
    const float raise = static_cast<float>((static_cast<double>(l.finalAxisLevel) - l.axisLevelBefore) * 1000.0);
    if (const std::int32_t r = recordFrom(files.regularizationIndex, profileAt, l.profileKey); r != 0) {
      RegularizationRecord g;
      readRecord(files.regularization, r, g);
      recalculateThicknesses(raise, g);
      g.regularizationArea = regularizationArea(g);
      writeRecord(files.regularization, r, g);
    } else if (const std::int32_t i = recordFrom(files.intermediateIndex, pointAt, l.profileKey); i != 0) {
      IntermediateRegularizationRecord g;
      readRecord(files.intermediate, i, g);
      recalculateThicknesses(raise, g);
      writeRecord(files.intermediate, i, g);
    }
  }
}
