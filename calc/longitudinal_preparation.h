#pragma once
// LONREGUL.DAT: one record per profile and intermediate point, from the
// structural thicknesses and the regularization records, and the slopes of a
// level along the axis.

#include <string>

#include "store/data_file.h"
#include "store/file_scope.h"
#include "store/index.h"
#include "store/km_lengths.h"
#include "store/records.h"

// The three files the last activity keeps open, with their indexes, from the
// preparation to the end of the measurements.
struct LongitudinalFiles {
  DataFile longitudinal, regularization, intermediate;
  IndexArray longitudinalIndex, regularizationIndex, intermediateIndex;
};

// Empties LONREGUL.DAT, the scope's current file from then on, and fills it
// from STRUCTAL.DAT (then deleted), REGTRANS.DAT and INTERREG.DAT of the
// scope's directory; leaves the three files open with their indexes,
// gathered: they are written out when they are closed.
void buildLongitudinalRecords(FileScope& scope, LongitudinalFiles& files);
// The filling on open files: the empty LONREGUL.DAT of files from the structural
// file and the two regularization files with their indexes; then its index.
void fillLongitudinalRecords(DataFile& structural, LongitudinalFiles& files);
void closeLongitudinalFiles(LongitudinalFiles& files);

// The level a slope walk reads: axisLevelBefore, or finalAxisLevel once the grade is set.
using LevelField = float LongitudinalRecord::*;

struct SlopeEnds {
  float entrySlope = 0;  // ratios: the typed percentage / 100
  float exitSlope = 0;
};
// A slope typed in percent as the ratio it is kept as.
inline float slopeFromPercent(float percent) { return static_cast<float>(static_cast<double>(percent) / 100.0); }

// axisSlope arriving at each point (entrySlope at the first) and slopeDifference
// at it (exitSlope - axisSlope at the last). With fixEnds the first and the last
// point also get finalAxisLevel = axisLevelBefore.
void computeSlopes(DataFile& longitudinal, const IndexArray& index, const KmLengthTable& table, LevelField level,
                   SlopeEnds slopes, bool fixEnds);
