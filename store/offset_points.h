#pragma once
// The staff-reading points of one profile, put in order across the road.

#include <vector>

struct OffsetPoint {
  float offset = 0;
  float value = 0;
};

// The simple exchange sort: points with equal offsets are never exchanged.
void sortPointsByOffset(std::vector<OffsetPoint>& points);
