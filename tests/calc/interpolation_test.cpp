/*
 * Checks linear interpolation between two records in three layers: the formula on single numbers,
 * its use on the six numbers of a geometry record, and the walks that pair sorted targets with
 * change points. The walk tests record each callback in a list, so the order and number of calls
 * are checked as well as their arguments. Interpolated and stepwise walks treat a target lying on
 * a change point differently, and both are pinned here.
 */
#include "calc/interpolation.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "calc_files.h"

namespace {

TEST(InterpolateAt, FollowsTheStraightLine) {
  struct Case {
    float a, b, d, D, expected;
  } cases[] = {
      {2.0f, 4.0f, 5.0f, 10.0f, 3.0f},    // the worked example
      {2.0f, 4.0f, 0.0f, 10.0f, 2.0f},    // d = 0 gives a
      {2.0f, 4.0f, 10.0f, 10.0f, 4.0f},   // d = D gives b
      {2.0f, 4.0f, 15.0f, 10.0f, 5.0f},   // beyond D: extrapolated
      {2.0f, 4.0f, -5.0f, 10.0f, 1.0f},   // before the start
      {7.0f, 7.0f, 3.0f, 10.0f, 7.0f},    // equal ends
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a << " " << c.b << " " << c.d << " " << c.D);
    // Exact equality holds because the inputs and results are small numbers that a single
    // represents exactly, e.g. 2 + (4 - 2) * 15 / 10 = 5.
    EXPECT_EQ(interpolateAt(c.a, c.b, c.d, c.D), c.expected);
  }
}

TEST(InterpolateAt, RoundsOnceToASingle) {
  // (1 - 0) * 1 / 3 + 0 in double is 0.333...; one rounding gives the nearest single.
  EXPECT_EQ(interpolateAt(0.0f, 1.0f, 1.0f, 3.0f), static_cast<float>(1.0 / 3.0));
}

TEST(InterpolateDefined, RefusesAZeroDistance) {
  EXPECT_FALSE(interpolateDefined(1.0f, 2.0f, 0.5f, 0.0f));
  // 1e-45f is stored as the smallest positive single, about 1.4e-45, so D is not zero; 1 / D is
  // about 7e44, past the largest single of 3.4e38. A test for D == 0 alone would let it through.
  EXPECT_FALSE(interpolateDefined(1.0f, 2.0f, 1.0f, 1e-45f));  // the quotient overflows
  EXPECT_EQ(interpolateDefined(2.0f, 4.0f, 5.0f, 10.0f), 3.0f);
}

GeometryRecord geometry(float cwl, float cwr, float swl, float swr, float csl, float csr) {
  GeometryRecord g;
  g.carriagewayWidthLeft = cwl;
  g.carriagewayWidthRight = cwr;
  g.shoulderWidthLeft = swl;
  g.shoulderWidthRight = swr;
  g.crossSlopeLeft = csl;
  g.crossSlopeRight = csr;
  return g;
}

TEST(InterpolateGeometry, FillsTheSixNumbersOnlyForAPositiveDistance) {
  const GeometryRecord from = geometry(3.0f, 3.5f, 1.0f, 2.0f, -2.0f, -2.0f);
  const GeometryRecord to = geometry(4.0f, 3.5f, 1.5f, 1.0f, 2.0f, -6.0f);
  // No expected result is 9, so a number left unwritten shows up.
  GeometryRecord target = geometry(9, 9, 9, 9, 9, 9);
  interpolateGeometry(from, to, 25.0f, 100.0f, target);
  // A quarter of the way: each value + (next - value) / 4.
  EXPECT_EQ(target.carriagewayWidthLeft, 3.25f);
  EXPECT_EQ(target.carriagewayWidthRight, 3.5f);
  EXPECT_EQ(target.shoulderWidthLeft, 1.125f);
  EXPECT_EQ(target.shoulderWidthRight, 1.75f);
  EXPECT_EQ(target.crossSlopeLeft, -1.0f);
  EXPECT_EQ(target.crossSlopeRight, -3.0f);

  for (float D : {0.0f, -10.0f}) {
    SCOPED_TRACE(D);
    // Six different values, so a number written to the wrong place would not pass for an untouched
    // one.
    GeometryRecord kept = geometry(9, 8, 7, 6, 5, 4);
    interpolateGeometry(from, to, 0.0f, D, kept);
    EXPECT_EQ(kept.carriagewayWidthLeft, 9);
    EXPECT_EQ(kept.crossSlopeRight, 4);
  }
}

