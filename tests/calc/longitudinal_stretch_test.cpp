// Three profiles (N = 7 points, every 20 m) through the preparation, the grade
// line, the recalculated thicknesses, the final slopes and the measurements.
#include <gtest/gtest.h>

#include "calc/grade_line.h"
#include "calc/longitudinal_preparation.h"
#include "calc/measurements.h"
#include "calc/recalculation.h"
#include "calc_files.h"

namespace {

// Levels near 100 m are singles good to 4e-6 m: levels hold to 2e-5 m, raises
// to 0.02 mm, slopes over 20 m to 2e-6.
constexpr float kLevel = 2e-5f;
constexpr float kRaise = 0.02f;
constexpr float kSlope = 2e-6f;

// Road order: P1 0+000, I1 0+020, I2 0+040, P2 0+060, I3 0+080, I4 0+100, P3 0+120.
// Regularized axis levels 100.00, 100.20, 100.30, 100.59, 100.78, 100.96, 101.20;
// with the 50 mm wearing course the levels before regularization are
// y = 100.05, 100.25, 100.35, 100.64, 100.83, 101.01, 101.25: a 1 % grade with a
// sag at I2 and the last stretch below the line.
RegularizationRecord profile(double metres, float level, float rightOffset) {
  RegularizationRecord g;
  g.profileKey = key(0, metres);
  g.existingAxisLevel = level - 0.02f;
  g.regularizedAxisLevel = level;
  g.thicknessAxis = 20;
  g.usableLeftOffset = -3.0f;
  g.thicknessUsableLeft = 10;
  g.thicknessLeft375 = blankValue();
  g.thicknessLeft250 = 12;
  g.thicknessLeft125 = 15;
  g.usableRightOffset = rightOffset;
  g.thicknessUsableRight = 30;
  g.thicknessRight125 = 25;
  g.thicknessRight250 = 28;
  g.thicknessRight375 = blankValue();
  // (10+12)*.5 + (12+15)*1.25 + (15+20)*1.25 + (20+25)*1.25 + (25+28)*1.25 = 211,
  // plus (28+30)*(right - 2.5): 3.5 gives 211 + 58 = 269 -> 0.1345; 4.0 gives 211 + 87 = 298 -> 0.149.
  g.regularizationArea = rightOffset == 3.5f ? 0.1345f : 0.149f;
  return g;
}

IntermediateRegularizationRecord point(double metres, float level, bool leftEdgeReading = false) {
  IntermediateRegularizationRecord r;
  r.profileKey = key(0, metres);
  r.existingAxisLevel = leftEdgeReading ? blankValue() : level - 0.02f;
  r.regularizedAxisLevel = level;
  r.thicknessAxis = leftEdgeReading ? blankValue() : 20.0f;
  r.usableLeftOffset = -3.0f;
  r.thicknessUsableLeft = 10;
  r.usableRightOffset = 3.5f;
  r.thicknessUsableRight = 30;
  return r;
}

struct Stretch : testing::Test {
  WorkingDirectory wd;
  KmLengthTable table;  // one kilometre
  LongitudinalFiles files;
  const SlopeEnds slopes{0.01f, 0.01f};  // +1.00 % at the entry and at the exit

  Stretch() {
    std::vector<ThicknessRecord> structural;
    for (double metres : {0, 60, 120, 20, 40, 80, 100}) {  // profiles first, then the points
      ThicknessRecord t;
      t.profileKey = key(0, metres);
      t.thicknessWearing = 50;
      structural.push_back(t);
    }
    wd.writeAll("STRUCTAL.DAT", structural);
    wd.writeAll<RegularizationRecord>(
        "REGTRANS.DAT", {profile(0, 100.0f, 3.5f), profile(60, 100.59f, 4.0f), profile(120, 101.2f, 3.5f)});
    wd.writeAll<IntermediateRegularizationRecord>(
        "INTERREG.DAT", {point(20, 100.2f), point(40, 100.3f), point(80, 100.78f, true), point(100, 100.96f)});
  }
  ~Stretch() override { closeLongitudinalFiles(files); }

