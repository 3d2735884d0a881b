#include "tools/batch/batch_chain.h"

#include "calc/stretch_inputs.h"
#include "store/file_names.h"
#include "store/records.h"

ChainResult runBatchChain(const BatchArguments& args, BatchStretch& stretch, const GradeLineStep& gradeLine) {
  OpenScopes scopes;
  // One scope for the whole run, holding the entry files as the checks read them.
  FileScope files(scopes, "", FileHolding::AcrossSteps);
  for (BatchStretch::ReadFile& read : stretch.read) {
    DataFile file;
    openDataFileWithCopy(file, files.pathOf(read.name), read.recordLength, std::move(read.bytes), read.size);
    files.hold(std::move(file));
  }
  stretch.read.clear();
  const StretchBounds bounds = boundsOfStretch(stretch.profiles);
  // A file with nothing to drop is left as it is.
  if (!stretch.geometryChangesWithin) keepChangesInStretch(files, kGeometryChangesFile, GeometryRecord::length, bounds);
  if (!stretch.thicknessChangesWithin)
    keepChangesInStretch(files, kThicknessChangesFile, ThicknessRecord::length, bounds);
  std::optional<std::pair<ProfileKey, ProfileKey>> partial;
  if (args.partialFrom) partial.emplace(*args.partialFrom, *args.partialTo);
  return runCalculationChain(
      files, {"", stretch.profiles, stretch.intermediatePoints, stretch.table, {*args.entrySlope, *args.exitSlope}, partial},
      gradeLine);
}
