#include "calc/longitudinal_preparation.h"

#include <algorithm>
#include <atomic>
#include <vector>
#include <cmath>

#include "calc/interpolation.h"
#include "calc/carried_walk.h"
#include "calc/record_cache.h"
#include "store/record_chunks.h"
#include "platform/file_system.h"
#include "store/file_names.h"
#include "store/folder_state.h"

namespace {

// Adds the regularized level and the usable width of a profile or point to its record.
template <class Regularization>
void addRegularization(LongitudinalRecord& l, const Regularization& g) {
  l.usableWidth = static_cast<float>(static_cast<double>(g.usableRightOffset) - g.usableLeftOffset);
  l.existingAxisLevel = g.existingAxisLevel;  // a blank stays blank
  l.axisLevelBefore = static_cast<float>(static_cast<double>(l.axisLevelBefore) + g.regularizedAxisLevel);
}

// The structural thicknesses of a point and their total.
void copyStructuralThicknesses(const ThicknessRecord& t, LongitudinalRecord& l) {
  l.profileKey = t.profileKey;
  l.thicknessWearing = t.thicknessWearing;
  l.thicknessIntermediate = t.thicknessIntermediate;
  l.thicknessBase1 = t.thicknessBase1;
  l.thicknessBase2 = t.thicknessBase2;
  double total = ((static_cast<double>(t.thicknessWearing) + t.thicknessIntermediate) + t.thicknessBase1) +
                 t.thicknessBase2;
  if (total > 0) total = total / 1000.0;
  l.axisLevelBefore = static_cast<float>(total);
}

// Record r of LONREGUL.DAT: the structural record r, with the profile r
// added, or the intermediate point r - profiles after the profiles. A record
// past the structural ones starts as zeros, as a record not in the file reads.
// Every field a structural record changes is set again by the next one, so
// each record can be made on its own.
LongitudinalRecord longitudinalRecord(std::int32_t r, DataFile& structural, LongitudinalFiles& files) {
  LongitudinalRecord l;
  if (r <= structural.count) {
    ThicknessRecord t;
    readRecord(structural, r, t);
    copyStructuralThicknesses(t, l);
  }
  const auto profiles = files.regularizationIndex.size();
  const auto j = static_cast<std::size_t>(r - 1);
  if (j < profiles) {
    RegularizationRecord g;
    readEntry(files.regularization, files.regularizationIndex[j], g);
    addRegularization(l, g);
  } else if (j - profiles < files.intermediateIndex.size()) {
    IntermediateRegularizationRecord g;
    readEntry(files.intermediate, files.intermediateIndex[j - profiles], g);
    addRegularization(l, g);
  }
  return l;
}

}  // namespace

void buildLongitudinalRecords(FileScope& scope, LongitudinalFiles& files) {
  openEmptyDataFile(files.longitudinal, scope.pathOf(kLongitudinalFile), LongitudinalRecord::length,
                    FileWrites::Gathered);
  scope.makeCurrent(files.longitudinal);
  DataFile& structural = scope.open(kStructuralFile, ThicknessRecord::length);
  // Both are rewritten by the recalculation of the raised points.
  scope.openInto(files.regularization, kRegularizationFile, RegularizationRecord::length, FileWrites::Gathered);
  loadIndex(files.regularization, files.regularizationIndex);
  scope.openInto(files.intermediate, kIntermediateRegularizationFile, IntermediateRegularizationRecord::length,
                 FileWrites::Gathered);
  loadIndex(files.intermediate, files.intermediateIndex);
  fillLongitudinalRecords(structural, files);
  scope.remove(structural);
}

void fillLongitudinalRecords(DataFile& structural, LongitudinalFiles& files) {
  const auto count = static_cast<std::int32_t>(std::max(
      static_cast<std::size_t>(std::max<std::int32_t>(structural.count, 0)),
      files.regularizationIndex.size() + files.intermediateIndex.size()));
  IndexArray& index = files.longitudinalIndex;
  index.clear();
  index.resize(static_cast<std::size_t>(count));
  const bool inputsRead = readWhole(structural) && readWhole(files.regularization) && readWhole(files.intermediate);
  std::uint8_t* bytes = inputsRead && count > 0 ? gatheredRecordBytes(files.longitudinal, count) : nullptr;
  if (bytes != nullptr) {
    forChunks(index.size(), [&](std::size_t begin, std::size_t end) {
      for (std::size_t j = begin; j < end; ++j) {
        const auto r = static_cast<std::int32_t>(j) + 1;
        const LongitudinalRecord l = longitudinalRecord(r, structural, files);
        encodeInline(l, bytes + j * LongitudinalRecord::length);
        index[j] = {l.profileKey, r};
      }
    });
  } else {
    reserveRecords(files.longitudinal, count);
    for (std::int32_t r = 1; r <= count; ++r) {
      const LongitudinalRecord l = longitudinalRecord(r, structural, files);
      writeRecord(files.longitudinal, r, l);
      index[static_cast<std::size_t>(r - 1)] = {l.profileKey, r};
    }
  }
  // As loadIndex would make it from the file just written.
  sortIndex(index);
}