  void prepare() {
    buildLongitudinalRecords(StepScope().files(), files);
    computeSlopes(files.longitudinal, files.longitudinalIndex, table, &LongitudinalRecord::axisLevelBefore, slopes,
                  true);
  }
  void regularize() {
    prepare();
    regularizeGradeLine(files.longitudinal, files.longitudinalIndex, table);
    recalculateRaisedPoints(files);
    computeSlopes(files.longitudinal, files.longitudinalIndex, table, &LongitudinalRecord::finalAxisLevel, slopes,
                  false);
  }
  // A file as the stage leaves it on disk: its files are written out when
  // they are closed.
  template <class Record>
  std::vector<Record> written(const std::string& name) {
    closeLongitudinalFiles(files);
    return wd.readAll<Record>(name);
  }
  // LONREGUL records in road order.
  std::vector<LongitudinalRecord> roadOrder() {
    const auto records = written<LongitudinalRecord>("LONREGUL.DAT");
    const int order[] = {0, 3, 4, 1, 5, 6, 2};
    std::vector<LongitudinalRecord> out;
    for (int r : order) out.push_back(records.at(static_cast<std::size_t>(r)));
    return out;
  }
};

TEST_F(Stretch, PreparationBuildsOneRecordPerPointAndTheSlopesOfTheRawLine) {
  prepare();
  EXPECT_FALSE(wd.dir.exists("STRUCTAL.DAT"));
  const auto records = written<LongitudinalRecord>("LONREGUL.DAT");
  ASSERT_EQ(records.size(), 7u);
  const double keys[] = {0, 60, 120, 20, 40, 80, 100};
  for (std::size_t r = 0; r < 7; ++r) EXPECT_EQ(records[r].profileKey, key(0, keys[r])) << r + 1;

  const auto l = roadOrder();
  const float y[] = {100.05f, 100.25f, 100.35f, 100.64f, 100.83f, 101.01f, 101.25f};
  const float width[] = {6.5f, 6.5f, 6.5f, 7.0f, 6.5f, 6.5f, 6.5f};
  // Grades (y[i] - y[i-1]) / 20 arriving at each point, the entry slope at the first:
  const float grade[] = {0.01f, 0.01f, 0.005f, 0.0145f, 0.0095f, 0.009f, 0.012f};
  // Their changes, the exit slope 0.01 less the last grade at the end:
  const float change[] = {0.0f, -0.005f, 0.0095f, -0.005f, -0.0005f, 0.003f, -0.002f};
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(l[i].usableWidth, width[i]);
    EXPECT_NEAR(l[i].axisLevelBefore, y[i], kLevel);
    EXPECT_NEAR(l[i].axisSlope, grade[i], kSlope);
    EXPECT_NEAR(l[i].slopeDifference, change[i], kSlope);
    EXPECT_EQ(l[i].thicknessWearing, 50.0f);
    EXPECT_EQ(l[i].thicknessBase2, 0.0f);
  }
  EXPECT_TRUE(isBlank(l[4].existingAxisLevel));  // copied blank from I3
  EXPECT_NEAR(l[3].existingAxisLevel, 100.57f, kLevel);
  EXPECT_EQ(l[0].finalAxisLevel, l[0].axisLevelBefore);  // the ends are never raised
  EXPECT_EQ(l[6].finalAxisLevel, l[6].axisLevelBefore);
}

TEST_F(Stretch, GradeLineLiftsTheSagAndTheLowEnd) {
  regularize();
  const auto l = roadOrder();
  // Window 1 (W1 = I1): grade step from 100.05 aims at the higher of the chord
  // 100.59 and 100.64 at P2: 100.05 + 0.59 / 3 = 100.2467, below y 100.25: not raised.
  // Window 2 (W1 = I2): t = 0.00925 - 0.0145 < 0, aim at P2 from 100.25:
  // 100.25 + 0.39 / 2 = 100.445, e = 0.095, less 0.001: 100.444.
  // The last three on the line from I2 100.444 to P3 101.25 (0.2015 per 20 m):
  // P2 100.6455, I3 100.847, I4 101.0485, each above its own level.
  const float z[] = {100.05f, 100.25f, 100.444f, 100.6455f, 100.847f, 101.0485f, 101.25f};
  // Final grades: 0.01, 0.01, 0.194 / 20, then 0.2015 / 20; changes from them and
  // the exit slope 0.01.
  const float grade[] = {0.01f, 0.01f, 0.0097f, 0.010075f, 0.010075f, 0.010075f, 0.010075f};
  const float change[] = {0.0f, -0.0003f, 0.000375f, 0.0f, 0.0f, 0.0f, -0.000075f};
  for (std::size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(l[i].finalAxisLevel, z[i], kLevel);
    EXPECT_GE(l[i].finalAxisLevel, l[i].axisLevelBefore);
    EXPECT_NEAR(l[i].axisSlope, grade[i], kSlope);
    EXPECT_NEAR(l[i].slopeDifference, change[i], kSlope);
  }
  EXPECT_EQ(l[1].finalAxisLevel, l[1].axisLevelBefore);  // exactly: not raised
}