using Call = std::tuple<int, int, int, float, float>;

TEST(DistributeInterpolated, PairsEveryTargetWithTheIntervalEndingAtOrAfterIt) {
  const KmLengthTable oneKilometre;
  const IndexArray changes = indexOf({key(0, 0), key(0, 100), key(0, 200)});
  const IndexArray targets = indexOf({key(0, 0), key(0, 50), key(0, 100), key(0, 150), key(0, 200)});
  std::vector<Call> calls;
  // t, b and c are positions counted from 0 in the two indexes, not record numbers, which indexOf
  // counts from 1.
  distributeInterpolated(oneKilometre, changes, targets,
                         [&](int t, int b, int c, float d, float D) { calls.emplace_back(t, b, c, d, D); });
  // A target on a change point takes the pair that ends there (d = D).
  const std::vector<Call> expected = {{0, 0, 1, 0, 100}, {1, 0, 1, 50, 100}, {2, 0, 1, 100, 100},
                                      {3, 1, 2, 50, 100}, {4, 1, 2, 100, 100}};
  EXPECT_EQ(calls, expected);
}

TEST(DistributeInterpolated, HandsOnAZeroDistanceBetweenChangePoints) {
  // Kilometre 12 is 1000.00 m long: 12+1000.00 and 13+000.00 are one point of the road.
  KmLengthTable table{12, {{12, 1000.0}, {13, 100.0}}};
  const IndexArray changes = indexOf({key(12, 900), key(12, 1000), key(13, 0), key(13, 100)});
  const IndexArray targets = indexOf({key(12, 950), key(12, 1000.5), key(13, 50)});
  std::vector<Call> calls;
  distributeInterpolated(table, changes, targets,
                         [&](int t, int b, int c, float d, float D) { calls.emplace_back(t, b, c, d, D); });
  // 12+1000.50 sorts between 12+1000.00 and 13+000.00, so it gets their pair with d = 0.5 and D =
  // 0. The callback is still called and has to cope with the zero itself, as interpolateGeometry
  // does by leaving its target alone.
  const std::vector<Call> expected = {{0, 0, 1, 50, 100}, {1, 1, 2, 0.5f, 0}, {2, 2, 3, 50, 100}};
  EXPECT_EQ(calls, expected);
}

TEST(DistributeStepwise, GivesEachTargetTheDesignInForce) {
  const IndexArray changes = indexOf({key(0, 0), key(0, 100), key(0, 200)});
  const IndexArray targets = indexOf({key(0, 0), key(0, 50), key(0, 100), key(0, 150), key(0, 200)});
  std::vector<std::pair<int, int>> calls;
  distributeStepwise(changes, targets, [&](int t, int c) { calls.emplace_back(t, c); });
  // 0+100 takes its own change point; 0+200, at the last change, is left to the caller.
  const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {2, 1}, {3, 1}};
  // At 0+100 the new change point already applies, whereas the interpolated walk still gives that
  // target the interval ending there.
  EXPECT_EQ(calls, expected);
}

// A single change point bounds no interval, so even the target lying on it gets no call.
TEST(Distribute, OneChangeRecordRunsNoAction) {
  const IndexArray one = indexOf({key(0, 0)});
  const IndexArray targets = indexOf({key(0, 0), key(0, 50)});
  int actions = 0;
  distributeInterpolated({}, one, targets, [&](int, int, int, float, float) { ++actions; });
  distributeStepwise(one, targets, [&](int, int) { ++actions; });
  EXPECT_EQ(actions, 0);
}

}  // namespace
