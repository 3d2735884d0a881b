#pragma once
// The geometry of every profile, interpolated between the change points.

#include "store/data_file.h"
#include "store/index.h"
#include "store/km_lengths.h"

// The sweep over PLATFORM.DAT: every profile is rewritten at its record number
// with the geometry between the change points around it. The change records
// must start at the origin and end at the end (missingChangePoint).
void sweepProfileGeometry(DataFile& platform, const IndexArray& profileIndex, DataFile& changes,
                          const IndexArray& changeIndex, const KmLengthTable& table);

// The first profile in road order has both cross slopes non-zero: the
// geometry step has run (the profile index writes 0 in every number).
bool hasComputedGeometry(DataFile& platform, const IndexArray& profileIndex);
