#pragma once
// Layer thicknesses of every profile and intermediate point, by steps from
// the structural change points (STRUCTAL.DAT).

#include <cstdint>

#include "store/data_file.h"
#include "store/index.h"

// Records 1..n of the empty structural file: the profiles in road order. The
// change records must start at the origin and end at the end
// (missingChangePoint).
void distributeProfileThicknesses(DataFile& changes, const IndexArray& changeIndex, DataFile& structural,
                                  const IndexArray& profileIndex);
// Records n + 1..3n - 2: the intermediate points in road order.
void distributeIntermediateThicknesses(DataFile& changes, const IndexArray& changeIndex, DataFile& structural,
                                       std::int32_t profileCount, const IndexArray& intermediateIndex);
// Both, profiles first.
void distributeStructuralThicknesses(DataFile& changes, const IndexArray& changeIndex, DataFile& structural,
                                     const IndexArray& profileIndex, const IndexArray& intermediateIndex);