TEST_F(Stretch, RaisesAreAddedToTheThicknessesOfTheRaisedPointsOnly) {
  regularize();
  const auto profiles = written<RegularizationRecord>("REGTRANS.DAT");
  const auto points = wd.readAll<IntermediateRegularizationRecord>("INTERREG.DAT");
  // P2 raised 100.6455 - 100.64 = 5.5 mm; P1 and P3 untouched.
  const RegularizationRecord& p2 = profiles[1];
  EXPECT_NEAR(p2.thicknessAxis, 25.5f, kRaise);
  EXPECT_NEAR(p2.thicknessUsableLeft, 15.5f, kRaise);
  EXPECT_NEAR(p2.thicknessLeft250, 17.5f, kRaise);
  EXPECT_NEAR(p2.thicknessRight250, 33.5f, kRaise);
  EXPECT_NEAR(p2.thicknessUsableRight, 35.5f, kRaise);
  EXPECT_TRUE(isBlank(p2.thicknessLeft375));
  EXPECT_TRUE(isBlank(p2.thicknessRight375));
  // (15.5+17.5)*.5 + (17.5+20.5)*1.25 + (20.5+25.5)*1.25 + (25.5+30.5)*1.25 +
  // (30.5+33.5)*1.25 + (33.5+35.5)*1.5 = 375 -> 0.1875, that is 0.149 + 5.5 * 7 / 1000.
  EXPECT_NEAR(p2.regularizationArea, 0.1875f, 1e-4f);
  EXPECT_EQ(p2.regularizedAxisLevel, 100.59f);  // levels are not changed
  EXPECT_EQ(profiles[0].thicknessAxis, 20.0f);
  EXPECT_EQ(profiles[0].regularizationArea, 0.1345f);
  EXPECT_EQ(profiles[2].thicknessUsableRight, 30.0f);

  EXPECT_EQ(points[0].thicknessAxis, 20.0f);  // I1 not raised
  EXPECT_NEAR(points[1].thicknessAxis, 114.0f, kRaise);  // I2 raised 94 mm
  EXPECT_NEAR(points[1].thicknessUsableLeft, 104.0f, kRaise);
  EXPECT_TRUE(isBlank(points[2].thicknessAxis));  // I3 raised 17 mm, its blank axis stays blank
  EXPECT_NEAR(points[2].thicknessUsableLeft, 27.0f, kRaise);
  EXPECT_NEAR(points[2].thicknessUsableRight, 47.0f, kRaise);
  EXPECT_NEAR(points[3].thicknessUsableRight, 68.5f, kRaise);  // I4 raised 38.5 mm
}

TEST_F(Stretch, ProfilesNotRaisedKeepTheirRecordsAsTheyWere) {
  // P1's stored area is not the one its thicknesses give (0.1345): only a
  // recomputation would change it. P2, raised, gets its area recomputed.
  RegularizationRecord p1 = profile(0, 100.0f, 3.5f);
  p1.regularizationArea = 0.5f;
  wd.writeAll<RegularizationRecord>("REGTRANS.DAT",
                                    {p1, profile(60, 100.59f, 4.0f), profile(120, 101.2f, 3.5f)});
  regularize();
  const auto profiles = written<RegularizationRecord>("REGTRANS.DAT");
  EXPECT_EQ(profiles[0].regularizationArea, 0.5f);
  EXPECT_NEAR(profiles[1].regularizationArea, 0.1875f, 1e-4f);
}

TEST(Measure, EmptyFilesMeasureNothing) {
  LongitudinalFiles files;  // no record in any index
  const Measurements m = measure(files, {}, wholeStretch(files));
  EXPECT_EQ(m.surface, 0.0);
  EXPECT_EQ(m.total, 0.0);
  EXPECT_EQ(m.regularization, 0.0);
}

TEST_F(Stretch, MeasurementsOfTheWholeStretchAndBetweenTwoProfiles) {
  regularize();
  // Widths 6.5 except 7.0 at P2; every interval 20 m:
  // (6.5 * 4 + 6.75 * 2) * 20 = 790 m2; wearing 50 mm over it: 39.5 m3.
  const Measurements whole = measure(files, table, wholeStretch(files));
  EXPECT_EQ(whole.surface, 790.0);
  EXPECT_EQ(whole.wearing, 39.5);
  EXPECT_EQ(whole.intermediate, 0.0);
  EXPECT_EQ(whole.base1, 0.0);
  EXPECT_EQ(whole.base2, 0.0);
  EXPECT_EQ(whole.total, 39.5);
  // Areas 0.1345, 0.1875, 0.1345 over 60 m each: 0.161 * 60 * 2 = 19.32 m3
  // (the raised area is good to 1e-4 m2, so the volume to 0.01 m3).
  EXPECT_NEAR(whole.regularization, 19.32, 0.01);

  const Measurements partial = measure(files, table, betweenProfiles(1, 2));
  EXPECT_EQ(partial.surface, 395.0);  // three intervals: (6.5 + 6.5 + 6.75) * 20
  EXPECT_EQ(partial.wearing, 19.75);
  EXPECT_NEAR(partial.regularization, 9.66, 0.005);  // one interval

  const Measurements none = measure(files, table, betweenProfiles(2, 2));
  EXPECT_EQ(none.surface, 0.0);
  EXPECT_EQ(none.total, 0.0);
  EXPECT_EQ(none.regularization, 0.0);

  EXPECT_EQ(profilePosition(key(0, 60), files.regularizationIndex), 2);
  EXPECT_EQ(profilePosition(key(0, 40), files.regularizationIndex), 0);  // a point, not a profile

  const MeasurementPictures pictures = measurementPictures(whole);
  EXPECT_EQ(pictures.volume, "###.###_ m3");      // " 39"
  EXPECT_EQ(pictures.surface, "####.####_ m2");   // " 790"
  EXPECT_EQ(pictures.regularization, "###.###_ m3");
}

