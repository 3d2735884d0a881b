/*
 * Loads the platform profiles of a stretch and uses them to complete and check imported rows. The
 * index and the computed flag are loaded first; the geometry follows only when regularizations are
 * built, and lookups by key then answer from it. Regularizations are encoded straight into a byte
 * string, one per levelling and in the same order. The axis point check works on the index alone
 * and reports through the fault list.
 */
#include "tools/csv/merged_files.h"

#include <map>

#include "calc/profile_geometry.h"
#include "calc/profile_regularization.h"
#include "calc/stretch_inputs.h"
#include "tools/cli/typed_values.h"
#include "tools/csv/key_cells.h"
#include "store/file_names.h"

namespace {

using G = GeometryRecord;
// Gives the six positions of a StretchProfiles::geometry entry their meaning: loading writes and
// geometryOf reads through this one order, and both loops count to 6.
constexpr float G::*kGeometry[] = {&G::carriagewayWidthLeft, &G::carriagewayWidthRight, &G::shoulderWidthLeft,
                                   &G::shoulderWidthRight,   &G::crossSlopeLeft,        &G::crossSlopeRight};

}  // namespace

// Record numbers start at 1 and the array at 0, so record 5 is geometry[4]. The size test also
// yields nothing while the geometry has not been loaded.
std::optional<GeometryRecord> StretchProfiles::geometryOf(const ProfileKey& key) const {
  const std::int32_t number = findRecord(key, profiles);
  if (number < 1 || static_cast<std::size_t>(number) > geometry.size()) return std::nullopt;
  GeometryRecord g;
  g.profileKey = key;
  for (std::size_t f = 0; f < 6; ++f) g.*kGeometry[f] = geometry[static_cast<std::size_t>(number - 1)][f];
  return g;
}

// A missing file gives an empty index and geometryComputed false, which makes loadStretchGeometry
// do nothing and keeps pairedRegularizations from computing.
StretchProfiles loadStretchProfiles(const std::string& workingDirectory) {
  StretchProfiles s;
  const std::string path = dataFilePath(workingDirectory, kPlatformFile);
  if (!fileExists(path)) return s;
  DataFile platform;
  openIndexedFile(platform, s.profiles, path, GeometryRecord::length);
  s.geometryComputed = hasComputedGeometry(platform, s.profiles);
  closeDataFile(platform);
  return s;
}

// Call after loadStretchProfiles, whose flag decides whether anything is read.
void loadStretchGeometry(const std::string& workingDirectory, StretchProfiles& s) {
  const std::string path = dataFilePath(workingDirectory, kPlatformFile);
  if (!s.geometryComputed || !fileExists(path)) return;
  DataFile platform;
  openDataFile(platform, path, GeometryRecord::length);
  // Sized in advance so that a record skipped below leaves six zeros in its place and the later
  // ones keep their positions.
  s.geometry.assign(static_cast<std::size_t>(platform.count), {});
  for (std::int32_t r = 1; r <= platform.count; ++r) {
    GeometryRecord g;
    if (!readRecord(platform, r, g)) continue;
    for (std::size_t f = 0; f < 6; ++f) s.geometry[static_cast<std::size_t>(r - 1)][f] = g.*kGeometry[f];
  }
  closeDataFile(platform);
}

std::string outsideStretch(const ProfileKey& key, const StretchProfiles& stretch) {
  return quotedText(keyCell(key)) + " lies outside the stretch " +
         rangeText(stretch.profiles.front().key, stretch.profiles.back().key);
}

std::string pairedRegularizations(const std::string& workingDirectory, StretchProfiles& stretch,
                                  Merged<LevellingRecord>& levellings) {
  loadStretchGeometry(workingDirectory, stretch);
  // The regularizations kept are those of levellings not imported; when every one is, none is read.
  const bool keepsAny = std::find(levellings.imported.begin(), levellings.imported.end(), false) !=
                        levellings.imported.end();
  const std::vector<RegularizationRecord> old =
      keepsAny ? readAllRecords<RegularizationRecord>(dataFilePath(workingDirectory, kRegularizationFile))
               : std::vector<RegularizationRecord>{};
  // Each record straight into the file's bytes: a large import holds no second list.
  std::string bytes(levellings.records.size() * RegularizationRecord::length, '\0');
  for (std::size_t i = 0; i < levellings.records.size(); ++i) {
    // A reference into the caller's list, so usable ends computed for a levelling remain there;
    // encode the levellings after this call.
    LevellingRecord& l = levellings.records[i];
    RegularizationRecord paired;
    const std::optional<GeometryRecord> geometry = stretch.geometryOf(l.profileKey);
    // Old regularizations are matched by position, and the key confirms the match. A kept
    // levelling at i = 4 with only 3 old records fails the size test and falls through to the next
    // branches.
    if (!levellings.imported[i] && i < old.size() && old[i].profileKey == l.profileKey) {
      paired = old[i];
    } else if (stretch.geometryComputed && geometry) {
      computeProfileRegularization(l, *geometry, paired);
    } else {
      paired.profileKey = l.profileKey;
    }
    encodeRecord(paired, reinterpret_cast<std::uint8_t*>(bytes.data() + i * RegularizationRecord::length));
  }
  return bytes;
}

void checkAxisPointCounts(const StretchProfiles& stretch, const std::vector<AxisLevelRecord>& kept,
                          const std::vector<std::pair<int, ProfileKey>>& added, std::string_view keyColumn,
                          FaultList& faults) {
  // An interval needs two profiles.
  if (stretch.profiles.size() < 2) return;
  std::map<ProfileKey, bool> addedKeys;
  for (const auto& [line, key] : added) addedKeys[key] = true;
  std::vector<int> counts(stretch.profiles.size(), 0);
  for (const AxisLevelRecord& point : kept) {
    const auto g = intervalAround(point.profileKey, stretch.profiles);
    // A kept point whose key is also added is left to the second loop, so a replaced point counts
    // once: kept A and B with added B make 2, not 3.
    if (g && !addedKeys.contains(point.profileKey)) ++counts[*g];
  }
  for (const auto& [line, key] : added) {
    const auto g = intervalAround(key, stretch.profiles);
    // Counts the point before comparing, so a fourth point is reported at its own line like the
    // third. Kept points alone raise no fault.
    if (g && ++counts[*g] > 2)
      faults.add(line, keyColumn,
                 quotedText(keyCell(key)) + " would be a third axis point between " + keyCell(stretch.profiles[*g].key) +
                     " and " + keyCell(stretch.profiles[*g + 1].key));
  }
}

