#include "tools/batch/batch_chain.h"

#include "calc/stretch_inputs.h"
#include "store/file_names.h"
#include "store/records.h"

ChainResult runBatchChain(const BatchArguments& args, const BatchStretch& stretch, const GradeLineStep& gradeLine) {
  OpenScopes scopes;
  {
    const StretchBounds bounds = boundsOfStretch(stretch.profiles);
    FileScope files(scopes, "");
    // A file with nothing to drop is left as it is, unread.
    if (!stretch.geometryChangesWithin)
      keepChangesInStretch(files, kGeometryChangesFile, GeometryRecord::length, bounds);
    if (!stretch.thicknessChangesWithin)
      keepChangesInStretch(files, kThicknessChangesFile, ThicknessRecord::length, bounds);
  }
  std::optional<std::pair<ProfileKey, ProfileKey>> partial;
  if (args.partialFrom) partial.emplace(*args.partialFrom, *args.partialTo);
  return runCalculationChain(
      scopes, {"", stretch.profiles, stretch.intermediatePoints, stretch.table, {*args.entrySlope, *args.exitSlope}, partial},
      gradeLine);
}