TEST_F(Stretch, MeasuredByProfileInOneWalk) {
  regularize();
  const std::vector<Measurements> running = measureByProfile(files, table, wholeStretch(files));
  ASSERT_EQ(running.size(), 3u);
  EXPECT_EQ(running[0].surface, 0.0);
  EXPECT_EQ(running[0].regularization, 0.0);
  EXPECT_EQ(running[1].surface, 395.0);
  EXPECT_EQ(running[2].surface, 790.0);
  // Each is the partial measurement from the first profile, to the last bit.
  for (std::int32_t p = 1; p <= 3; ++p) {
    SCOPED_TRACE(p);
    const Measurements partial = measure(files, table, betweenProfiles(1, p));
    const Measurements& m = running[static_cast<std::size_t>(p - 1)];
    for (double Measurements::*q : {&Measurements::surface, &Measurements::wearing, &Measurements::intermediate,
                                    &Measurements::base1, &Measurements::base2, &Measurements::total,
                                    &Measurements::regularization})
      EXPECT_EQ(m.*q, partial.*q);
  }
  EXPECT_TRUE(measureByProfile(files, table, betweenProfiles(3, 2)).empty());
}

TEST(MeasurementPicture, OneHashPerCharacterOfTheSignedIntegerPart) {
  struct Case {
    double value;
    const char* tail;
    const char* expected;
  } cases[] = {
      {1234.5678, ".###_ m3", "#####.###_ m3"},     // " 1234"
      {0.0, ".###_ m3", "##.###_ m3"},              // " 0"
      {12345.6, ".####_ m2", "######.####_ m2"},    // " 12345"
      {0.99, ".###_ m3", "##.###_ m3"},             // " 0"
      {-0.5, ".###_ m3", "##.###_ m3"},             // floor -1: "-1"
      {-12.3, ".###_ m3", "###.###_ m3"},           // floor -13: "-13"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(measurementPicture(c.value, c.tail), c.expected);
  }
}

TEST(ComputeSlopes, PointsAtOneRoadDistanceKeepTheirSlope) {
  WorkingDirectory wd;
  // Kilometre 0 is 100.00 m long: 0+100.00 and 1+000.00 are one point of the road.
  const KmLengthTable table{0, {{0, 100.0}, {1, 50.0}}};
  std::vector<LongitudinalRecord> records(3);
  const ProfileKey keys[] = {key(0, 50), key(0, 100), key(1, 0)};
  const float levels[] = {100.0f, 100.5f, 100.7f};
  for (std::size_t i = 0; i < 3; ++i) {
    records[i].profileKey = keys[i];
    records[i].axisLevelBefore = levels[i];
    records[i].axisSlope = 0.25f;  // what the record held
  }
  wd.writeAll("LONREGUL.DAT", records);
  DataFile file;
  openDataFile(file, "LONREGUL.DAT", LongitudinalRecord::length);
  IndexArray index;
  loadIndex(file, index);
  computeSlopes(file, index, table, &LongitudinalRecord::axisLevelBefore, {0.02f, -0.01f}, true);
  closeDataFile(file);
  const auto out = wd.readAll<LongitudinalRecord>("LONREGUL.DAT");
  EXPECT_EQ(out[0].axisSlope, 0.02f);
  EXPECT_EQ(out[1].axisSlope, 0.01f);   // 0.5 / 50
  EXPECT_EQ(out[2].axisSlope, 0.25f);   // no grade over 0 m: kept
  EXPECT_NEAR(out[1].slopeDifference, 0.24f, 1e-7f);
  EXPECT_NEAR(out[2].slopeDifference, -0.26f, 1e-7f);  // exit - kept slope
  EXPECT_EQ(out[2].finalAxisLevel, 100.7f);
}

}  // namespace
