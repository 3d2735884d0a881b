#include "tools/csv/merged_files.h"

#include <map>

#include "calc/profile_geometry.h"
#include "calc/profile_regularization.h"
#include "calc/stretch_inputs.h"
#include "tools/cli/typed_values.h"
#include "tools/csv/key_cells.h"
#include "store/file_names.h"

const GeometryRecord* StretchProfiles::geometryOf(const ProfileKey& key) const {
  const std::int32_t number = findRecord(key, profiles);
  return number >= 1 && static_cast<std::size_t>(number) <= geometry.size() ? &geometry[static_cast<std::size_t>(number - 1)]
                                                                            : nullptr;
}

StretchProfiles loadStretchProfiles(const std::string& workingDirectory) {
  StretchProfiles s;
  const std::string path = dataFilePath(workingDirectory, kPlatformFile);
  if (!fileExists(path)) return s;
  DataFile platform;
  openIndexedFile(platform, s.profiles, path, GeometryRecord::length);
  s.geometryComputed = hasComputedGeometry(platform, s.profiles);
  s.geometry = recordsIn<GeometryRecord>(platform);
  closeDataFile(platform);
  return s;
}

std::string outsideStretch(const ProfileKey& key, const StretchProfiles& stretch) {
  return quotedText(keyCell(key)) + " lies outside the stretch " +
         rangeText(stretch.profiles.front().key, stretch.profiles.back().key);
}

std::vector<RegularizationRecord> pairedRegularizations(const std::string& workingDirectory,
                                                        const StretchProfiles& stretch,
                                                        Merged<LevellingRecord>& levellings) {
  const std::vector<RegularizationRecord> old =
      readAllRecords<RegularizationRecord>(dataFilePath(workingDirectory, kRegularizationFile));
  std::vector<RegularizationRecord> paired(levellings.records.size());
  for (std::size_t i = 0; i < paired.size(); ++i) {
    LevellingRecord& l = levellings.records[i];
    if (!levellings.imported[i] && i < old.size() && old[i].profileKey == l.profileKey) {
      paired[i] = old[i];
      continue;
    }
    const GeometryRecord* geometry = stretch.geometryOf(l.profileKey);
    if (stretch.geometryComputed && geometry) {
      computeProfileRegularization(l, *geometry, paired[i]);
    } else {
      paired[i].profileKey = l.profileKey;
    }
  }
  return paired;
}

void checkAxisPointCounts(const StretchProfiles& stretch, const std::vector<AxisLevelRecord>& kept,
                          const std::vector<std::pair<int, ProfileKey>>& added, std::string_view keyColumn,
                          FaultList& faults) {
  if (stretch.profiles.size() < 2) return;
  std::map<ProfileKey, bool> addedKeys;
  for (const auto& [line, key] : added) addedKeys[key] = true;
  std::vector<int> counts(stretch.profiles.size(), 0);
  for (const AxisLevelRecord& point : kept) {
    const auto g = intervalAround(point.profileKey, stretch.profiles);
    if (g && !addedKeys.contains(point.profileKey)) ++counts[*g];
  }
  for (const auto& [line, key] : added) {
    const auto g = intervalAround(key, stretch.profiles);
    if (g && ++counts[*g] > 2)
      faults.add(line, keyColumn,
                 quotedText(keyCell(key)) + " would be a third axis point between " + keyCell(stretch.profiles[*g].key) +
                     " and " + keyCell(stretch.profiles[*g + 1].key));
  }
}

