#include "calc/intermediate.h"

#include <gtest/gtest.h>

#include "calc_files.h"

namespace {

// Levels near 100 m are singles good to about 4e-6 m, so a thickness made
// from a level difference holds to 0.01 mm, and one carried twice through a
// crossing (scaled by 2) to 0.05 mm.
constexpr float kLevel = 1e-5f;
constexpr float kMm = 0.01f;
constexpr float kCarriedMm = 0.05f;

// P and N on the two sides of the points: D = 20 m.
struct Fixture : testing::Test {
  RegularizationRecord p, n;
  AxisLevelRecord a;
  GeometryRecord geo;
  IntermediateRegularizationRecord r;

  Fixture() {
    p.usableLeftOffset = -3.0f;
    p.usableRightOffset = 3.0f;
    p.regularizedAxisLevel = 100.0f;
    p.thicknessUsableLeft = 10.0f;
    p.thicknessUsableRight = 20.0f;
    p.thicknessAxis = 5.0f;
    n = p;
    n.regularizedAxisLevel = 100.2f;
    n.thicknessUsableLeft = 30.0f;
    n.thicknessUsableRight = 40.0f;
    n.thicknessAxis = 15.0f;
    a.referenceLevel = 99.0f;
    a.referenceReading = 1.5f;
    a.axisReading = 0.6f;  // existing axis level (1.5 - 0.6) + 99 = 99.9
    a.leftEdgeOffset = 0.0f;
    geo.crossSlopeLeft = -2.0f;
    geo.crossSlopeRight = -2.0f;
    r.thicknessUsableLeft = 777.0f;  // what the working record held before
    r.thicknessUsableRight = 888.0f;
  }
  void compute(float d) { computeIntermediateRegularization(r, {p, n, a, geo}, d, 20.0f); }
};

TEST_F(Fixture, OrdinaryPointInterpolatesAndMeasuresItsAxis) {
  compute(5.0f);
  // A quarter of the way: offsets -3 and 3, level 100 + 0.2 / 4 = 100.05.
  EXPECT_EQ(r.usableLeftOffset, -3.0f);
  EXPECT_EQ(r.usableRightOffset, 3.0f);
  EXPECT_NEAR(r.regularizedAxisLevel, 100.05f, kLevel);
  EXPECT_NEAR(r.existingAxisLevel, 99.9f, kLevel);
  EXPECT_NEAR(r.thicknessAxis, 150.0f, kMm);         // (100.05 - 99.9) * 1000
  EXPECT_NEAR(r.thicknessUsableLeft, 15.0f, 1e-5f);  // 10 + 20 / 4
  EXPECT_NEAR(r.thicknessUsableRight, 25.0f, 1e-5f);
}

TEST_F(Fixture, HigherExistingAxisLiftsTheSurfaceToIt) {
  a.axisReading = 0.3f;  // existing (1.5 - 0.3) + 99 = 100.2, above 100.05
  compute(5.0f);
  EXPECT_EQ(r.regularizedAxisLevel, r.existingAxisLevel);
  EXPECT_NEAR(r.existingAxisLevel, 100.2f, kLevel);
  EXPECT_EQ(r.thicknessAxis, 0.0f);  // exactly: the stored existing level is the one compared
}

TEST_F(Fixture, AReadingOfZeroIsAtTheAxis) {
  a.axisReading = 0.0f;  // existing 1.5 + 99 = 100.5
  compute(5.0f);
  EXPECT_NEAR(r.existingAxisLevel, 100.5f, kLevel);
  EXPECT_EQ(r.regularizedAxisLevel, r.existingAxisLevel);
  EXPECT_EQ(r.thicknessAxis, 0.0f);
}

TEST_F(Fixture, LeftEdgeReadingBlanksTheAxisAndMayLiftTheSurface) {
  a.axisReading = -1.5f;  // a left-edge reading of 0.5: edge level (1.5 - 0.5) + 99 = 100.0
  a.leftEdgeOffset = -2.0f;
  compute(5.0f);
  // The surface at the edge: 100.05 + 2 * (-2) / 100 = 100.01, above the edge: no lift.
  EXPECT_TRUE(isBlank(r.existingAxisLevel));
  EXPECT_TRUE(isBlank(r.thicknessAxis));
  EXPECT_NEAR(r.regularizedAxisLevel, 100.05f, kLevel);
  EXPECT_NEAR(r.thicknessUsableLeft, 15.0f, 1e-5f);
  EXPECT_NEAR(r.thicknessUsableRight, 25.0f, 1e-5f);

  a.referenceLevel = 99.1f;  // edge 100.1: lifted by 100.1 - 100.01 to 100.14
  compute(5.0f);
  EXPECT_NEAR(r.regularizedAxisLevel, 100.14f, kLevel);
}

TEST_F(Fixture, LeftEndCrossingTheAxisTowardsTheLeft) {
  p.usableLeftOffset = 0.5f;
  n.usableLeftOffset = -0.5f;  // crossing at (0.5 / 1.0) * 20 = 10 m
  compute(15.0f);
  // Level 100 + 0.2 * 0.75 = 100.15, tA = 250. From N: t* = 15 + (250 - 15) * 10 / 5
  // = 485 at the crossing; the point: 30 + (485 - 30) * 5 / 10 = 257.5.
  EXPECT_NEAR(r.thicknessAxis, 250.0f, kMm);
  EXPECT_NEAR(r.thicknessUsableLeft, 257.5f, kCarriedMm);
  EXPECT_NEAR(r.thicknessUsableRight, 35.0f, 1e-5f);  // the right end is ordinary

  r.thicknessUsableLeft = 777.0f;
  compute(5.0f);  // before the crossing the end is still right of the axis: not computed
  EXPECT_EQ(r.thicknessUsableLeft, 777.0f);

  n.thicknessAxis = blankValue();
  compute(15.0f);  // no axis thickness at N: ordinary interpolation, 10 + 20 * 0.75
  EXPECT_NEAR(r.thicknessUsableLeft, 25.0f, 1e-5f);
}

TEST_F(Fixture, LeftEndCrossingTheAxisTowardsTheRight) {
  p.usableLeftOffset = -0.5f;
  n.usableLeftOffset = 0.5f;  // crossing at 10 m
  compute(5.0f);
  // tA = 150. From P: t* = 5 + (150 - 5) * 10 / 5 = 295; the point 10 + 285 * 5 / 10 = 152.5.
  EXPECT_NEAR(r.thicknessUsableLeft, 152.5f, kCarriedMm);
}

TEST_F(Fixture, RightEndCrossingIsTheMirrorImage) {
  p.usableRightOffset = -0.5f;
  n.usableRightOffset = 0.5f;  // crossing at 10 m
  compute(15.0f);
  // tA = 250. From N: t* = 485 at the crossing; 40 + (485 - 40) * 5 / 10 = 262.5.
  EXPECT_NEAR(r.thicknessUsableRight, 262.5f, kCarriedMm);
  r.thicknessUsableRight = 888.0f;
  compute(5.0f);
  EXPECT_EQ(r.thicknessUsableRight, 888.0f);
}

TEST_F(Fixture, BothEndsOnTheAxisTakeTheAxisThickness) {
  p.usableLeftOffset = n.usableLeftOffset = 0.0f;
  compute(5.0f);
  EXPECT_EQ(r.thicknessUsableLeft, r.thicknessAxis);
}

TEST_F(Fixture, ZeroDistancesLeaveTheFieldsAsTheyWere) {
  const IntermediateRegularizationRecord before = r;
  computeIntermediateRegularization(r, {p, n, a, geo}, 0.0f, 0.0f);  // P and N at one road distance
  EXPECT_EQ(r.regularizedAxisLevel, before.regularizedAxisLevel);
  EXPECT_EQ(r.usableLeftOffset, before.usableLeftOffset);
  EXPECT_EQ(r.thicknessUsableLeft, 777.0f);

  p.usableLeftOffset = -0.5f;
  n.usableLeftOffset = 0.5f;
  compute(0.0f);  // at P's distance: the construction from P would divide by d = 0
  EXPECT_EQ(r.thicknessUsableLeft, 777.0f);
  p.usableLeftOffset = 0.5f;
  n.usableLeftOffset = -0.5f;
  compute(20.0f);  // at N's distance: from N it would divide by D - d = 0
  EXPECT_EQ(r.thicknessUsableLeft, 777.0f);
}

}  // namespace
