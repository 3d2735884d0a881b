#include "calc/profile_geometry.h"

#include "calc/interpolation.h"
#include "calc/record_cache.h"

void sweepProfileGeometry(DataFile& platform, const IndexArray& profileIndex, DataFile& changes,
                          const IndexArray& changeIndex, const KmLengthTable& table) {
  IndexedRecord<GeometryRecord> previous{changes, changeIndex};
  IndexedRecord<GeometryRecord> next{changes, changeIndex};
  distributeInterpolated(table, changeIndex, profileIndex, [&](int target, int b, int c, float d, float D) {
    const std::int32_t number = profileIndex[target].record;
    GeometryRecord profile;
    if (!readEntry(platform, profileIndex[target], profile)) return;
    interpolateGeometry(previous.at(b), next.at(c), d, D, profile);
    writeRecord(platform, number, profile);
  });
}

bool hasComputedGeometry(DataFile& platform, const IndexArray& profileIndex) {
  GeometryRecord first;
  return !profileIndex.empty() && readRecord(platform, profileIndex.front().record, first) &&
         first.crossSlopeLeft != 0 && first.crossSlopeRight != 0;
}
