#pragma once
// The new cross-section fitted on the levelled existing pavement of one profile.

#include <vector>

#include "store/offset_points.h"
#include "store/records.h"

// Fills the usable ends of the levelling record and the whole regularization record.
void computeProfileRegularization(LevellingRecord& levelling, const GeometryRecord& geometry,
                                  RegularizationRecord& regularization);

// 1-based position over points sorted by offset: 0 before the first or after
// the last, the last position at the last offset, otherwise the last point
// whose offset is not after the given one.
int locatePoint(float offset, const std::vector<OffsetPoint>& points);

// Trapezoid sum (t1 + t2) * (x2 - x1) / 2000 over the usable left end, the
// non-blank fixed offsets and the usable right end, in m2.
float regularizationArea(const RegularizationRecord& regularization);
