#include "store/offset_points.h"

#include <utility>

void sortPointsByOffset(std::vector<OffsetPoint>& points) {
  const std::size_t n = points.size();
  for (std::size_t i = 0; i + 1 < n; ++i) {
    for (std::size_t j = i + 1; j < n; ++j) {
      if (points[j].offset < points[i].offset) std::swap(points[i], points[j]);
    }
  }
}
