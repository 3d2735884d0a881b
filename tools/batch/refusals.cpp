#include "tools/batch/refusals.h"

#include <cstdio>

#include "tools/batch/message_text.h"
#include "calc/change_points.h"
#include "calc/record_checks.h"
#include "calc/stretch_inputs.h"
#include "tools/cli/data_file_checks.h"
#include "tools/cli/km_length_refusal.h"
#include "tools/cli/shared_options.h"
#include "platform/file_system.h"
#include "store/file_names.h"
#include "store/records.h"

namespace {

// A missing file holds no record; the check does not create it.
void loadIndexIfPresent(std::string_view file, int recordLength, IndexArray& index) {
  index.clear();
  const std::string path = dataFilePath("", file);
  if (fileExists(path)) loadKeyIndex(path, recordLength, index);
}

// A key that is not a profile key has no place on the road; of two records
// with one key, which one a step would read is not defined.
std::optional<std::string> keyRefusal(std::string_view file, const IndexArray& index) {
  if (const auto key = firstMalformedKey(index))
    return std::string(file) + ": the key " + quotedKey(*key) + " is not a profile key";
  if (const auto key = firstDuplicateKey(index))
    return std::string(file) + " holds two records of key " + quotedKey(*key);
  return std::nullopt;
}

std::optional<std::string> missingChange(std::string_view file, std::string_view what, const IndexArray& profiles) {
  IndexArray changes;
  loadIndexIfPresent(file, file == kThicknessChangesFile ? ThicknessRecord::length : GeometryRecord::length,
                     changes);
  // Points outside the stretch are dropped before the run, as the entry steps drop them.
  changes = withinStretch(changes, boundsOfStretch(profiles));
  if (auto refusal = keyRefusal(file, changes)) return refusal;
  switch (missingChangePoint(changes, profiles)) {
    case MissingChange::Origin:
      return std::string(file) + " has no " + std::string(what) + " at the origin " + quotedKey(profiles.front().key);
    case MissingChange::End:
      return std::string(file) + " has no " + std::string(what) + " at the end " + quotedKey(profiles.back().key);
    case MissingChange::None:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> axisPointRefusal(const IndexArray& points, const IndexArray& profiles) {
  const AxisPointProblem problem = checkAxisPoints(points, profiles);
  switch (problem.kind) {
    case AxisPointProblem::Kind::Outside:
      return "INTERLEV.DAT: axis point " + quotedKey(problem.key) + " is not strictly between two profiles";
    case AxisPointProblem::Kind::NotTwo:
      return "INTERLEV.DAT: " + std::to_string(problem.count) + " axis points between " + quotedKey(problem.key) +
             " and " + quotedKey(problem.next) + ", not two";
    case AxisPointProblem::Kind::None:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> untypableRefusal(const BatchStretch& s) {
  const auto found = firstUntypableInput("", s.profiles, s.intermediatePoints);
  if (!found) return std::nullopt;
  return untypableLine(*found);
}

std::optional<std::string> partialRefusal(const BatchArguments& args, const IndexArray& profiles) {
  if (!args.partialFrom) return std::nullopt;
  return partialRangeRefusal(*args.partialFrom, *args.partialTo, profiles);
}

}  // namespace

std::optional<std::string> loadBatchStretch(const BatchArguments& args, BatchStretch& s) {
  // No record is dropped for its key: a malformed one is refused in every file.
  if (auto refusal = dataFilesRefusal({kPlatformFile, kGeometryChangesFile, kLevellingFile, kAxisLevellingFile,
                                       kThicknessChangesFile},
                                      FileCheck::Keys))
    return refusal;
  // Rebuilt from LEVELING.DAT whatever it holds, but read on the way.
  if (auto refusal = oversizedFile(kRegularizationFile)) return refusal;
  loadIndexIfPresent(kPlatformFile, GeometryRecord::length, s.profiles);
  if (s.profiles.size() < 3)
    return "PLATFORM.DAT holds " + std::to_string(s.profiles.size()) + " profiles; at least three are needed";
  if (auto refusal = keyRefusal(kPlatformFile, s.profiles)) return refusal;
  if (auto refusal = kmLengthsRefusal(s.profiles, args.kmLengths, s.table)) return refusal;
  if (auto refusal = missingChange(kGeometryChangesFile, "geometry", s.profiles)) return refusal;
  IndexArray levellings;
  loadIndexIfPresent(kLevellingFile, LevellingRecord::length, levellings);
  // Levellings of keys that are not profiles are dropped by the run.
  std::erase_if(levellings, [&](const IndexEntry& e) { return findRecord(e.key, s.profiles) == 0; });
  if (auto refusal = keyRefusal(kLevellingFile, levellings)) return refusal;
  if (const auto key = profileWithoutLevelling(levellings, s.profiles))
    return "LEVELING.DAT has no levelling of profile " + quotedKey(*key);
  loadIndexIfPresent(kAxisLevellingFile, AxisLevelRecord::length, s.intermediatePoints);
  if (auto refusal = keyRefusal(kAxisLevellingFile, s.intermediatePoints)) return refusal;
  if (auto refusal = axisPointRefusal(s.intermediatePoints, s.profiles)) return refusal;
  if (auto refusal = missingChange(kThicknessChangesFile, "structural design", s.profiles)) return refusal;
  if (auto refusal = untypableRefusal(s)) return refusal;
  return partialRefusal(args, s.profiles);
}
