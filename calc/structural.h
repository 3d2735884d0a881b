#pragma once
// Layer thicknesses of every profile and intermediate point, by steps from
// the structural change points (STRUCTAL.DAT).

#include "store/data_file.h"
#include "store/index.h"

// Writes the empty structural file: records 1..n the profiles in road order,
// n + 1..3n - 2 the intermediate points. The change records must start at the
// origin and end at the end (missingChangePoint).
void distributeStructuralThicknesses(DataFile& changes, const IndexArray& changeIndex, DataFile& structural,
                                     const IndexArray& profileIndex, const IndexArray& intermediateIndex);
