#include "calc/steps.h"

#include "calc/intermediate.h"
#include "calc/profile_geometry.h"
#include "calc/profile_regularization.h"
#include "calc/structural.h"
#include "platform/file_system.h"
#include "store/data_file.h"
#include "store/file_names.h"

namespace {

struct IndexedFile {
  DataFile file;
  IndexArray index;
};

// The levellings whose keys are profiles, in key order; the file is rewritten
// when some are dropped, and deleted with REGTRANS.DAT when none is kept.
void keepProfileLevellings(const std::string& workingDirectory, DataFile& levelling,
                           const IndexArray& profileIndex) {
  IndexArray index;
  loadIndex(levelling, index);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < index.size(); ++i)
    if (findRecord(index[i].key, profileIndex) != 0) std::swap(index[kept++], index[i]);
  if (kept == index.size()) return;
  if (kept == 0) {
    closeDataFile(levelling);
    deleteFile(levelling.path);
    deleteFile(dataFilePath(workingDirectory, kRegularizationFile));
    openDataFile(levelling, dataFilePath(workingDirectory, kLevellingFile), LevellingRecord::length,
                 FileWrites::Gathered);
    return;
  }
  index.resize(kept);
  rewriteInKeyOrder(levelling, index);
}

// A computed file emptied and written from a change file read through its index.
template <class Compute>
void fromChangeFile(const std::string& workingDirectory, std::string_view outputName, int outputLength,
                    std::string_view changesName, int changesLength, Compute compute) {
  DataFile output;
  openEmptyDataFile(output, dataFilePath(workingDirectory, outputName), outputLength, FileWrites::Gathered);
  IndexedFile changes;
  openIndexedFile(changes.file, changes.index, dataFilePath(workingDirectory, changesName), changesLength);
  compute(output, changes);
  closeDataFile(changes.file);
  closeDataFile(output);
}

}  // namespace

void profileGeometryStep(const std::string& workingDirectory, const IndexArray& profileIndex,
                         const KmLengthTable& table) {
  DataFile platform;
  openDataFile(platform, dataFilePath(workingDirectory, kPlatformFile), GeometryRecord::length, FileWrites::Gathered);
  IndexedFile changes;
  openIndexedFile(changes.file, changes.index, dataFilePath(workingDirectory, kGeometryChangesFile),
                  GeometryRecord::length);
  sweepProfileGeometry(platform, profileIndex, changes.file, changes.index, table);
  closeDataFile(changes.file);
  closeDataFile(platform);
}

void profileRegularizationStep(const std::string& workingDirectory, const IndexArray& profileIndex) {
  DataFile platform, levelling, regularization;
  openDataFile(platform, dataFilePath(workingDirectory, kPlatformFile), GeometryRecord::length);
  openDataFile(levelling, dataFilePath(workingDirectory, kLevellingFile), LevellingRecord::length,
               FileWrites::Gathered);
  keepProfileLevellings(workingDirectory, levelling, profileIndex);
  openEmptyDataFile(regularization, dataFilePath(workingDirectory, kRegularizationFile),
                    RegularizationRecord::length, FileWrites::Gathered);
  regularizeLevellings(levelling, platform, profileIndex, regularization);
  // The levellings first: a kill between the two leaves them whole, and the
  // step, run again, rebuilds REGTRANS.DAT from them.
  closeDataFile(levelling);
  closeDataFile(regularization);
  closeDataFile(platform);
}

void structuralStep(const std::string& workingDirectory, const IndexArray& profileIndex,
                    const IndexArray& intermediateIndex) {
  fromChangeFile(workingDirectory, kStructuralFile, ThicknessRecord::length, kThicknessChangesFile,
                 ThicknessRecord::length, [&](DataFile& structural, IndexedFile& changes) {
                   distributeStructuralThicknesses(changes.file, changes.index, structural, profileIndex,
                                                   intermediateIndex);
                 });
}

void intermediateGeometryStep(const std::string& workingDirectory, const IndexArray& intermediateIndex,
                              const KmLengthTable& table) {
  fromChangeFile(workingDirectory, kIntermediateGeometryFile, GeometryRecord::length, kGeometryChangesFile,
                 GeometryRecord::length, [&](DataFile& geometry, IndexedFile& changes) {
                   computeIntermediateGeometry(changes.file, changes.index, geometry, intermediateIndex, table);
                 });
}

void intermediateRegularizationStep(const std::string& workingDirectory, const IndexArray& intermediateIndex,
                                    const KmLengthTable& table) {
  DataFile output, axis;
  openEmptyDataFile(output, dataFilePath(workingDirectory, kIntermediateRegularizationFile),
                    IntermediateRegularizationRecord::length, FileWrites::Gathered);
  openDataFile(axis, dataFilePath(workingDirectory, kAxisLevellingFile), AxisLevelRecord::length);
  IndexedFile geometry, regularization;
  openIndexedFile(geometry.file, geometry.index, dataFilePath(workingDirectory, kIntermediateGeometryFile),
                  GeometryRecord::length);
  openIndexedFile(regularization.file, regularization.index, dataFilePath(workingDirectory, kRegularizationFile),
                  RegularizationRecord::length);
  computeIntermediateRegularizations(output, axis, geometry.file, geometry.index, regularization.file,
                                     regularization.index, intermediateIndex, table);
  closeDataFile(regularization.file);
  closeDataFile(geometry.file);
  closeDataFile(axis);
  closeDataFile(output);
}
