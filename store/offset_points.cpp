/*
 * Collects one levelling's readings as offset and value pairs, leaves out blanks and exact
 * repeats, and orders the rest from left to right; a second sort serves larger sets.
 */
#include "store/offset_points.h"

#include <algorithm>
#include <utility>

void sortPointsByOffset(std::vector<OffsetPoint>& points) {
  const std::size_t n = points.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      // A swap can carry a point past another of equal offset: with offsets 2 (a), 2 (b), 1 the
      // result is 1, 2 (b), 2 (a).
      if (points[j].offset < points[i].offset) std::swap(points[i], points[j]);
    }
  }
}

void sortByOffset(std::vector<OffsetPoint>& points) {
  std::sort(points.begin(), points.end(), [](const OffsetPoint& a, const OffsetPoint& b) {
    return a.offset < b.offset || (a.offset == b.offset && a.value < b.value);
  });
}

std::vector<OffsetPoint> levelledPoints(const LevellingRecord& l) {
  // The edges first, then the fixed offsets: the order the points are taken in.
  std::vector<OffsetPoint> pairs = {{l.leftEdgeOffset, l.leftEdgeReading}, {l.rightEdgeOffset, l.rightEdgeReading}};
  for (std::size_t f = 0; f < kFixedOffsets.size(); ++f) pairs.push_back({kFixedOffsets[f], l.*kFixedReadings[f]});
  std::vector<OffsetPoint> points;
  points.reserve(pairs.size());
  for (const OffsetPoint& pair : pairs) {
    if (isBlank(pair.value)) continue;
    // Both numbers must match: an edge at 3.75 whose reading differs from the fixed one stays as a
    // second point.
    const bool taken = std::any_of(points.begin(), points.end(), [&](const OffsetPoint& p) {
      return p.offset == pair.offset && p.value == pair.value;
    });
    if (!taken) points.push_back(pair);
  }
  sortPointsByOffset(points);
  return points;
}
