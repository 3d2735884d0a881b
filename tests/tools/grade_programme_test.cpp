// The optimal grade's linear programme on stretches small enough to solve by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/grade/grade_programme.h"
#include "tools/grade/smoothest_grade.h"

namespace {

// Points 10 m apart, 7 m wide; classic levels are the levels before.
GradePoints pointsOf(const std::vector<double>& y) {
  GradePoints p;
  for (std::size_t i = 0; i < y.size(); ++i) {
    GradePoint g;
    g.y = y[i];
    g.classicZ = y[i];
    g.width = 7;
    g.d = i + 1 < y.size() ? 10 : 0;
    p.push_back(g);
  }
  return p;
}

struct HandCase {
  std::string name;
  std::vector<double> y;
  GradeBounds bounds;
  std::vector<double> z;
  double volume;
};

// Every interior point weighs 7 m x 10 m = 70 m2 in the volume; the bound on
// the change of grade there is L / K = 10 / K.
const HandCase kCases[] = {
    // A single sag point between grades of -2 % and +2 %, K = 500 (bound 0.02).
    // Keeping its neighbours, the sag point needs (0.4 - 2 z) / 10 <= 0.02:
    // z >= 0.1; raising a neighbour by a costs 1.5 a more than it saves. The
    // changes are 0.01, 0.02, 0.01: the bound's parabola at the sag point.
    {"sag point", {0.4, 0.2, 0, 0.2, 0.4}, {500, 500, {}}, {0.4, 0.2, 0.1, 0.2, 0.4}, 0.1 * 70},
    // A wide sag, K = 1000 (bound 0.01): the line with the change 0.01 at
    // every point through the kept ends (grades -1.5, -0.5, 0.5, 1.5 %) lies
    // above it, and every line within the sag bound lies above that one.
    {"parabola through the ends", {0, -0.3, -0.3, -0.3, 0}, {1000, 1000, {}}, {0, -0.15, -0.2, -0.15, 0},
     (0.15 + 0.1 + 0.15) * 70},
    // K = 1,000,000 (bound 1e-5): the chord, less 0.15, 0.2 and 0.15 mm.
    {"chord", {0, -0.3, -0.3, -0.3, 0}, {1e6, 1e6, {}}, {0, -1.5e-4, -2e-4, -1.5e-4, 0},
     (0.29985 + 0.2998 + 0.29985) * 70},
    // A straight grade of 1 % has no change of grade to bound.
    {"straight grade", {0, 0.1, 0.2, 0.3, 0.4}, {3000, 3000, {}}, {0, 0.1, 0.2, 0.3, 0.4}, 0},
    // The sag point again under a raise limit it does not reach.
    {"sag point, limit above", {0.4, 0.2, 0, 0.2, 0.4}, {500, 500, 0.2}, {0.4, 0.2, 0.1, 0.2, 0.4}, 0.1 * 70},
};

TEST(GradeProgramme, HandSolvedCases) {
  for (const HandCase& c : kCases) {
    SCOPED_TRACE(c.name);
    const GradePoints points = pointsOf(c.y);
    GradeProgramme programme(points);
    const GradeSolution s = solveGrade(programme, c.bounds);
    ASSERT_TRUE(s.feasible);
    ASSERT_EQ(s.z.size(), c.z.size());
    for (std::size_t i = 0; i < c.z.size(); ++i) EXPECT_NEAR(s.z[i], c.z[i], 1e-9) << "point " << i;
    EXPECT_NEAR(s.volume, c.volume, 1e-7);
  }
}

TEST(GradeProgramme, APointWithoutWidthIsRaisedNoMoreThanItMustBe) {
  // No mix is measured on a width of 0, yet the raises stay the least, also
  // when the solve starts from one that raised much more: after K = 1000
  // (the sag point 0.2 m, its neighbours 0.05 m) the sag point's own change
  // of 0.04 over 10 m, K = 250, needs no raise at all.
  GradePoints points = pointsOf({0.4, 0.2, 0, 0.2, 0.4});
  for (GradePoint& p : points) p.width = 0;
  GradeProgramme programme(points);
  ASSERT_TRUE(solveGrade(programme, {1000, 1000, {}}).feasible);
  const GradeSolution s = solveGrade(programme, {250, 250, {}});
  ASSERT_TRUE(s.feasible);
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(s.z[i], points[i].y, 1e-9) << i;
  EXPECT_EQ(s.volume, 0);
}

TEST(GradeProgramme, SharpestPointsOfTheSagSolution) {
  // Changes 0.01, 0.02, 0.01 over L = 10 m: K = 1000, 500, 1000; no crest.
  const GradePoints points = pointsOf({0.4, 0.2, 0, 0.2, 0.4});
  const SharpestPoints s = sharpestPoints(points, {0.4, 0.2, 0.1, 0.2, 0.4});
  EXPECT_NEAR(s.sag, 500, 1e-9);
  EXPECT_TRUE(std::isinf(s.crest));
}

struct Unmet {
  std::string name;
  std::vector<double> y;
  GradeBounds bounds;
  std::size_t point;
};

TEST(GradeProgramme, InfeasibleBoundsNameTheFirstPointThatCannotBeMet) {
  // Kc = 1000 drops the grade by 0.01 a point: the highest line between the
  // kept ends has grades 1.5, 0.5, -0.5, -1.5 %, levels 0, 0.15, 0.2, 0.15, 0.
  const Unmet cases[] = {
      {"a crest above it", {0, 0.1, 0.3, 0.1, 0}, {1000, 1000, {}}, 2},
      {"the first of two above it", {0, 0.16, 0.3, 0.1, 0}, {1000, 1000, {}}, 1},
      // The sag point needs 0.1 m and may take 0.05: with the start kept, the
      // grade cannot turn at it within 0.02 and come back to point 3.
      {"a raise limit", {0.4, 0.2, 0, 0.2, 0.4}, {500, 500, 0.05}, 2},
  };
  for (const Unmet& c : cases) {
    SCOPED_TRACE(c.name);
    const GradePoints points = pointsOf(c.y);
    GradeProgramme programme(points);
    EXPECT_FALSE(solveGrade(programme, c.bounds).feasible);
    EXPECT_EQ(firstUnmetPoint(points, c.bounds).point, c.point);
  }
}

TEST(GradeProgramme, HighestCrestLine) {
  const Levels line = highestCrestLine(pointsOf({0, 0, 0, 0, 0}), 1000);
  const double expected[] = {0, 0.15, 0.2, 0.15, 0};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_NEAR(line[i], expected[i], 1e-12) << i;
}

TEST(SmoothestGrade, ABudgetOfNothingKeepsTheExistingLinesOwnSharpestPoint) {
  // The sag point's change of 0.04 over 10 m is K = 250; any larger K raises it.
  const GradePoints points = pointsOf({0.4, 0.2, 0, 0.2, 0.4});
  const SmoothestGrade s = smoothestGrade(points, 0, {});
  EXPECT_NEAR(s.k, 250, 250 * kRelativeStepK);
  EXPECT_NEAR(s.solution.volume, 0, 1e-9);
}

TEST(SmoothestGrade, TheSagPointsOwnMix) {
  // With a budget of 7 m3 the sag point may rise by 0.1 m; its change is then
  // (0.4 - 0.2) / 10 = 0.02 and its neighbours' 0.01: K = 10 / 0.02 = 500.
  const GradePoints points = pointsOf({0.4, 0.2, 0, 0.2, 0.4});
  const SmoothestGrade s = smoothestGrade(points, 7, {});
  EXPECT_NEAR(s.k, 500, 500 * 2 * kRelativeStepK);
  EXPECT_LE(s.solution.volume, 7 + 1e-9);
}

}  // namespace
