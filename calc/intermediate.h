#pragma once
// Geometry and regularization of the intermediate points of the axis, from
// the change points and from the two profiles around each point.

#include "store/data_file.h"
#include "store/index.h"
#include "store/km_lengths.h"
#include "store/records.h"

// INTERPLA.DAT (empty on entry): record j the geometry of intermediate point j.
void computeIntermediateGeometry(DataFile& changes, const IndexArray& changeIndex, DataFile& intermediateGeometry,
                                 const IndexArray& intermediateIndex, const KmLengthTable& table);

struct IntermediateInputs {
  const RegularizationRecord& previous;  // P, the profile before the point
  const RegularizationRecord& next;      // N, the profile after it
  const AxisLevelRecord& axis;           // A, the point's own levelling
  const GeometryRecord& geometry;        // Geo, from INTERPLA.DAT
};

// R from P, N, A and Geo at distance d from P, D from P to N. Fields it does not
// compute (D <= 0, an end on the far side of the axis, a zero distance in a
// construction) keep the values R held.
void computeIntermediateRegularization(IntermediateRegularizationRecord& r, const IntermediateInputs& in, float d,
                                       float D);

// INTERREG.DAT (empty on entry): record j the regularization of intermediate point j.
void computeIntermediateRegularizations(DataFile& intermediateRegularization, DataFile& axisLevelling,
                                        DataFile& intermediateGeometry, const IndexArray& intermediateGeometryIndex,
                                        DataFile& regularization, const IndexArray& regularizationIndex,
                                        const IndexArray& intermediateIndex, const KmLengthTable& table);
