/*
 * Fills in each profile's geometry from the two change points around it. sweepProfileGeometry
 * first tries sweptInPlace, which works in chunks directly on the gathered bytes of the profile
 * file. When that returns false it has stored no geometry yet, and the same interpolation runs one
 * record at a time through readEntry and writeRecord.
 */
#include "calc/profile_geometry.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "calc/interpolation.h"
#include "calc/record_cache.h"
#include "store/record_chunks.h"

namespace {

// Each profile in place, its geometry read from the record itself; the
// profiles name records of their own, so they can go side by side.
bool sweptInPlace(DataFile& platform, const IndexArray& profileIndex, DataFile& changes,
                  const IndexArray& changeIndex, const KmLengthTable& table) {
  const std::int32_t count = platform.count;
  // pairs[p] is the position of the change point that closes the interval around profile p; the
  // one before it opens the interval, so the loop below relies on a position of at least 1.
  const std::vector<int> pairs = interpolationPairs(changeIndex, profileIndex);
  // Only profiles the sweep reaches are written; none, and the file is not touched.
  std::vector<bool> named(static_cast<std::size_t>(std::max<std::int32_t>(count, 0)) + 1);
  bool any = false;
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    const std::int32_t r = profileIndex[p].record;
    if (r < 1 || r > count) continue;
    // Two entries on one record could have two chunks writing the same bytes, so a repeat hands
    // the sweep to the record-by-record path.
    if (named[static_cast<std::size_t>(r)]) return false;
    named[static_cast<std::size_t>(r)] = any = true;
  }
  if (!any) return true;
  if (!readWhole(changes)) return false;
  std::uint8_t* bytes = gatheredRecordBytes(platform, count);
  if (bytes == nullptr) return false;
  std::atomic<bool> changed{false};
  forChunks(pairs.size(), [&](std::size_t begin, std::size_t end) {
    bool changedHere = false;
    // at() replaces the record its cursor holds, so each chunk needs its own pair; profiles
    // between the same change points reuse both without decoding again.
    IndexedRecord<GeometryRecord> previous{changes, changeIndex};
    IndexedRecord<GeometryRecord> next{changes, changeIndex};
    for (std::size_t p = begin; p < end; ++p) {
      const IndexEntry& target = profileIndex[p];
      if (target.record < 1 || target.record > count) continue;
      std::uint8_t* record = bytes + static_cast<std::size_t>(target.record - 1) * GeometryRecord::length;
      const int j = pairs[p];
      const ProfileKey& previousKey = changeIndex[static_cast<std::size_t>(j - 1)].key;
      const float D = roadDistance(table, previousKey, changeIndex[static_cast<std::size_t>(j)].key);
      // With change points 200 apart and a profile 50 past the first, D is 200 and d is 50.
      const float d = roadDistance(table, previousKey, target.key);
      GeometryRecord profile;
      decodeWithKey(record, target.key, profile);
      interpolateGeometry(previous.at(j - 1), next.at(j), d, D, profile);
      changedHere |= storeInPlace(profile, record);
    }
    if (changedHere) changed = true;
  });
  if (changed) noteGatheredChange(platform);
  return true;
}

}  // namespace

void sweepProfileGeometry(DataFile& platform, const IndexArray& profileIndex, DataFile& changes,
                          const IndexArray& changeIndex, const KmLengthTable& table) {
  if (sweptInPlace(platform, profileIndex, changes, changeIndex, table)) return;
  IndexedRecord<GeometryRecord> previous{changes, changeIndex};
  IndexedRecord<GeometryRecord> next{changes, changeIndex};
  distributeInterpolated(table, changeIndex, profileIndex, [&](int target, int b, int c, float d, float D) {
    const std::int32_t number = profileIndex[target].record;
    GeometryRecord profile;
    // Skips this profile only.
    if (!readEntry(platform, profileIndex[target], profile)) return;
    interpolateGeometry(previous.at(b), next.at(c), d, D, profile);
    writeRecord(platform, number, profile);
  });
}

bool hasComputedGeometry(DataFile& platform, const IndexArray& profileIndex) {
  GeometryRecord first;
  // The empty test comes first because front() needs an entry.
  return !profileIndex.empty() && readRecord(platform, profileIndex.front().record, first) &&
         first.crossSlopeLeft != 0 && first.crossSlopeRight != 0;
}
