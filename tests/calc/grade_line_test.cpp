#include "calc/grade_line.h"

#include <gtest/gtest.h>

#include "calc_files.h"

namespace {

using Six = std::array<float, 6>;

const KmLengthTable kOneKilometre;

// Points every 20 m from 0+000 unless other metres are given.
GradeWindow window(Six y, Six g, Six s, float z0, std::array<double, 6> metres = {0, 20, 40, 60, 80, 100}) {
  GradeWindow w;
  w.table = &kOneKilometre;
  for (int i = 0; i < 6; ++i) {
    LongitudinalRecord& r = w.points[i];
    r.profileKey = key(0, metres[i]);
    r.axisLevelBefore = y[i];
    r.axisSlope = g[i];
    r.slopeDifference = s[i];
  }
  w.points[0].finalAxisLevel = z0;
  return w;
}

// Levels near 100 m are singles good to 4e-6 m; a result built from a few of
// them holds to 2e-5 m, the crest check's repeated steps to 5e-5 m.
constexpr double kLevel = 2e-5;

TEST(ConcavityFactor, ReadsTheSignsOfTheFirstFourSlopeDifferences) {
  struct Case {
    const char* name;
    Six s;
    float expected;
  } cases[] = {
      {"crest", {-0.002f, -0.002f, -0.001f, -0.003f, 0, 0}, 0.0f},
      {"sag throughout", {0.002f, 0.003f, 0.001f, 0.004f, 0, 0}, 3.0f},
      {"sag from W1", {-0.001f, 0.002f, 0.002f, 0.002f, 0, 0}, 2.0f},
      {"sag to W2", {0.002f, 0.002f, 0.002f, -0.001f, 0, 0}, 1.5f},
      {"mixed", {-0.005f, 0.01f, -0.005f, 0, 0, 0}, 1.0f},
      // Single-precision noise on a straight grade is neither sign.
      {"straight, noise above 0", {3e-6f, 2e-6f, 4e-6f, 1e-6f, 0, 0}, 1.0f},
      {"straight, noise below 0", {-3e-6f, -2e-6f, -4e-6f, -1e-6f, 0, 0}, 1.0f},
      {"changes of 0.005 % are straight", {5e-5f, 5e-5f, 5e-5f, 5e-5f, 0, 0}, 1.0f},
      {"changes of 0.02 % are a sag", {2e-4f, 2e-4f, 2e-4f, 2e-4f, 0, 0}, 3.0f},
      {"changes of -0.02 % are a crest", {-2e-4f, -2e-4f, -2e-4f, -2e-4f, 0, 0}, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(concavityFactor(window({}, {}, c.s, 0)), c.expected);
  }
}

// A straight 1 % grade in singles: 100.0, 100.2, ... 101.0.
GradeWindow straightGrade(Six s, float z0) {
  return window({100.0f, 100.2f, 100.4f, 100.6f, 100.8f, 101.0f}, {0.01f, 0.01f, 0.01f, 0.01f, 0.01f, 0.01f}, s, z0);
}

TEST(GradeStep, AimsPastPointTwoUnlessTheGradeBreaksDownThere) {
  // t = (lo - y2) / 20 - g2. Single sag at W1: chord at W3 100.6, t = 0.01 - 0.015
  // = -0.005: aim at W2 from 100.0: 100.0 + 0.4 * 20 / 40 = 100.2.
  const GradeWindow sag = window({100.0f, 100.1f, 100.4f, 100.6f, 100.8f, 101.0f},
                                 {0.01f, 0.005f, 0.015f, 0.01f, 0.01f, 0.01f}, {}, 100.0f);
  EXPECT_NEAR(*gradeStep(sag, 0, 100.0), 100.2, kLevel);
  // Convex line: chord at W3 100.13 over y3 100.12, t = 0.003 - 0.002 > 0: aim at
  // the higher, 100.13, at W3: 100.0 + 0.13 * 20 / 60.
  const GradeWindow convex = window({100.0f, 100.02f, 100.06f, 100.12f, 100.20f, 100.30f},
                                    {0, 0.001f, 0.002f, 0.003f, 0.004f, 0.005f}, {}, 100.0f);
  EXPECT_NEAR(*gradeStep(convex, 0, 100.0), 100.0 + 0.13 / 3, kLevel);
}

TEST(GradeStep, RoundingNoiseInTheGradeDoesNotChooseTheAim) {
  // On the straight grade in singles t comes out near -1.5e-7: a straight grade.
  // From 100.1 the aim at W3 gives 100.1 + 0.5 * 20 / 60; the aim at W2 would give
  // 100.1 + 0.3 / 2, 17 mm lower.
  EXPECT_NEAR(*gradeStep(straightGrade({}, 100.0f), 0, 100.1), 100.1 + 0.5 / 3, kLevel);
}

TEST(WindowOperations, MeanSlopeDifferenceAndSmoothedLevel) {
  const GradeWindow crest = window({100.0f, 100.1f, 100.18f, 100.24f, 100.28f, 100.30f}, {},
                                   {-0.001f, -0.002f, -0.003f, -0.004f, -0.001f, 0}, 100.0f);
  // (-0.001 - 0.002 - 0.003 - 0.004) * 20 / 80.
  EXPECT_NEAR(*meanSlopeDifference(crest, 0), -0.0025, 1e-9);
  // (100.18 * 20 + (100.0 * 20 + 0.001 * 400)) / 40: the polyline's own level.
  EXPECT_NEAR(*smoothedLevel(crest, 0, 100.18, 100.0, -0.001), 100.1, kLevel);
}

TEST(WindowFinalLevel, StraightGradeRaisesNothing) {
  RaiseRun run{0.1, 2, 0.05};
  const GradeWindow w = straightGrade({}, 100.0f);
  // e = 0, z1 = y1 - 0.001 - 0.4 * 0.05 < y1: not raised, the run ends.
  EXPECT_EQ(windowFinalLevel(w, run), 100.2f);
  EXPECT_EQ(run.count, 0);
  EXPECT_EQ(run.mean, 0);
}

TEST(WindowFinalLevel, SingleSagPointIsLiftedToTheGradeLessTheAllowances) {
  const GradeWindow w = window({100.0f, 100.1f, 100.4f, 100.6f, 100.8f, 101.0f},
                               {0.01f, 0.005f, 0.015f, 0.01f, 0.01f, 0.01f}, {-0.005f, 0.01f, -0.005f, 0, 0, 0},
                               100.0f);
  RaiseRun fresh;
  // Grade step 100.2, e = 0.1, factor 1: 100.2 - 0.001.
  EXPECT_NEAR(windowFinalLevel(w, fresh), 100.199, kLevel);
  EXPECT_EQ(fresh.count, 1);
  EXPECT_NEAR(fresh.mean, 0.099, kLevel);

  RaiseRun running{0.05, 1, 0.05};
  // 100.2 - (0.4 * 0.05 + 0.001) = 100.179; the run: (0.05 + 0.079) / 2.
  EXPECT_NEAR(windowFinalLevel(w, running), 100.179, kLevel);
  EXPECT_EQ(running.count, 2);
  EXPECT_NEAR(running.mean, 0.0645, kLevel);
}

TEST(WindowFinalLevel, LongSagFillsAThirdOfTheDepth) {
  const GradeWindow w = window({100.0f, 100.02f, 100.06f, 100.12f, 100.20f, 100.30f},
                               {0, 0.001f, 0.002f, 0.003f, 0.004f, 0.005f},
                               {0.001f, 0.001f, 0.001f, 0.001f, 0.001f, 0.001f}, 100.0f);
  RaiseRun run;
  // Grade step 100.043333, e = 0.023333, factor 3: 100.02 + e / 3 - 0.001.
  EXPECT_NEAR(windowFinalLevel(w, run), 100.02 + 0.07 / 9 - 0.001, kLevel);
}

TEST(WindowFinalLevel, CrestIsSmoothedAndChecked) {
  const Six y = {100.0f, 100.1f, 100.18f, 100.24f, 100.28f, 100.30f};
  const Six g = {0.006f, 0.005f, 0.004f, 0.003f, 0.002f, 0.001f};
  const Six s = {-0.001f, -0.001f, -0.001f, -0.001f, -0.001f, -0.001f};
  // W0 raised to 100.02. m0 = m1 = -0.001. u = (100.18*20 + 100.02*20 + 0.4) / 40
  // = 100.11; v = (100.24*20 + 100.11*20 + 0.4) / 40 = 100.185; u = (100.185*20 +
  // 100.02*20 + 0.4) / 40 = 100.1125. Check: t = 0.0015 - 0.003 < 0, the grade
  // step (100.1125 + 100.24) / 2 = 100.17625 is under y2: no excess.
  RaiseRun run;
  EXPECT_NEAR(windowFinalLevel(window(y, g, s, 100.02f), run), 100.1125, kLevel);
  EXPECT_NEAR(run.mean, 0.0125, kLevel);

  // W0 raised to 100.10: u = 100.15, v = 100.205, u = 100.1625. The grade step
  // (u + 100.24) / 2 passes y2 by u / 2 - 50.06 = 0.02125; u is lowered by the
  // excess each time: 100.14125, 100.130625, 100.1253125, 100.12265625,
  // 100.121328125, whose excess 0.00066 is within 1 mm.
  RaiseRun second;
  const float z1 = windowFinalLevel(window(y, g, s, 100.10f), second);
  EXPECT_NEAR(z1, 100.121328125, 5e-5);
  EXPECT_GE(z1, y[1]);
}

TEST(WindowFinalLevel, NoisyStraightGradeIsNotTakenForACrest) {
  // Every slope difference a few millionths below 0 and W0 raised 5 cm: read as
  // a straight grade (factor 1), the grade step aims at W3:
  // 100.05 + (100.6 - 100.05) * 20 / 60 = 100.233333, less 0.001.
  RaiseRun run;
  const GradeWindow w = straightGrade({-3e-6f, -2e-6f, -4e-6f, -1e-6f, -2e-6f, 0}, 100.05f);
  EXPECT_NEAR(windowFinalLevel(w, run), 100.232333, kLevel);
}

TEST(WindowFinalLevel, PointsAtOneRoadDistanceRaiseNothing) {
  RaiseRun run{0.1, 2, 0.05};
  const GradeWindow w = window({100.0f, 100.1f, 100.4f, 100.6f, 100.8f, 101.0f},
                               {0.01f, 0.005f, 0.015f, 0.01f, 0.01f, 0.01f}, {-0.005f, 0.01f, -0.005f, 0, 0, 0},
                               100.0f, {0, 20, 40, 40, 80, 100});
  EXPECT_EQ(windowFinalLevel(w, run), 100.1f);
  EXPECT_EQ(run.count, 0);
}

}  // namespace
