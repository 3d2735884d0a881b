#include "calc/stretch_inputs.h"

#include <algorithm>
#include <vector>

#include "platform/file_system.h"
#include "store/data_file.h"

StretchBounds boundsOfStretch(const IndexArray& profiles) {
  if (profiles.empty()) return {};
  return {profiles.front().key, profiles.back().key};
}

IndexArray withinStretch(const IndexArray& index, const StretchBounds& bounds) {
  IndexArray kept;
  for (const IndexEntry& e : index)
    if (keyWithin(e.key, bounds)) kept.push_back(e);
  return kept;
}

void keepChangesInStretch(FileScope& files, std::string_view name, int recordLength, const StretchBounds& bounds) {
  if (!fileExists(files.pathOf(name))) return;
  IndexArray index;
  DataFile& file = files.openIndexed(name, recordLength, index);
  keepStretchRecords(file, index, bounds);
  files.close(file);
}

void loadKeyIndex(const std::string& path, int recordLength, IndexArray& index) {
  DataFile file;
  openIndexedFile(file, index, path, recordLength);
  closeDataFile(file);
}

std::optional<int> buildKmLengthTable(const IndexArray& profiles, const std::map<int, double>& lengths,
                                      KmLengthTable& table) {
  table = KmLengthTable{};
  if (profiles.empty()) return std::nullopt;
  const int first = keyKilometre(profiles.front().key);
  const int last = keyKilometre(profiles.back().key);
  if (first >= last) return std::nullopt;  // one kilometre: distances are plain differences
  table.firstKm = first;
  std::optional<int> missing;
  for (int km = first; km < last; ++km) {
    const auto found = lengths.find(km);
    if (found == lengths.end() && !missing) missing = km;
    table.entries.push_back({static_cast<std::int16_t>(km), found != lengths.end() ? found->second : 0.0});
  }
  table.entries.push_back({static_cast<std::int16_t>(last), keyMetres(profiles.back().key)});
  return missing;
}

std::optional<ProfileKey> profileWithoutLevelling(const IndexArray& levellings, const IndexArray& profiles) {
  for (const IndexEntry& profile : profiles)
    if (findRecord(profile.key, levellings) == 0) return profile.key;
  return std::nullopt;
}

std::optional<std::size_t> intervalAround(const ProfileKey& key, const IndexArray& profiles) {
  const auto after = std::upper_bound(profiles.begin(), profiles.end(), key,
                                      [](const ProfileKey& k, const IndexEntry& e) { return k < e.key; });
  if (after == profiles.begin() || after == profiles.end() || (after - 1)->key == key) return std::nullopt;
  return static_cast<std::size_t>(after - profiles.begin() - 1);
}

AxisPointProblem checkAxisPoints(const IndexArray& points, const IndexArray& profiles) {
  std::vector<int> counts(profiles.size(), 0);
  for (const IndexEntry& point : points) {
    const std::optional<std::size_t> g = intervalAround(point.key, profiles);
    if (!g) return {AxisPointProblem::Kind::Outside, point.key, {}, 0};
    ++counts[*g];
  }
  for (std::size_t g = 0; g + 1 < profiles.size(); ++g)
    if (counts[g] != 2) return {AxisPointProblem::Kind::NotTwo, profiles[g].key, profiles[g + 1].key, counts[g]};
  return {};
}
