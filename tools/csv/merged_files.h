#pragma once
// New contents of the data files: rows merged by key into what a file holds,
// and LEVELING.DAT's regularizations in step with it.

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "tools/csv/faults.h"
#include "platform/file_system.h"
#include "store/data_file.h"
#include "store/index.h"

enum class MergeMode {
  ByKey,         // an existing key's record replaced at its own number, a new key appended
  Replace,       // the rows alone
  AddMissing,    // existing keys left as they are, new keys appended
};

template <class R>
struct Merged {
  std::vector<R> records;      // in record order
  std::vector<bool> imported;  // per record: it comes from the rows
  int added = 0, replaced = 0;
};

// The records of a file in record order, read a piece at a time so that
// the file's bytes are never held beside its records; none when it is
// missing (it is not created). A trailing partial record is not read.
template <class R>
std::vector<R> readAllRecords(const std::string& path) {
  if (!fileExists(path)) return {};
  RandomFile file;
  if (!openRandomFile(file, path)) return {};
  const std::uint64_t count = fileLength(file) / R::length;
  std::vector<R> records(static_cast<std::size_t>(count));
  constexpr std::uint64_t kPiece = 4096;  // records a read
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(std::min(count, kPiece)) * R::length);
  for (std::uint64_t first = 0; first < count; first += kPiece) {
    const auto n = static_cast<std::size_t>(std::min(kPiece, count - first));
    const std::size_t got = readAt(file, first * R::length, bytes.data(), n * R::length) / R::length;
    for (std::size_t i = 0; i < got; ++i)
      decodeRecord(bytes.data() + i * R::length, records[static_cast<std::size_t>(first) + i]);
    if (got < n) {  // the file ended early, or the read was skipped
      records.resize(static_cast<std::size_t>(first) + got);
      break;
    }
  }
  closeFile(file);
  return records;
}

template <class R>
std::string recordBytes(const std::vector<R>& records) {
  std::string bytes(records.size() * R::length, '\0');
  for (std::size_t i = 0; i < records.size(); ++i)
    encodeRecord(records[i], reinterpret_cast<std::uint8_t*>(bytes.data() + i * R::length));
  return bytes;
}

// Rows with distinct keys; they are taken in road order.
template <class R>
Merged<R> mergeRows(std::vector<R> existing, std::vector<R> rows, MergeMode mode) {
  std::sort(rows.begin(), rows.end(), [](const R& a, const R& b) { return a.profileKey < b.profileKey; });
  Merged<R> out;
  if (mode == MergeMode::Replace || existing.empty()) {
    // The rows alone, in road order, taken without a copy.
    out.added = static_cast<int>(rows.size());
    out.records = std::move(rows);
    out.imported.assign(out.records.size(), true);
    return out;
  }
  out.records = std::move(existing);
  out.imported.assign(out.records.size(), false);
  // The existing records' positions in road order: 4 bytes each, where an
  // index entry would copy the key.
  std::vector<std::uint32_t> byKey(out.records.size());
  for (std::size_t i = 0; i < byKey.size(); ++i) byKey[i] = static_cast<std::uint32_t>(i);
  const auto keyAt = [&](std::uint32_t i) -> const ProfileKey& { return out.records[i].profileKey; };
  std::sort(byKey.begin(), byKey.end(), [&](std::uint32_t a, std::uint32_t b) { return keyAt(a) < keyAt(b); });
  for (const R& row : rows) {
    const auto at = std::lower_bound(byKey.begin(), byKey.end(), row.profileKey,
                                     [&](std::uint32_t i, const ProfileKey& key) { return keyAt(i) < key; });
    if (at == byKey.end() || !(keyAt(*at) == row.profileKey)) {
      out.records.push_back(row);
      out.imported.push_back(true);
      ++out.added;
    } else if (mode == MergeMode::ByKey) {
      out.records[*at] = row;
      out.imported[*at] = true;
      ++out.replaced;
    }
  }
  return out;
}

// The profiles of PLATFORM.DAT and whether their geometry is computed.
struct StretchProfiles {
  IndexArray profiles;               // in road order
  // In record order, read only when a regularization is computed: a large
  // import does not hold it while it reads its rows.
  // Its six numbers alone, without the key the index holds.
  std::vector<std::array<float, 6>> geometry;
  bool geometryComputed = false;
  std::optional<GeometryRecord> geometryOf(const ProfileKey& key) const;
};
// The profiles and whether their geometry is computed, without the geometry.
StretchProfiles loadStretchProfiles(const std::string& workingDirectory);
// The geometry, when it is computed.
void loadStretchGeometry(const std::string& workingDirectory, StretchProfiles& stretch);
// "\"12+900.00\" lies outside the stretch 12+980.00 - 13+060.00", for a
// stretch that has profiles.
std::string outsideStretch(const ProfileKey& key, const StretchProfiles& stretch);

// REGTRANS.DAT for the merged LEVELING.DAT, record for record. A levelling
// from the rows, or one whose regularization does not carry its key, is
// computed as the levelling step computes it (its usable ends included) when
// the geometry of PLATFORM.DAT is computed; otherwise its computed fields are
// 0 and the regularization holds only its key. Other records keep theirs.
// The bytes of the new REGTRANS.DAT.
std::string pairedRegularizations(const std::string& workingDirectory, StretchProfiles& stretch,
                                  Merged<LevellingRecord>& levellings);

// Axis points of an interval kept from INTERLEV.DAT and added (line, key): a
// third one in an interval is a fault at the line that brings it, in the
// column of the keys.
void checkAxisPointCounts(const StretchProfiles& stretch, const std::vector<AxisLevelRecord>& kept,
                          const std::vector<std::pair<int, ProfileKey>>& added, std::string_view keyColumn,
                          FaultList& faults);
