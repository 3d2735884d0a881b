#include "calc/structural.h"

#include "calc/interpolation.h"
#include "calc/record_cache.h"

namespace {

void writeStepwise(IndexedRecord<ThicknessRecord>& changes, const IndexArray& targets, DataFile& structural,
                   std::int32_t firstNumber) {
  distributeStepwise(changes.index, targets, [&](int target, int change) {
    ThicknessRecord design = changes.at(change);
    design.profileKey = targets[target].key;
    writeRecord(structural, firstNumber + target, design);
  });
}

}  // namespace

void distributeStructuralThicknesses(DataFile& changes, const IndexArray& changeIndex, DataFile& structural,
                                     const IndexArray& profileIndex, const IndexArray& intermediateIndex) {
  IndexedRecord<ThicknessRecord> designs{changes, changeIndex};
  const auto n = static_cast<std::int32_t>(profileIndex.size());
  // Records are written in number order; the last profile, whose design is
  // the last change record, comes after the others instead of before them.
  writeStepwise(designs, profileIndex, structural, 1);
  ThicknessRecord last = designs.at(static_cast<int>(changeIndex.size()) - 1);
  last.profileKey = profileIndex.back().key;
  writeRecord(structural, n, last);
  writeStepwise(designs, intermediateIndex, structural, n + 1);
}
