/*
 * Opens the data files each calculation step works on in the caller's file scope, passes them to
 * the routines that compute, and closes the computed files at the end. Where a step reads a change
 * file, the check runs between its opening and the computation, so the computation sees what the
 * check added. Outputs built from nothing start empty, while the platform and levelling files keep
 * their records and are updated. Levelling and regularization records pair by record number, so
 * those two files are filtered and reopened together before the regularization is computed.
 */
#include "calc/steps.h"

#include <algorithm>
#include <string>
#include <vector>

#include "calc/intermediate.h"
#include "calc/profile_geometry.h"
#include "calc/profile_regularization.h"
#include "calc/recalculation.h"
#include "calc/structural.h"
#include "store/file_group.h"
#include "store/file_names.h"

namespace {

// The records the index names, in its order; a record the file lacks (a
// REGTRANS.DAT shorter than its levellings) as zeros, to be recomputed.
std::string recordsInIndexOrder(DataFile& file, const IndexArray& index) {
  std::string bytes;
  std::vector<std::uint8_t> record(static_cast<std::size_t>(file.recordLength));
  for (const IndexEntry& entry : index) {
    // The buffer is shared by all entries, so without the zeroing a failed read would append the
    // previous record's bytes again. Entries naming records 5 and 2 give the bytes of 5, then of
    // 2.
    if (!readRecordBytes(file, entry.record, record.data())) std::fill(record.begin(), record.end(), 0);
    bytes.append(record.begin(), record.end());
  }
  return bytes;
}

// A change file opened with its index and handed to the check, if any.
DataFile& openCheckedChanges(FileScope& files, std::string_view name, int recordLength, IndexArray& index,
                             const ChangesCheck& check) {
  DataFile& changes = files.openIndexed(name, recordLength, index);
  // The check receives the index by reference and may extend it, so callers use the index only
  // after this returns.
  if (check) check(changes, index);
  return changes;
}

// A calculation's output, emptied and gathered, as the current file.
DataFile& openOutput(FileScope& files, std::string_view name, int recordLength) {
  DataFile& output = files.openEmpty(name, recordLength, FileWrites::Gathered);
  files.makeCurrent(output);
  return output;
}

}  // namespace

void profileGeometryStep(FileScope& files, const IndexArray& profileIndex, const KmLengthTable& table,
                         const ChangesCheck& check) {
  DataFile& platform = files.open(kPlatformFile, GeometryRecord::length, FileWrites::Gathered);
  IndexArray changeIndex;
  DataFile& changes = openCheckedChanges(files, kGeometryChangesFile, GeometryRecord::length, changeIndex, check);
  // Whatever the check made current, the computed file is current again before the sweep starts.
  files.makeCurrent(platform);
  sweepProfileGeometry(platform, profileIndex, changes, changeIndex, table);
  files.close(platform);
}

LevellingPair openLevellingPair(FileScope& files, FileWrites writes) {
  DataFile& regularization = files.open(kRegularizationFile, RegularizationRecord::length, writes);
  DataFile& levelling = files.open(kLevellingFile, LevellingRecord::length, writes);
  files.makeCurrent(levelling);
  // The members stand in the reverse of the opening order. Both pointers refer to files of the
  // scope and go stale once those are discarded.
  return {&levelling, &regularization};
}

IndexArray keepProfileLevellings(FileScope& files, LevellingPair& pair, const IndexArray& profiles) {
  IndexArray index;
  // Without levellings there is nothing to filter, and both files stay as they are.
  if (pair.levelling->count == 0) return index;
  loadIndex(*pair.levelling, index);
  // Kept entries are swapped to the front in their order: of A, B, C with B no profile, the array
  // becomes A, C, B and kept is 2. A swap only moves a dropped entry to a place already visited,
  // so the walk still meets ascending keys.
  std::size_t kept = 0;
  IndexWalk profile{profiles};  // both in key order
  for (std::size_t i = 0; i < index.size(); ++i)
    if (profile.find(index[i].key) != 0) std::swap(index[kept++], index[i]);
  if (kept == index.size()) return index;
  index.resize(kept);
  // Both contents are read while the old files are open and through the same index, so record k of
  // either file belongs to the same key.
  const std::vector<ReplacementFile> replacement = {
      {std::string(kLevellingFile), recordsInIndexOrder(*pair.levelling, index)},
      {std::string(kRegularizationFile), recordsInIndexOrder(*pair.regularization, index)}};
  // Copied now, because the file that holds it is discarded before the pair is reopened.
  const FileWrites writes = pair.levelling->writes;
  // Their replacement holds whatever either gathered.
  files.discard(*pair.regularization);
  files.discard(*pair.levelling);
  replaceFilesTogether(files.directory(), replacement);
  pair = openLevellingPair(files, writes);
  // The old entries hold record numbers of the former files: levellings kept from records 5 and 2
  // are now records 1 and 2. The index is therefore loaded afresh, or left empty when none was
  // kept.
  index.clear();
  if (pair.levelling->count > 0) loadIndex(*pair.levelling, index);
  return index;
}

