/*
 * Checks a stretch's entry files before a batch run and words the first problem found as a
 * one-line refusal. Each file is loaded as a key index and compared with the profile index, which
 * therefore has to be loaded and found long enough first. The profiles, kilometre table and axis
 * points gathered on the way stay in the BatchStretch for the calculation.
 */
#include "batch/refusals.h"

#include "batch/message_text.h"
#include "calc/change_points.h"
#include "calc/stretch_inputs.h"
#include "platform/file_system.h"
#include "store/file_names.h"
#include "store/records.h"

namespace {

// A missing file holds no record; the check does not create it.
void loadIndexIfPresent(std::string_view file, int recordLength, IndexArray& index) {
  // Cleared first, so that a missing file leaves an empty index and not the caller's earlier
  // entries.
  index.clear();
  const std::string path = dataFilePath("", file);
  if (fileExists(path)) loadKeyIndex(path, recordLength, index);
}

// Serves both change files; what only names the missing thing in the message. The profiles must
// not be empty, as their first and last keys are the ends looked for.
std::optional<std::string> missingChange(std::string_view file, std::string_view what, const IndexArray& profiles) {
  IndexArray changes;
  // The record length has to match the file, and the thickness changes have a different record
  // from the geometry changes.
  loadIndexIfPresent(file, file == kThicknessChangesFile ? ThicknessRecord::length : GeometryRecord::length,
                     changes);
  // Points outside the stretch are dropped before the run, as the entry steps drop them.
  switch (missingChangePoint(withinStretch(changes, boundsOfStretch(profiles)), profiles)) {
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
  // Outside fills the message from key alone; NotTwo also uses count and next, the two keys being
  // the profiles around the gap.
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

std::optional<std::string> partialRefusal(const BatchArguments& args, const IndexArray& profiles) {
  if (!args.partialFrom) return std::nullopt;
  // findRecord gives 0 for a key that is not in the index, so a partial stretch can start and end
  // only at existing profiles.
  for (const ProfileKey* key : {&*args.partialFrom, &*args.partialTo})
    if (findRecord(*key, profiles) == 0) return "--partial: " + quotedKey(*key) + " is not a profile";
  // Equal ends pass this test; only a reversed pair is refused.
  if (*args.partialTo < *args.partialFrom) return "--partial: the final profile is before the initial one";
  return std::nullopt;
}

}  // namespace

std::optional<std::string> loadBatchStretch(const BatchArguments& args, BatchStretch& s) {
  loadIndexIfPresent(kPlatformFile, GeometryRecord::length, s.profiles);
  // This also protects the later checks, which take the first and last profile without testing for
  // an empty index.
  if (s.profiles.size() < 3)
    return "PLATFORM.DAT holds " + std::to_string(s.profiles.size()) + " profiles; at least three are needed";
  // The result is the kilometre that lacks a length. The optional itself is tested, so kilometre 0
  // is reported like the others. The table filled here is what the next check measures the
  // profiles against.
  if (const auto km = buildKmLengthTable(s.profiles, args.kmLengths, s.table))
    return "--km-lengths: no length given for kilometre " + std::to_string(*km);
  if (const auto km = shortKilometre(s.table, s.profiles))
    return "--km-lengths: kilometre " + std::to_string(*km) + " is too short for its profiles";
  if (auto refusal = missingChange(kGeometryChangesFile, "geometry", s.profiles)) return refusal;
  // Needed only for this check, so it stays local, while the axis points below are loaded into s
  // for the run.
  IndexArray levellings;
  loadIndexIfPresent(kLevellingFile, LevellingRecord::length, levellings);
  if (const auto key = profileWithoutLevelling(levellings, s.profiles))
    return "LEVELING.DAT has no levelling of profile " + quotedKey(*key);
  loadIndexIfPresent(kAxisLevellingFile, AxisLevelRecord::length, s.intermediatePoints);
  if (auto refusal = axisPointRefusal(s.intermediatePoints, s.profiles)) return refusal;
  if (auto refusal = missingChange(kThicknessChangesFile, "structural design", s.profiles)) return refusal;
  // Comes last, so a fault in the files is reported before one in the --partial keys.
  return partialRefusal(args, s.profiles);
}
