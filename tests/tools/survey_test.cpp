// capavial-csv survey on a small survey worked by hand.
#include <gtest/gtest.h>

#include "csv_fixture.h"

namespace {

// Geometry computed (3.00 + 3.00 m at -2 %); 13+020 levelled before.
struct Survey : testing::Test, LevelledStretch {
  TempDir scratch;

  Survey() : LevelledStretch({{1, 100.0f}}) {}

  ToolRun survey(const std::string& csv) {
    scratch.write("POINTS.csv", csv);
    return runCsv("survey " + wd.dir.path + " " + scratch.path + "/POINTS.csv", scratch);
  }
};

// 12+980: points coded BI and BD, one beyond each; 13+020: the axis off the
// carriageway; axis points 12+995 and 13+010 on either side of milestone 13,
// the second read at the left edge; 13+040 alone in its interval.
const char* kSurvey =
    "station,offset,level,code\n"
    "12+980,-5.00,101.000,\n"
    "12+980,-4.00,100.360,BI\n"
    "12+980,-2.00,100.400,\n"
    "12+980,0.00,100.440,\n"
    "12+980,2.00,100.416,\n"
    "12+980,4.00,100.376,bd\n"
    "12+980,5.00,101.500,\n"
    "12+995,-1.00,100.500,\n"
    "12+995,1.00,100.540,\n"
    "13+010,0.80,100.700,BI\n"
    "13+010,3.00,100.650,\n"
    "13+020,2.00,100.770,\n"
    "13+020,0.50,100.800,\n"
    "13+020,7.00,100.670,\n"
    "13+020,4.00,100.730,\n"
    "13+040,0,99.999,\n";

TEST_F(Survey, ReadingsWorkedByHand) {
  const ToolRun r = survey(kSurvey);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "profiles levelled: 2 (1 new, 1 replaced)\n"
            "axis points: 3 (3 new, 0 replaced)\n"
            "intervals short of two axis points: 1\n"
            "  13+020.00 - 13+060.00: 1 axis point\n");
  const auto levellings = wd.readAll<LevellingRecord>("LEVELING.DAT");
  const auto regularizations = wd.readAll<RegularizationRecord>("REGTRANS.DAT");
  ASSERT_EQ(levellings.size(), 2u);
  ASSERT_EQ(regularizations.size(), 2u);
  EXPECT_EQ(levellings[0].profileKey, key(13, 20));  // replaced at its own record
  EXPECT_EQ(levellings[1].profileKey, key(12, 980));
  EXPECT_EQ(regularizations[0].profileKey, key(13, 20));
  EXPECT_EQ(regularizations[1].profileKey, key(12, 980));

  // 12+980: the points beyond BI and BD are ignored, so the highest level is
  // 100.440 and the reference 101 (101.500 would have made it 102). Readings
  // 101 - level: -4: 0.640, -2: 0.600, 0: 0.560, 2: 0.584, 4: 0.624.
  const LevellingRecord& a = levellings[1];
  EXPECT_EQ(a.referenceLevel, 101.0f);
  EXPECT_EQ(a.referenceReading, 0.0f);
  EXPECT_EQ(a.leftEdgeOffset, -4.0f);
  EXPECT_EQ(a.leftEdgeReading, 0.64f);
  EXPECT_EQ(a.rightEdgeOffset, 4.0f);
  EXPECT_EQ(a.rightEdgeReading, 0.624f);
  // -3.75: 0.640 - 0.040 x 0.25 / 2; -2.50: 0.640 - 0.040 x 1.5 / 2;
  // -1.25: 0.600 - 0.040 x 0.75 / 2; the axis on a point;
  // 1.25: 0.560 + 0.024 x 1.25 / 2; 2.50: 0.584 + 0.040 x 0.5 / 2; 3.75: 0.584 + 0.040 x 1.75 / 2.
  EXPECT_EQ(a.readingLeft375, 0.635f);
  EXPECT_EQ(a.readingLeft250, 0.61f);
  EXPECT_EQ(a.readingLeft125, 0.585f);
  EXPECT_EQ(a.axisReading, 0.56f);
  EXPECT_EQ(a.readingRight125, 0.575f);
  EXPECT_EQ(a.readingRight250, 0.594f);
  EXPECT_EQ(a.readingRight375, 0.619f);
  // The levelling step's usable ends at the new carriageway's edges: at -3.00
  // between -3.75 (0.635) and -2.50 (0.610), 0.635 - 0.025 x 0.75 / 1.25;
  // at 3.00 between 2.50 (0.594) and 3.75 (0.619), 0.594 + 0.025 x 0.5 / 1.25.
  EXPECT_EQ(a.usableLeftOffset, -3.0f);
  EXPECT_NEAR(a.usableLeftReading, 0.620f, 1e-6f);
  EXPECT_NEAR(a.usableRightReading, 0.604f, 1e-6f);
  // Existing axis level 101 + 0 - 0.560.
  EXPECT_NEAR(regularizations[1].existingAxisLevel, 100.44f, 1e-5f);

  // 13+020: edges 0.50 and 7.00, the axis off the carriageway; reference 101,
  // readings 0.200, 0.230, 0.270, 0.330 at 0.5, 2, 4, 7.
  const LevellingRecord& b = levellings[0];
  EXPECT_EQ(b.leftEdgeOffset, 0.5f);
  EXPECT_EQ(b.leftEdgeReading, 0.2f);
  EXPECT_EQ(b.rightEdgeOffset, 7.0f);
  EXPECT_EQ(b.rightEdgeReading, 0.33f);
  for (float v : {b.axisReading, b.readingLeft375, b.readingLeft250, b.readingLeft125}) EXPECT_TRUE(isBlank(v));
  // 1.25: 0.200 + 0.030 x 0.75 / 1.5; 2.50: 0.230 + 0.040 x 0.5 / 2; 3.75: 0.230 + 0.040 x 1.75 / 2.
  EXPECT_EQ(b.readingRight125, 0.215f);
  EXPECT_EQ(b.readingRight250, 0.24f);
  EXPECT_EQ(b.readingRight375, 0.265f);
  EXPECT_TRUE(isBlank(regularizations[0].existingAxisLevel));

