#pragma once
// The new cross-section fitted on the levelled existing pavement of one profile.

#include <vector>

#include "store/data_file.h"
#include "store/index.h"
#include "store/offset_points.h"
#include "store/records.h"

// Fills the usable ends of the levelling record and the whole regularization record.
void computeProfileRegularization(LevellingRecord& levelling, const GeometryRecord& geometry,
                                  RegularizationRecord& regularization);

// Every levelling of the file, with the geometry of its profile from PLATFORM.DAT:
// its computed fields written back, and its regularization written at the same
// record number of the (empty) regularization file.
void regularizeLevellings(DataFile& levelling, DataFile& platform, const IndexArray& profileIndex,
                          DataFile& regularization);

// 1-based position over points sorted by offset: 0 before the first or after
// the last, the last position at the last offset, otherwise the last point
// whose offset is not after the given one.
int locatePoint(float offset, const std::vector<OffsetPoint>& points);

// Trapezoid sum (t1 + t2) * (x2 - x1) / 2000 over the usable left end, the
// non-blank fixed offsets and the usable right end, in m2.
float regularizationArea(const RegularizationRecord& regularization);
