#include "calc/recalculation.h"

#include "calc/profile_regularization.h"
#include "calc/record_cache.h"

namespace {

void addRaise(float raise, float& thickness) {
  if (!isBlank(thickness)) thickness = static_cast<float>(static_cast<double>(thickness) + raise);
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
  // The keys come in road order: each index is walked once.
  IndexWalk profiles{files.regularizationIndex}, points{files.intermediateIndex};
  for (const IndexEntry& entry : files.longitudinalIndex) {
    LongitudinalRecord l;
    readEntry(files.longitudinal, entry, l);
    if (!(l.finalAxisLevel > l.axisLevelBefore)) continue;
    const float raise = static_cast<float>((static_cast<double>(l.finalAxisLevel) - l.axisLevelBefore) * 1000.0);
    if (const std::int32_t r = profiles.find(l.profileKey); r != 0) {
      RegularizationRecord g;
      readRecord(files.regularization, r, g);
      recalculateThicknesses(raise, g);
      g.regularizationArea = regularizationArea(g);
      writeRecord(files.regularization, r, g);
    } else if (const std::int32_t i = points.find(l.profileKey); i != 0) {
      IntermediateRegularizationRecord g;
      readRecord(files.intermediate, i, g);
      recalculateThicknesses(raise, g);
      writeRecord(files.intermediate, i, g);
    }
  }
}
