/*
 * Loads whole files with their key indexes and derives from sorted indexes the bounds of the
 * stretch, its kilometre table and the gaps in the entered data. The bounds and the table take the
 * first and last entries of the profile index as the ends of the stretch, and the searches walk in
 * key order, so an unsorted index gives wrong results without an error. Incomplete data are
 * reported through the return value, with the first problem found.
 */
#include "calc/stretch_inputs.h"

#include <algorithm>
#include <memory>
#include <utility>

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

const std::uint8_t* RecordsRead::record(std::int32_t number) const {
  const auto length = static_cast<std::size_t>(recordLength);
  // The offset just past the record: with 40-byte records, record 3 ends at 120 and needs a size
  // of at least 120. The test uses size, not the buffer's length, because the buffer may still
  // hold bytes of a longer file read before.
  const auto end = static_cast<std::size_t>(number) * length;
  return number >= 1 && end <= size ? bytes.data() + end - length : nullptr;
}

void makeRoom(RecordsRead& file, std::uint64_t bytes) {
  if (bytes <= file.capacity) return;
  // Cleared first, so that growing does not copy old bytes. Earlier contents are lost, and
  // pointers into them with it.
  file.bytes.clear();
  file.bytes.resize(static_cast<std::size_t>(bytes));
  file.capacity = static_cast<std::size_t>(bytes);
}

// The operations of a data file's open and whole read, in their order, so
// that a failure is reported as the file layer reports it.
void readRecords(const std::string& path, int recordLength, RecordsRead& file) {
  RandomFile handle;
  openRandomFile(handle, path);
  const std::uint64_t length = fileLength(handle);
  makeRoom(file, length);
  file.recordLength = recordLength;
  // The read may return less than the file's length; size keeps what arrived, while the record
  // count below follows the length.
  file.size = length > 0 ? readAt(handle, 0, file.bytes.data(), static_cast<std::size_t>(length)) : 0;
  closeFile(handle);
  // Division drops a trailing partial record: 100 bytes of 40-byte records count as 2.
  const auto count =
      static_cast<std::int32_t>(recordLength > 0 ? length / static_cast<std::uint64_t>(recordLength) : 0);
  IndexArray& index = file.index;
  index.clear();
  index.reserve(static_cast<std::size_t>(count));
  for (std::int32_t r = 1; r <= count; ++r) {
    IndexEntry entry;
    // Numbered before the sort, so each entry still points to its place in the file.
    entry.record = r;
    if (const std::uint8_t* bytes = file.record(r))
      entry.key = ProfileKey::fromBytes(reinterpret_cast<const char*>(bytes));
    index.push_back(entry);
  }
  sortIndex(index);
}

void loadKeyIndex(const std::string& path, int recordLength, IndexArray& index) {
  RecordsRead file;
  readRecords(path, recordLength, file);
  index = std::move(file.index);
}

std::optional<int> buildKmLengthTable(const IndexArray& profiles, const std::map<int, double>& lengths,
                                      KmLengthTable& table) {
  // Reset first, so an early return leaves an empty table instead of an earlier stretch's.
  table = KmLengthTable{};
  if (profiles.empty()) return std::nullopt;
  const int first = keyKilometre(profiles.front().key);
  const int last = keyKilometre(profiles.back().key);
  if (first >= last) return std::nullopt;  // one kilometre: distances are plain differences
  table.firstKm = first;
  std::optional<int> missing;
  // Profiles from kilometre 12 to 15 give entries 12, 13 and 14 from the map, then 15 from the
  // last profile's key. A missing length is entered as 0.0, which keeps one entry per kilometre.
  for (int km = first; km < last; ++km) {
    const auto found = lengths.find(km);
    if (found == lengths.end() && !missing) missing = km;
    table.entries.push_back({static_cast<std::int16_t>(km), found != lengths.end() ? found->second : 0.0});
  }
  table.entries.push_back({static_cast<std::int16_t>(last), keyMetres(profiles.back().key)});
  return missing;
}

std::optional<ProfileKey> profileWithoutLevelling(const IndexArray& levellings, const IndexArray& profiles) {
  std::optional<ProfileKey> without;
  forEachMatch(profiles, levellings, [&](const IndexEntry& profile, const IndexEntry* levelling) {
    if (!levelling && !without) without = profile.key;
  });
  return without;
}

std::optional<std::size_t> intervalAround(const ProfileKey& key, const IndexArray& profiles) {
  const auto after = std::upper_bound(profiles.begin(), profiles.end(), key,
                                      [](const ProfileKey& k, const IndexEntry& e) { return k < e.key; });
  // With profiles at 100, 200 and 300, key 250 finds 300 and gives interval 1. Key 200 also finds
  // 300, but the profile before it equals the key, so there is no interval.
  if (after == profiles.begin() || after == profiles.end() || (after - 1)->key == key) return std::nullopt;
  return static_cast<std::size_t>(after - profiles.begin() - 1);
}

// One walk of both indexes: g is the interval the next point may lie in,
// and each interval is counted when the walk leaves it.
AxisPointProblem checkAxisPoints(const IndexArray& points, const IndexArray& profiles) {
  // Held back until the walk ends, because a later point outside takes precedence. Profiles 100,
  // 200, 300 with points 120, 160, 240 report the interval from 200 to 300 with a count of 1.
  AxisPointProblem notTwo;
  std::size_t g = 0;
  int count = 0;
  auto leave = [&] {
    if (count != 2 && notTwo.kind == AxisPointProblem::Kind::None)
      notTwo = {AxisPointProblem::Kind::NotTwo, profiles[g].key, profiles[g + 1].key, count};
    ++g;
    count = 0;
  };
  for (const IndexEntry& point : points) {
    while (g + 1 < profiles.size() && profiles[g + 1].key <= point.key) leave();
    // The loop above also moves past a profile equal to the point, so a point on a profile is
    // caught here, like one before the first or after the last.
    if (g + 1 >= profiles.size() || point.key <= profiles[g].key)
      return {AxisPointProblem::Kind::Outside, point.key, {}, 0};
    ++count;
  }
  while (g + 1 < profiles.size()) leave();
  return notTwo;
}