void closeLongitudinalFiles(LongitudinalFiles& files) {
  files.longitudinalIndex.clear();
  files.regularizationIndex.clear();
  files.intermediateIndex.clear();
  closeDataFile(files.longitudinal);
  closeDataFile(files.regularization);
  closeDataFile(files.intermediate);
}

namespace {

// Each entry names a record of its own, holding the entry's key.
bool entriesApart(DataFile& file, const IndexArray& index) {
  std::vector<bool> named(static_cast<std::size_t>(std::max<std::int32_t>(file.count, 0)) + 1);
  for (const IndexEntry& e : index) {
    const std::uint8_t* bytes = recordInCopy(file, e.record);
    if (bytes == nullptr || named[static_cast<std::size_t>(e.record)] ||
        !sameKeyBytes(bytes, e.key))
      return false;
    named[static_cast<std::size_t>(e.record)] = true;
  }
  return true;
}

// The slopes in two passes side by side: first the slope arriving at each
// point from the levels as they are, then each record with its slope and
// the difference to the next one. The level read is never one the walk
// writes, but for the first point's final level when the ends are fixed.
bool slopesSideBySide(DataFile& longitudinal, const IndexArray& index, const KmLengthTable& table, LevelField level,
                      SlopeEnds slopes, bool fixEnds) {
  if (level != &LongitudinalRecord::axisLevelBefore && level != &LongitudinalRecord::finalAxisLevel) return false;
  if (!entriesApart(longitudinal, index)) return false;
  std::uint8_t* bytes = gatheredRecordBytes(longitudinal, longitudinal.count);
  if (bytes == nullptr) return false;
  const std::size_t n = index.size();
  std::vector<float> arriving(n);
  arriving[0] = slopes.entrySlope;
  forChunks(n, [&](std::size_t begin, std::size_t end) {
    for (std::size_t j = std::max<std::size_t>(begin, 1); j < end; ++j) {
      LongitudinalRecord previous, current;
      readEntry(longitudinal, index[j - 1], previous);
      readEntry(longitudinal, index[j], current);
      if (j == 1 && fixEnds) previous.finalAxisLevel = previous.axisLevelBefore;
      const float d = roadDistance(table, previous.profileKey, current.profileKey);
      const double rise = static_cast<double>(current.*level) - previous.*level;
      arriving[j] = current.axisSlope;
      if (d != 0.0f) {
        if (const double slope = rise / d; std::isfinite(static_cast<float>(slope)))
          arriving[j] = static_cast<float>(slope);
      }
    }
  });
  std::atomic<bool> changed{false};
  forChunks(n, [&](std::size_t begin, std::size_t end) {
    bool changedHere = false;
    for (std::size_t j = begin; j < end; ++j) {
      std::uint8_t* at = bytes + static_cast<std::size_t>(index[j].record - 1) * LongitudinalRecord::length;
      LongitudinalRecord l;
      decodeWithKey(at, index[j].key, l);
      l.axisSlope = arriving[j];
      const float next = j + 1 < n ? arriving[j + 1] : slopes.exitSlope;
      l.slopeDifference = static_cast<float>(static_cast<double>(next) - l.axisSlope);
      if (fixEnds && (j == 0 || j + 1 == n)) l.finalAxisLevel = l.axisLevelBefore;
      changedHere |= storeInPlace(l, at);
    }
    if (changedHere) changed = true;
  });
  if (changed) noteGatheredChange(longitudinal);
  return true;
}

}  // namespace

void computeSlopes(DataFile& longitudinal, const IndexArray& index, const KmLengthTable& table, LevelField level,
                   SlopeEnds slopes, bool fixEnds) {
  if (index.empty()) return;
  if (slopesSideBySide(longitudinal, index, table, level, slopes, fixEnds)) return;
  LongitudinalRecord previous;
  std::int32_t previousNumber = index[0].record;
  readEntry(longitudinal, index[0], previous);
  previous.axisSlope = slopes.entrySlope;
  if (fixEnds) previous.finalAxisLevel = previous.axisLevelBefore;
  for (std::size_t j = 1; j < index.size(); ++j) {
    LongitudinalRecord current;
    readEntry(longitudinal, index[j], current);
    const float d = roadDistance(table, previous.profileKey, current.profileKey);
    // Two points at one road distance have no grade between them: the point
    // keeps the slope it held.
    const double rise = static_cast<double>(current.*level) - previous.*level;
    if (d != 0.0f) {
      if (const double slope = rise / d; std::isfinite(static_cast<float>(slope)))
        current.axisSlope = static_cast<float>(slope);
    }
    previous.slopeDifference = static_cast<float>(static_cast<double>(current.axisSlope) - previous.axisSlope);
    writeRecord(longitudinal, previousNumber, previous);
    previous = current;
    previousNumber = index[j].record;
  }
  if (fixEnds) previous.finalAxisLevel = previous.axisLevelBefore;
  previous.slopeDifference = static_cast<float>(static_cast<double>(slopes.exitSlope) - previous.axisSlope);
  writeRecord(longitudinal, previousNumber, previous);
}
