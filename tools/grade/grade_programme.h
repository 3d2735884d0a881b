#pragma once
// The least raise volume of a grade line within bounds of curvature, a linear
// programme in the raises u_i = z_i - y_i:
//   u_i >= 0; u_1 = u_N = 0 (the ends are kept); u_i <= maxRaise when given;
//   at every interior point -L_i / Kc <= change of grade of y + u <= L_i / Ks;
//   minimize the raise volume, the sum of raiseWeight_i u_i.
// It is solved by CLP's dual simplex. The model is kept between solves, so
// that a search over K restarts from the last optimal basis.

#include <cstddef>
#include <memory>
#include <optional>

#include "tools/grade/grade_points.h"

class ClpSimplex;

// Crest and sag parameters in m (the parabola's length per unit change of
// grade); the largest raise in m.
struct GradeBounds {
  double crestK = 0, sagK = 0;
  std::optional<double> maxRaise;
};

struct GradeSolution {
  bool feasible = false;
  Levels z;           // the optimal levels; y + u, never below y
  double volume = 0;  // raiseVolume of z
};

struct GradeProgramme {
  // keepEnd false leaves the last point free (a stretch cut short, for the
  // search of where an infeasible one fails).
  explicit GradeProgramme(const GradePoints& points, bool keepEnd = true);
  ~GradeProgramme();
  GradeProgramme(const GradeProgramme&) = delete;
  GradeProgramme& operator=(const GradeProgramme&) = delete;

  const GradePoints& points;
  bool keepEnd;
  bool solved = false;
  std::unique_ptr<ClpSimplex> model;
};

GradeSolution solveGrade(GradeProgramme& programme, const GradeBounds& bounds);

// For bounds no grade line meets: the first point (its position) where they
// cannot be met. Without a raise limit that is exactly the first point above
// the highest line the crest bound allows between the kept ends; otherwise
// the first point that no grade leaving the kept start can reach within the
// bounds and the limit.
struct UnmetPoint {
  std::size_t point = 0;
  enum class Reason { Crest, RaiseLimit } reason = Reason::Crest;
};
UnmetPoint firstUnmetPoint(const GradePoints& points, const GradeBounds& bounds);

// The highest levels a line with every change of grade at the crest bound
// takes between the kept ends: every line within that bound lies under it.
Levels highestCrestLine(const GradePoints& points, double crestK);
