#include "calc/profile_regularization.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calc_files.h"

namespace {

// Readings are singles near 1.6 m (about 1e-7 m of rounding each), so
// thicknesses hold to 1e-3 mm and levels near 100 m to 1e-5 m.
constexpr float kMm = 1e-3f;
constexpr float kLevel = 1e-5f;

GeometryRecord crowned(float left, float right, float slopeLeft, float slopeRight) {
  GeometryRecord g;
  g.carriagewayWidthLeft = left;
  g.carriagewayWidthRight = right;
  g.shoulderWidthLeft = 1.0f;
  g.shoulderWidthRight = 1.0f;
  g.crossSlopeLeft = slopeLeft;
  g.crossSlopeRight = slopeRight;
  return g;
}

LevellingRecord blankLevelling() {
  LevellingRecord l;
  l.profileKey = key(5, 45.67);
  for (float* f : {&l.axisReading, &l.readingLeft375, &l.readingLeft250, &l.readingLeft125, &l.readingRight125,
                   &l.readingRight250, &l.readingRight375})
    *f = blankValue();
  return l;
}

// Existing carriageway -4.00 .. +4.00, wider than the new one (3.00 + 3.00).
LevellingRecord wideExisting() { return wideCrownedLevelling(key(5, 45.67), 100.0f); }

TEST(LocatePoint, FindsTheLastPointNotAfterTheOffset) {
  const std::vector<OffsetPoint> points = {{-4, 0}, {-1, 0}, {0, 0}, {2, 0}};
  struct Case {
    float offset;
    int expected;
  } cases[] = {{-5, 0}, {3, 0}, {2, 4}, {-4, 1}, {-0.5f, 2}, {0, 3}, {1.9f, 3}, {-1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.offset);
    EXPECT_EQ(locatePoint(c.offset, points), c.expected);
  }
  EXPECT_EQ(locatePoint(0, {}), 0);
  EXPECT_EQ(locatePoint(std::nanf(""), points), 0);
}

TEST(ProfileRegularization, CrownedSectionOnAWiderExistingCarriageway) {
  LevellingRecord l = wideExisting();
  RegularizationRecord g;
  computeProfileRegularization(l, crowned(3.0f, 3.0f, -2.0f, -2.0f), g);

  // Usable ends at the new edges, readings interpolated:
  // -3.00 between -3.75 (1.630) and -2.50 (1.600): 1.630 - 0.030 * 0.75 / 1.25 = 1.612;
  // +3.00 between 2.50 (1.610) and 3.75 (1.650): 1.610 + 0.040 * 0.50 / 1.25 = 1.626.
  EXPECT_EQ(l.usableLeftOffset, -3.0f);
  EXPECT_NEAR(l.usableLeftReading, 1.612f, 1e-6f);
  EXPECT_EQ(l.usableRightOffset, 3.0f);
  EXPECT_NEAR(l.usableRightReading, 1.626f, 1e-6f);

  // Design levels from 5.0 at -3.00, rising 2 % to the axis and falling after it:
  // -3: 5.000, -2.5: 5.010, -1.25: 5.035, 0: 5.060, 1.25: 5.035, 2.5: 5.010, 3: 5.000.
  // v = level + reading: 6.612, 6.610, 6.605, 6.620, 6.615, 6.620, 6.626; lowest 6.605
  // at -1.25, so the thicknesses are 7, 5, 0, 15, 10, 15, 21 mm.
  EXPECT_EQ(g.profileKey, l.profileKey);
  EXPECT_EQ(g.usableLeftOffset, -3.0f);
  EXPECT_NEAR(g.thicknessUsableLeft, 7.0f, kMm);
  EXPECT_TRUE(isBlank(g.thicknessLeft375));  // outside the usable part
  EXPECT_NEAR(g.thicknessLeft250, 5.0f, kMm);
  EXPECT_EQ(g.thicknessLeft125, 0.0f);  // the touching point
  EXPECT_NEAR(g.thicknessAxis, 15.0f, kMm);
  EXPECT_NEAR(g.thicknessRight125, 10.0f, kMm);
  EXPECT_NEAR(g.thicknessRight250, 15.0f, kMm);
  EXPECT_TRUE(isBlank(g.thicknessRight375));
  EXPECT_EQ(g.usableRightOffset, 3.0f);
  EXPECT_NEAR(g.thicknessUsableRight, 21.0f, kMm);
  // HI = 101.5: existing 101.5 - 1.56 = 99.94, regularized 99.94 + 0.015.
  EXPECT_NEAR(g.existingAxisLevel, 99.94f, kLevel);
  EXPECT_NEAR(g.regularizedAxisLevel, 99.955f, kLevel);
  // (7+5)*.5 + (5+0)*1.25 + (0+15)*1.25 + (15+10)*1.25 + (10+15)*1.25 + (15+21)*.5
  // = 6 + 6.25 + 18.75 + 31.25 + 31.25 + 18 = 111.5; / 2000 = 0.05575 m2.
  EXPECT_NEAR(g.regularizationArea, 0.05575f, 1e-6f);
}

TEST(ProfileRegularization, SuperelevatedSectionWithTheAxisOffTheExistingCarriageway) {
  // Existing carriageway +0.50 .. +7.00, so no axis reading; the new one is
  // 3.50 + 3.50 wide and falls 3 % from left to right.
  LevellingRecord l = blankLevelling();
  l.referenceLevel = 250.0f;
  l.referenceReading = 0.8f;
  l.leftEdgeOffset = 0.5f;
  l.leftEdgeReading = 1.2f;
  l.rightEdgeOffset = 7.0f;
  l.rightEdgeReading = 1.42f;
  l.readingRight125 = 1.23f;
  l.readingRight250 = 1.27f;
  l.readingRight375 = 1.31f;
  RegularizationRecord g;
  computeProfileRegularization(l, crowned(3.5f, 3.5f, 3.0f, -3.0f), g);

  // -3.50 lies left of every levelled point: the usable end is the existing edge.
  EXPECT_EQ(l.usableLeftOffset, 0.5f);
  EXPECT_EQ(l.usableLeftReading, 1.2f);
  // +3.50 between 2.50 (1.270) and 3.75 (1.310): 1.270 + 0.040 * 1.00 / 1.25 = 1.302.
  EXPECT_EQ(l.usableRightOffset, 3.5f);
  EXPECT_NEAR(l.usableRightReading, 1.302f, 1e-6f);

  // Design from 5.0 at 0.50, falling 3 %: 1.25: 4.9775, 2.5: 4.9400, 3.5: 4.9100.
  // v: 6.2000, 6.2075, 6.2100, 6.2120; lowest at 0.50: t = 0, 7.5, 10, 12 mm.
  EXPECT_EQ(g.usableLeftOffset, 0.5f);
  EXPECT_EQ(g.thicknessUsableLeft, 0.0f);
  for (float f : {g.thicknessLeft375, g.thicknessLeft250, g.thicknessLeft125, g.thicknessAxis, g.thicknessRight375})
    EXPECT_TRUE(isBlank(f));
  EXPECT_NEAR(g.thicknessRight125, 7.5f, kMm);
  EXPECT_NEAR(g.thicknessRight250, 10.0f, kMm);
  EXPECT_EQ(g.usableRightOffset, 3.5f);
  EXPECT_NEAR(g.thicknessUsableRight, 12.0f, kMm);
  EXPECT_TRUE(isBlank(g.existingAxisLevel));
  // HI = 250.8. Left end: 250.8 - 1.2 + 0 = 249.600, carried to the axis
  // 249.600 - 0.5 * (-3) / 100 = 249.615. Right end: 250.8 - 1.302 + 0.012 =
  // 249.510, carried 249.510 + 3.5 * 0.03 = 249.615. Mean 249.615.
  EXPECT_NEAR(g.regularizedAxisLevel, 249.615f, 2e-5f);
  // (0+7.5)*.75 + (7.5+10)*1.25 + (10+12)*1 = 5.625 + 21.875 + 22 = 49.5; / 2000.
  EXPECT_NEAR(g.regularizationArea, 0.02475f, 1e-6f);
}

// A profile levelled in an earlier run is only recomputed from its levelling
// (the form's own case of a flat existing surface).
TEST(ProfileRegularization, AFlatSurfaceUnderACrown) {
  // A flat existing surface (every reading 1.000) under a crown of -2 % either side, 3.50 m wide:
  // the design section rises 2 cm per metre toward the axis, so the thicknesses are
  // 0 at the usable ends (-3.50, +3.50), 20 at +-2.50, 45 at +-1.25 and 70 mm at the axis.
  LevellingRecord l;
  l.profileKey = key(12, 1234);
  l.referenceLevel = 100;
  l.referenceReading = 1.5f;
  l.leftEdgeOffset = -3.5f;
  l.rightEdgeOffset = 3.5f;
  l.leftEdgeReading = l.rightEdgeReading = 1;
  l.readingLeft250 = l.readingLeft125 = l.axisReading = 1;
  l.readingRight125 = l.readingRight250 = 1;
  l.readingLeft375 = l.readingRight375 = blankValue();
  RegularizationRecord g;
  computeProfileRegularization(l, crowned(3.5f, 3.5f, -2.0f, -2.0f), g);
  EXPECT_EQ(g.profileKey, key(12, 1234));
  EXPECT_NEAR(g.thicknessAxis, 70, kMm);
  EXPECT_NEAR(g.thicknessLeft125, 45, kMm);
  EXPECT_NEAR(g.thicknessUsableRight, 0, kMm);
  EXPECT_TRUE(isBlank(g.thicknessLeft375));
  // Existing level at the axis: (100 + 1.5) - 1.
  EXPECT_NEAR(g.existingAxisLevel, 100.5, 1e-4);
}

TEST(ProfileRegularization, ABlankFixedOffsetInsideTakesTheThicknessToItsLeft) {
  LevellingRecord l = wideExisting();
  l.readingLeft250 = blankValue();
  RegularizationRecord g;
  computeProfileRegularization(l, crowned(3.0f, 3.0f, -2.0f, -2.0f), g);
  // The usable left end -3.00 is the section point before -2.50: 7 mm there
  // (the readings lie on one line, so its reading is still 1.612).
  EXPECT_NEAR(g.thicknessLeft250, 7.0f, kMm);
  EXPECT_NEAR(g.thicknessUsableLeft, 7.0f, kMm);
}

TEST(ProfileRegularization, EdgesInsideTheNewCarriagewayAreTheUsableEnds) {
  LevellingRecord l = wideExisting();
  RegularizationRecord g;
  computeProfileRegularization(l, crowned(4.5f, 4.5f, -2.0f, -2.0f), g);
  EXPECT_EQ(l.usableLeftOffset, -4.0f);
  EXPECT_EQ(l.usableLeftReading, 1.64f);
  EXPECT_EQ(l.usableRightOffset, 4.0f);
  EXPECT_EQ(l.usableRightReading, 1.66f);
  EXPECT_FALSE(isBlank(g.thicknessLeft375));  // now inside the usable part
}

bool finite(const RegularizationRecord& g) {
  for (float f : {g.existingAxisLevel, g.regularizedAxisLevel, g.thicknessAxis, g.usableLeftOffset,
                  g.thicknessUsableLeft, g.thicknessLeft375, g.thicknessLeft250, g.thicknessLeft125,
                  g.usableRightOffset, g.thicknessUsableRight, g.thicknessRight125, g.thicknessRight250,
                  g.thicknessRight375, g.regularizationArea})
    if (!std::isfinite(f)) return false;
  return true;
}

TEST(ProfileRegularization, UsableLeftEndOnTheRightmostPointTakesItsReading) {
  // Existing carriageway -7.00 .. -3.00, all of it left of the axis; the new
  // left edge -3.00 falls on the rightmost levelled point, which has no point
  // after it to interpolate with.
  LevellingRecord l = blankLevelling();
  l.referenceLevel = 100.0f;
  l.referenceReading = 1.0f;
  l.leftEdgeOffset = -7.0f;
  l.leftEdgeReading = 1.3f;
  l.rightEdgeOffset = -3.0f;
  l.rightEdgeReading = 1.2f;
  l.readingLeft375 = 1.22f;
  RegularizationRecord g;
  computeProfileRegularization(l, crowned(3.0f, 3.0f, -2.0f, -2.0f), g);
  EXPECT_EQ(l.usableLeftOffset, -3.0f);
  EXPECT_EQ(l.usableLeftReading, 1.2f);
  EXPECT_EQ(l.usableRightOffset, -3.0f);
  EXPECT_TRUE(finite(g));
  EXPECT_EQ(g.thicknessUsableLeft, 0.0f);
  EXPECT_EQ(g.thicknessUsableRight, 0.0f);
  EXPECT_EQ(g.regularizationArea, 0.0f);
  // Both ends at -3.00, 1.2 m below HI 101: 99.8; the section rises 2 % towards
  // the axis, so carried 3 m: -3 * -2 / 100 + 99.8 = 99.86.
  EXPECT_NEAR(g.regularizedAxisLevel, 99.86f, kLevel);
}

TEST(ProfileRegularization, TwoReadingsAtOneOffsetNeverDivideByZero) {
  LevellingRecord l = wideExisting();
  l.leftEdgeOffset = -3.75f;  // the edge and the 3.75 reading at one offset, apart by 1 cm
  l.leftEdgeReading = 1.62f;
  RegularizationRecord g;
  computeProfileRegularization(l, crowned(3.75f, 3.0f, -2.0f, -2.0f), g);
  EXPECT_EQ(l.usableLeftOffset, -3.75f);
  // The edge is taken first and stays first: the reading is that of the
  // later point at -3.75, the one the location lands on.
  EXPECT_EQ(l.usableLeftReading, 1.63f);
  EXPECT_TRUE(finite(g));
}

TEST(RegularizationArea, TrapezoidsBetweenTheUsableEndsAndTheAxis) {
  RegularizationRecord g;
  for (float* f : {&g.thicknessLeft375, &g.thicknessLeft250, &g.thicknessLeft125, &g.thicknessRight125,
                   &g.thicknessRight250, &g.thicknessRight375})
    *f = blankValue();
  g.usableLeftOffset = -3.0f;
  g.thicknessUsableLeft = 10.0f;
  g.thicknessAxis = 20.0f;
  g.usableRightOffset = 2.0f;
  g.thicknessUsableRight = 40.0f;
  // (10 + 20) * 3 / 2000 + (20 + 40) * 2 / 2000 = 0.045 + 0.06.
  EXPECT_NEAR(regularizationArea(g), 0.105f, 1e-7f);
  g.thicknessAxis = blankValue();
  // One trapezoid: (10 + 40) * 5 / 2000.
  EXPECT_NEAR(regularizationArea(g), 0.125f, 1e-7f);
}

}  // namespace
