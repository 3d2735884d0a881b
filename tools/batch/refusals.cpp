#include "tools/batch/refusals.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <span>
#include <utility>

#include "tools/batch/message_text.h"
#include "calc/change_points.h"
#include "calc/record_checks.h"
#include "calc/stretch_inputs.h"
#include "tools/cli/data_file_checks.h"
#include "tools/cli/km_length_refusal.h"
#include "tools/cli/shared_options.h"
#include "store/file_names.h"
#include "store/records.h"

namespace {

// What the run reads of a change file: its points within the stretch, as the
// entry steps keep them.
struct ChangesRead {
  MissingChange missing = MissingChange::None;
  std::optional<UntypableValue> untypable;
  bool outside = false;  // some point lies outside, to be dropped before the run
};

// What each file's one pass leaves for the checks made after every key is
// checked, in the order they are made.
struct Findings {
  std::optional<UntypableValue> profileValue;
  ChangesRead geometry, thickness;
  std::optional<ProfileKey> profileWithoutLevelling;
  std::optional<UntypableValue> levellingValue;
  AxisPointProblem axisPoints;
  std::optional<UntypableValue> axisPointValue;
};

template <class Record>
ChangesRead changesRead(const RecordsRead& file, std::string_view name, const IndexArray& profiles) {
  ChangesRead r;
  // The index is sorted: the points within the stretch are one run of it.
  const StretchBounds bounds = boundsOfStretch(profiles);
  const IndexArray& index = file.index;
  auto within = [&](const IndexEntry& e) { return keyWithin(e.key, bounds); };
  const auto first = std::find_if(index.begin(), index.end(), within);
  const auto last = std::find_if_not(first, index.end(), within);
  r.outside = first != index.begin() || last != index.end();
  const std::span<const IndexEntry> kept(first, last);
  if (kept.empty() || kept.front().key != profiles.front().key) {
    r.missing = MissingChange::Origin;
  } else if (kept.back().key != profiles.back().key) {
    r.missing = MissingChange::End;
  }
  r.untypable = firstUntypableValue<Record>(file, kept, name);
  return r;
}

void levellingsRead(const RecordsRead& file, const IndexArray& profiles, Findings& f) {
  // Levellings of keys that are not profiles are dropped by the run.
  forEachMatch(profiles, file.index, [&](const IndexEntry& profile, const IndexEntry* levelling) {
    if (!levelling) {
      if (!f.profileWithoutLevelling) f.profileWithoutLevelling = profile.key;
    } else if (!f.levellingValue) {
      f.levellingValue = untypableRecord<LevellingRecord>(file, *levelling, kLevellingFile);
    }
  });
}

// The pass over one file once its keys are checked. The checks that compare
// it with the profiles need three of them; with fewer the run is refused
// before they count.
void fileRead(std::string_view name, RecordsRead& file, BatchStretch& s, Findings& f) {
  const bool enough = s.profiles.size() >= 3;
  if (name == kPlatformFile) {
    // A profile between two change points at one road distance keeps the
    // geometry its record held, so PLATFORM.DAT's numbers are read too.
    f.profileValue = firstUntypableValue<GeometryRecord>(file, file.index, name);
    s.profiles = std::move(file.index);
  } else if (name == kGeometryChangesFile && enough) {
    f.geometry = changesRead<GeometryRecord>(file, name, s.profiles);
  } else if (name == kLevellingFile && enough) {
    levellingsRead(file, s.profiles, f);
  } else if (name == kAxisLevellingFile) {
    if (enough) f.axisPoints = checkAxisPoints(file.index, s.profiles);
    f.axisPointValue = firstUntypableValue<AxisLevelRecord>(file, file.index, name);
    s.intermediatePoints = std::move(file.index);
  } else if (name == kThicknessChangesFile && enough) {
    f.thickness = changesRead<ThicknessRecord>(file, name, s.profiles);
  }
}

std::optional<std::string> missingChange(std::string_view file, std::string_view what, MissingChange missing,
                                         const IndexArray& profiles) {
  switch (missing) {
    case MissingChange::Origin:
      return std::string(file) + " has no " + std::string(what) + " at the origin " + quotedKey(profiles.front().key);
    case MissingChange::End:
      return std::string(file) + " has no " + std::string(what) + " at the end " + quotedKey(profiles.back().key);
    case MissingChange::None:
      break;
  }
  return std::nullopt;
}

std::optional<std::string> axisPointRefusal(const AxisPointProblem& problem) {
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

// What the calculation chain reads of the entry files, in the order the
// steps read them: the geometry of the profiles, the change points of
// PERALTES.DAT within the stretch, the levellings of the profiles, every axis
// point and the change points of THICKNES.DAT within the stretch.
std::optional<std::string> untypableRefusal(const Findings& f) {
  for (const auto* found :
       {&f.profileValue, &f.geometry.untypable, &f.levellingValue, &f.axisPointValue, &f.thickness.untypable})
    if (*found) return untypableLine(**found);
  return std::nullopt;
}

std::optional<std::string> partialRefusal(const BatchArguments& args, const IndexArray& profiles) {
  if (!args.partialFrom) return std::nullopt;
  return partialRangeRefusal(*args.partialFrom, *args.partialTo, profiles);
}

struct InputFile {
  std::string_view name;
  int recordLength;
};

// In the order of the checks; PLATFORM.DAT first, which the others are read against.
constexpr std::array<InputFile, 5> kInputs = {{{kPlatformFile, GeometryRecord::length},
                                                {kGeometryChangesFile, GeometryRecord::length},
                                                {kLevellingFile, LevellingRecord::length},
                                                {kAxisLevellingFile, AxisLevelRecord::length},
                                                {kThicknessChangesFile, ThicknessRecord::length}}};

}  // namespace

std::optional<std::string> loadBatchStretch(const BatchArguments& args, BatchStretch& s) {
  // Every size first: no file is read while another is too large.
  for (const InputFile& input : kInputs)
    if (auto refusal = oversizedFile(input.name)) return refusal;
  // Each file read once for all its checks, and its bytes kept for the run.
  // No record is dropped for its key: a malformed one is refused in every file.
  Findings f;
  for (const InputFile& input : kInputs) {
    RecordsRead file;
    if (auto refusal = readKeysChecked(input.name, input.recordLength, file)) return refusal;
    fileRead(input.name, file, s, f);
    if (file.size > 0) s.read.push_back({input.name, input.recordLength, std::move(file.bytes), file.size});
  }
  // Rebuilt from LEVELING.DAT whatever it holds, but read on the way.
  if (auto refusal = oversizedFile(kRegularizationFile)) return refusal;
  if (s.profiles.size() < 3)
    return "PLATFORM.DAT holds " + std::to_string(s.profiles.size()) + " profiles; at least three are needed";
  if (auto refusal = kmLengthsRefusal(s.profiles, args.kmLengths, s.table)) return refusal;
  if (auto refusal = missingChange(kGeometryChangesFile, "geometry", f.geometry.missing, s.profiles)) return refusal;
  if (f.profileWithoutLevelling)
    return "LEVELING.DAT has no levelling of profile " + quotedKey(*f.profileWithoutLevelling);
  if (auto refusal = axisPointRefusal(f.axisPoints)) return refusal;
  if (auto refusal = missingChange(kThicknessChangesFile, "structural design", f.thickness.missing, s.profiles))
    return refusal;
  if (auto refusal = untypableRefusal(f)) return refusal;
  s.geometryChangesWithin = !f.geometry.outside;
  s.thicknessChangesWithin = !f.thickness.outside;
  return partialRefusal(args, s.profiles);
}
