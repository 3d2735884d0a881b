#include "calc/longitudinal_preparation.h"

#include <cmath>

#include "calc/interpolation.h"
#include "platform/file_system.h"
#include "store/file_names.h"
#include "store/folder_state.h"

namespace {

// Adds the regularized level and the usable width of a profile or point to
// LONREGUL record number.
template <class Regularization>
void addRegularization(DataFile& longitudinal, std::int32_t number, const Regularization& g) {
  LongitudinalRecord l;
  readRecord(longitudinal, number, l);
  l.usableWidth = static_cast<float>(static_cast<double>(g.usableRightOffset) - g.usableLeftOffset);
  l.existingAxisLevel = g.existingAxisLevel;  // a blank stays blank
  l.axisLevelBefore = static_cast<float>(static_cast<double>(l.axisLevelBefore) + g.regularizedAxisLevel);
  writeRecord(longitudinal, number, l);
}

template <class Regularization>
void addRegularizations(DataFile& longitudinal, std::int32_t firstNumber, DataFile& file, const IndexArray& index) {
  for (std::size_t j = 0; j < index.size(); ++j) {
    Regularization g;
    readRecord(file, index[j].record, g);
    addRegularization(longitudinal, firstNumber + static_cast<std::int32_t>(j), g);
  }
}

void copyStructuralThicknesses(DataFile& structural, DataFile& longitudinal) {
  LongitudinalRecord l;  // the working record: only these fields change from point to point
  for (std::int32_t j = 1; j <= structural.count; ++j) {
    ThicknessRecord t;
    readRecord(structural, j, t);
    l.profileKey = t.profileKey;
    l.thicknessWearing = t.thicknessWearing;
    l.thicknessIntermediate = t.thicknessIntermediate;
    l.thicknessBase1 = t.thicknessBase1;
    l.thicknessBase2 = t.thicknessBase2;
    double total = ((static_cast<double>(t.thicknessWearing) + t.thicknessIntermediate) + t.thicknessBase1) +
                   t.thicknessBase2;
    if (total > 0) total = total / 1000.0;
    l.axisLevelBefore = static_cast<float>(total);
    writeRecord(longitudinal, j, l);
  }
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
  copyStructuralThicknesses(structural, files.longitudinal);
  addRegularizations<RegularizationRecord>(files.longitudinal, 1, files.regularization, files.regularizationIndex);
  addRegularizations<IntermediateRegularizationRecord>(
      files.longitudinal, static_cast<std::int32_t>(files.regularizationIndex.size()) + 1, files.intermediate,
      files.intermediateIndex);
  loadIndex(files.longitudinal, files.longitudinalIndex);
}

void closeLongitudinalFiles(LongitudinalFiles& files) {
  files.longitudinalIndex.clear();
  files.regularizationIndex.clear();
  files.intermediateIndex.clear();
  closeDataFile(files.longitudinal);
  closeDataFile(files.regularization);
  closeDataFile(files.intermediate);
}

void computeSlopes(DataFile& longitudinal, const IndexArray& index, const KmLengthTable& table, LevelField level,
                   SlopeEnds slopes, bool fixEnds) {
  if (index.empty()) return;
  LongitudinalRecord previous;
  std::int32_t previousNumber = index[0].record;
  readRecord(longitudinal, previousNumber, previous);
  previous.axisSlope = slopes.entrySlope;
  if (fixEnds) previous.finalAxisLevel = previous.axisLevelBefore;
  for (std::size_t j = 1; j < index.size(); ++j) {
    LongitudinalRecord current;
    readRecord(longitudinal, index[j].record, current);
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
