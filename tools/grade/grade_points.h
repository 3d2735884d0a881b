#pragma once
// The points of a grade line in road order, profiles and intermediate points,
// as the optimal grade reads them from LONREGUL.DAT, and what is measured on a
// line of levels over them.

#include <cstddef>
#include <vector>

#include "store/profile_key.h"

struct GradePoint {
  ProfileKey key;
  double y = 0;         // axisLevelBefore, m
  double width = 0;     // usableWidth, m
  double d = 0;         // road distance to the next point, m (0 at the last)
  double classicZ = 0;  // finalAxisLevel of the classic grade line, m
};
using GradePoints = std::vector<GradePoint>;
// One level per point, in the points' order.
using Levels = std::vector<double>;

Levels levelsBefore(const GradePoints& points);
Levels classicLevels(const GradePoints& points);

// The volume of the raises z - y by the average-end-area rule over the points:
// the sum of d_i ((z_i - y_i) w_i + (z_i+1 - y_i+1) w_i+1) / 2, in m3.
double raiseVolume(const GradePoints& points, const Levels& z);
// The length point i stands for, (d_i-1 + d_i) / 2 (d_0 = 0 before the
// first): L_i, over which its change of grade is taken, and what a raise
// there weighs in the volume with the width, w_i L_i.
double pointLength(const GradePoints& points, std::size_t i);
double raiseWeight(const GradePoints& points, std::size_t i);
double largestRaise(const GradePoints& points, const Levels& z);

// At an interior point i: the change of grade g_i+1 - g_i (positive in a sag).
double gradeChange(const GradePoints& points, const Levels& z, std::size_t i);

// The sharpest crest and sag of a line as the vertical-curve parameter K =
// L_i / |change of grade|, in m: the least of each kind over the interior
// points, infinite when the line has none.
struct SharpestPoints {
  double crest, sag;
};
SharpestPoints sharpestPoints(const GradePoints& points, const Levels& z);
