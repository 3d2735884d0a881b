#include "calc/structural.h"

#include <vector>

#include "calc/interpolation.h"
#include "calc/record_cache.h"
#include "store/record_chunks.h"

namespace {

// Targets p at records firstNumber + p, all past the file's end: side by side
// in the copy of a gathered file whose changes are held whole.
void writeStepwise(IndexedRecord<ThicknessRecord>& changes, const IndexArray& targets, DataFile& structural,
                   std::int32_t firstNumber) {
  const std::vector<int> pairs = stepwisePairs(changes.index, targets);
  if (pairs.empty()) return;
  const std::int32_t last = firstNumber + static_cast<std::int32_t>(pairs.size()) - 1;
  std::uint8_t* bytes =
      structural.count < firstNumber && readWhole(changes.file) ? gatheredRecordBytes(structural, last) : nullptr;
  if (bytes == nullptr) {
    for (std::size_t p = 0; p < pairs.size(); ++p) {
      ThicknessRecord design = changes.at(pairs[p]);
      design.profileKey = targets[p].key;
      writeRecord(structural, firstNumber + static_cast<std::int32_t>(p), design);
    }
    return;
  }
  std::uint8_t* first = bytes + static_cast<std::size_t>(firstNumber - 1) * ThicknessRecord::length;
  forChunks(pairs.size(), [&](std::size_t begin, std::size_t end) {
    IndexedRecord<ThicknessRecord> designs{changes.file, changes.index};
    for (std::size_t p = begin; p < end; ++p) {
      ThicknessRecord design = designs.at(pairs[p]);
      design.profileKey = targets[p].key;
      encodeInline(design, first + p * ThicknessRecord::length);
    }
  });
}

// The design in force at the last profile: the last change point not after
// it. A point past the end (left from a pass whose bounds were not yet the
// stretch's) does not reach into the stretch.
int lastDesignAt(const IndexArray& changeIndex, const ProfileKey& last) {
  int p = static_cast<int>(changeIndex.size()) - 1;
  while (p > 0 && changeIndex[static_cast<std::size_t>(p)].key > last) --p;
  return p;
}

}  // namespace

void distributeProfileThicknesses(DataFile& changes, const IndexArray& changeIndex, DataFile& structural,
                                  const IndexArray& profileIndex) {
  IndexedRecord<ThicknessRecord> designs{changes, changeIndex};
  const auto n = static_cast<std::int32_t>(profileIndex.size());
  reserveRecords(structural, n);
  // Records are written in number order; the last profile, whose design is
  // the last change record, comes after the others instead of before them.
  writeStepwise(designs, profileIndex, structural, 1);
  ThicknessRecord last = designs.at(lastDesignAt(changeIndex, profileIndex.back().key));
  last.profileKey = profileIndex.back().key;
  writeRecord(structural, n, last);
}

void distributeIntermediateThicknesses(DataFile& changes, const IndexArray& changeIndex, DataFile& structural,
                                       std::int32_t profileCount, const IndexArray& intermediateIndex) {
  reserveRecords(structural, profileCount + static_cast<std::int32_t>(intermediateIndex.size()));
  IndexedRecord<ThicknessRecord> designs{changes, changeIndex};
  writeStepwise(designs, intermediateIndex, structural, profileCount + 1);
}

void distributeStructuralThicknesses(DataFile& changes, const IndexArray& changeIndex, DataFile& structural,
                                     const IndexArray& profileIndex, const IndexArray& intermediateIndex) {
  distributeProfileThicknesses(changes, changeIndex, structural, profileIndex);
  distributeIntermediateThicknesses(changes, changeIndex, structural, static_cast<std::int32_t>(profileIndex.size()),
                                    intermediateIndex);
}
