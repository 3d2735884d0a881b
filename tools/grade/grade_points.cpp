/*
 * Measures a line of levels over the road points: raise volume, largest raise and sharpest
 * curvature. The levels come apart from the points, so the same functions serve the classic line,
 * the optimal one and the solver's model. Each Levels argument must follow the points' order and
 * length.
 */
#include "tools/grade/grade_points.h"

#include <algorithm>
#include <cmath>
#include <limits>

Levels levelsBefore(const GradePoints& points) {
  Levels y;
  y.reserve(points.size());
  for (const GradePoint& p : points) y.push_back(p.y);
  return y;
}

Levels classicLevels(const GradePoints& points) {
  Levels z;
  z.reserve(points.size());
  for (const GradePoint& p : points) z.push_back(p.classicZ);
  return z;
}

// With distances 100 and 60 around it a point stands for 80 m; the last, whose d is 0, for half
// the distance before it.
double pointLength(const GradePoints& points, std::size_t i) {
  const double before = i > 0 ? points[i - 1].d : 0.0;
  return (before + points[i].d) / 2.0;
}

double raiseWeight(const GradePoints& points, std::size_t i) { return points[i].width * pointLength(points, i); }

// The average-end-area sum gathered point by point: each raise times its
// weight, as the linear programme counts it.
double raiseVolume(const GradePoints& points, const Levels& z) {
  double volume = 0;
  for (std::size_t i = 0; i < points.size(); ++i) volume += raiseWeight(points, i) * (z[i] - points[i].y);
  return volume;
}

double largestRaise(const GradePoints& points, const Levels& z) {
  // Starting from 0 makes the result 0 when there are no points or none is raised.
  double largest = 0;
  for (std::size_t i = 0; i < points.size(); ++i) largest = std::max(largest, z[i] - points[i].y);
  return largest;
}

// Needs a neighbour on both sides and nonzero distances. Levels 10, 11, 11 at 100 m spacing give 0
// - 0.01 = -0.01, a crest.
double gradeChange(const GradePoints& points, const Levels& z, std::size_t i) {
  return (z[i + 1] - z[i]) / points[i].d - (z[i] - z[i - 1]) / points[i - 1].d;
}


SharpestPoints sharpestPoints(const GradePoints& points, const Levels& z) {
  constexpr double none = std::numeric_limits<double>::infinity();
  SharpestPoints sharpest{none, none};
  // Written as i + 1 < size because size() - 1 would wrap round on an empty list.
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    const double change = gradeChange(points, z, i);
    // A straight point is neither crest nor sag, and would divide by zero below.
    if (change == 0) continue;
    // A length of 100 m and a change of -0.01 give K = 10000; a smaller K is a sharper bend.
    const double k = pointLength(points, i) / std::fabs(change);
    double& least = change < 0 ? sharpest.crest : sharpest.sag;
    least = std::min(least, k);
  }
  return sharpest;
}