  const auto points = wd.readAll<AxisLevelRecord>("INTERLEV.DAT");
  ASSERT_EQ(points.size(), 3u);
  // 12+995: reference 101, 0.500 at -1 and 0.460 at 1, so 0.480 at the axis.
  EXPECT_EQ(points[0].profileKey, key(12, 995));
  EXPECT_EQ(points[0].referenceLevel, 101.0f);
  EXPECT_EQ(points[0].axisReading, 0.48f);
  // 13+010, past the milestone: the axis is not within 0.80 .. 3.00, so the
  // point coded BI is read, 101 - 100.700 = 0.300, held as -(0.300 + 1).
  EXPECT_EQ(points[1].profileKey, key(13, 10));
  EXPECT_TRUE(readAtLeftEdge(points[1]));
  EXPECT_NEAR(leftEdgeReading(points[1]), 0.3, 1e-6);
  EXPECT_EQ(points[1].axisReading, storedLeftEdgeReading(0.3f));
  EXPECT_EQ(points[1].leftEdgeOffset, 0.8f);
  // 13+040: one point on the axis, reference 100, reading 0.001.
  EXPECT_EQ(points[2].referenceLevel, 100.0f);
  EXPECT_EQ(points[2].axisReading, 0.001f);
}

TEST_F(Survey, SpanishHeadersAndADecimalComma) {
  const ToolRun r = survey(
      "PK;Desplazamiento;Cota;Codigo;punto\n"
      "13+060;-3,5;101,2;;1\n"
      "13+060;3,6;101,1;;2\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto levellings = wd.readAll<LevellingRecord>("LEVELING.DAT");
  ASSERT_EQ(levellings.size(), 2u);
  // Reference 102: readings 0.800 at -3.50 and 0.900 at 3.60; -3.75 and 3.75 off it.
  EXPECT_EQ(levellings[1].referenceLevel, 102.0f);
  EXPECT_EQ(levellings[1].leftEdgeReading, 0.8f);
  EXPECT_TRUE(isBlank(levellings[1].readingLeft375));
  // The axis: 0.800 + 0.100 x 3.5 / 7.1 = 0.84929..., typed to the millimetre.
  EXPECT_EQ(levellings[1].axisReading, 0.849f);
  EXPECT_FALSE(wd.dir.exists("INTERLEV.DAT"));
}

TEST_F(Survey, RefusedWithTheirLines) {
  const struct {
    const char* name;
    std::string csv, expected;
  } cases[] = {
      {"a station outside the stretch", "station,offset,level\n12+900,0,100\n",
       "POINTS.csv:2: station: \"12+900.00\" lies outside the stretch 12+980.00 - 13+060.00\n"},
      {"a profile with one point", "station,offset,level\n13+060,0,100\n",
       "POINTS.csv:2: station: profile 13+060.00 has 1 point; its levelling needs two at least\n"},
      {"an axis station without a point", "pk,desplazamiento,cota\n13+040,,\n",
       "POINTS.csv:2: pk: axis station 13+040.00 has no point\n"},
      {"a third axis station in one interval",
       "station,offset,level\n12+990,0,100\n13+000,0,100\n13+010,0,100\n",
       "POINTS.csv:4: station: \"13+010.00\" would be a third axis point between 12+980.00 and 13+020.00\n"},
      {"a missing column", "station,level\n13+060,100\n",
       "POINTS.csv:1: offset: missing column (or desplazamiento)\n"},
      {"a level that is no number", "station,offset,level\n13+060,0,1OO\n13+060,1,100\n",
       "POINTS.csv:2: level: \"1OO\" is not a number\n"},
      {"a level without its offset", "station,offset,level\n13+060,,100\n",
       "POINTS.csv:2: offset: may not be blank\n"},
      {"two left edges", "station,offset,level,code\n13+060,-3,100,BI\n13+060,-2,100,BI\n13+060,3,100,\n",
       "POINTS.csv:3: code: a second point coded BI in 13+060.00 (the first is on line 2)\n"},
      {"edges crossed", "station,offset,level,code\n13+060,3,100,BI\n13+060,-3,100,BD\n",
       "POINTS.csv:3: code: the left edge (BI) lies right of the right edge (BD)\n"},
      {"a reading past the staff", "station,offset,level\n13+060,-3,100.5\n13+060,3,90\n",
       "POINTS.csv:3: level: the staff reading 11 m under the reference level 101 m does not fit its field (0 to "
       "9.999)\n"},
      {"two levels at one offset", "station,offset,level\n13+060,-3,100\n13+060,-3,100.1\n13+060,3,100\n",
       "POINTS.csv:2: offset: 13+060.00 has two points at -3 m with different levels\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    scratch.write("POINTS.csv", c.csv);
    const auto before = filesIn(wd.dir.path);
    // Run from the scratch folder: the messages name the file as given.
    const ToolRun r = runCsv("survey " + wd.dir.path + " POINTS.csv", scratch, scratch.path);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.expected);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(filesIn(wd.dir.path), before);
  }
}

}  // namespace