void profileRegularizationStep(FileScope& files, const IndexArray& profileIndex) {
  DataFile& platform = files.open(kPlatformFile, GeometryRecord::length);
  LevellingPair pair = openLevellingPair(files, FileWrites::Gathered);
  // The returned index is not needed here, but the call may repoint the pair, so both files are
  // reached through it afterwards.
  keepProfileLevellings(files, pair, profileIndex);
  // REGTRANS.DAT is rebuilt whole from the levellings.
  openEmptyDataFile(*pair.regularization, pair.regularization->path, RegularizationRecord::length,
                    FileWrites::Gathered);
  regularizeLevellings(*pair.levelling, platform, profileIndex, *pair.regularization);
  // The levellings first: a kill between the two leaves them whole, and the
  // step, run again, rebuilds REGTRANS.DAT from them.
  files.close(*pair.levelling);
  files.close(*pair.regularization);
}

void structuralStep(FileScope& files, const IndexArray& profileIndex, const IndexArray& intermediateIndex,
                    const ChangesCheck& check, const std::function<void()>& beforePoints) {
  DataFile& structural = openOutput(files, kStructuralFile, ThicknessRecord::length);
  IndexArray changeIndex;
  DataFile& changes = openCheckedChanges(files, kThicknessChangesFile, ThicknessRecord::length, changeIndex, check);
  files.makeCurrent(structural);
  // The profiles take records 1 to n and the intermediate points start at n + 1, so both calls
  // write to the same open output. With 10 profiles the points start at record 11.
  distributeProfileThicknesses(changes, changeIndex, structural, profileIndex);
  if (beforePoints) beforePoints();
  distributeIntermediateThicknesses(changes, changeIndex, structural, static_cast<std::int32_t>(profileIndex.size()),
                                    intermediateIndex);
  files.close(structural);
}

void intermediateGeometryStep(FileScope& files, const IndexArray& intermediateIndex, const KmLengthTable& table,
                              const ChangesCheck& check) {
  // Emptied before the check runs, but gathered, so a check that throws leaves the earlier file on
  // disk as it was.
  DataFile& geometry = openOutput(files, kIntermediateGeometryFile, GeometryRecord::length);
  IndexArray changeIndex;
  DataFile& changes = openCheckedChanges(files, kGeometryChangesFile, GeometryRecord::length, changeIndex, check);
  files.makeCurrent(geometry);
  computeIntermediateGeometry(changes, changeIndex, geometry, intermediateIndex, table);
  files.close(geometry);
}

void intermediateRegularizationStep(FileScope& files, const IndexArray& intermediateIndex,
                                    const KmLengthTable& table) {
  DataFile& output = openOutput(files, kIntermediateRegularizationFile, IntermediateRegularizationRecord::length);
  DataFile& axis = files.open(kAxisLevellingFile, AxisLevelRecord::length);
  // Geometry and regularization records are looked up through indexes of their own, so the steps
  // that compute those two files must have finished first.
  IndexArray geometryIndex, regularizationIndex;
  DataFile& geometry = files.openIndexed(kIntermediateGeometryFile, GeometryRecord::length, geometryIndex);
  DataFile& regularization = files.openIndexed(kRegularizationFile, RegularizationRecord::length, regularizationIndex);
  computeIntermediateRegularizations(output, axis, geometry, geometryIndex, regularization, regularizationIndex,
                                     intermediateIndex, table);
  files.close(output);
}

void slopesBeforeRegularization(LongitudinalFiles& files, const KmLengthTable& table, SlopeEnds slopes) {
  computeSlopes(files.longitudinal, files.longitudinalIndex, table, &LongitudinalRecord::axisLevelBefore, slopes, true);
}

void raiseRegularizedPoints(LongitudinalFiles& files, const KmLengthTable& table, SlopeEnds slopes) {
  // The raise is applied before the slopes are taken, this time from finalAxisLevel instead of
  // axisLevelBefore.
  recalculateRaisedPoints(files);
  computeSlopes(files.longitudinal, files.longitudinalIndex, table, &LongitudinalRecord::finalAxisLevel, slopes,
                false);
}
