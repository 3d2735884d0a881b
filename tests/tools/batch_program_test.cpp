// capavial-batch run on a small stretch whose files the test writes.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <functional>
#include <map>
#include <sstream>

#include "batch_files.h"

namespace {

// Writes a three-profile stretch to a temporary directory, runs the capavial-batch binary on it
// through bash, and checks the exit status, both output streams and the files left behind. Tests
// change the record vectors inherited from BatchFiles first, because run() writes the five entry
// files from those vectors before it starts the program. Accepted runs are checked against figures
// worked out by hand or against a plain run of the same stretch. Refused runs must exit with
// status 2 and give their reason on standard error.
constexpr const char* kUsageStart = "usage: capavial-batch DIR [--km-lengths ";

// Each TEST_F gets a new fixture, so edits to the record vectors and files left by a run do not
// reach the next test.
struct BatchStretch : testing::Test, BatchFiles {};

TEST_F(BatchStretch, RunsTheWholeChainAndPrintsTheMeasurements) {
  const BatchRun r = run(standardArguments() + " --partial 12+980 13+020");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto v = values(r.out);
  // Seven measurements of the whole stretch and the same seven for the partial range.
  ASSERT_EQ(v.size(), 14u) << r.out;
  // Usable width 6 m over 80 m; layers 50 and 40 mm: 480 * 0.05 and 480 * 0.04.
  EXPECT_EQ(v.at("surface"), 480.0);
  EXPECT_NEAR(v.at("wearing_volume"), 24.0, 1e-9);
  EXPECT_NEAR(v.at("intermediate_volume"), 19.2, 1e-9);
  EXPECT_EQ(v.at("base1_volume"), 0.0);
  EXPECT_EQ(v.at("base2_volume"), 0.0);
  EXPECT_NEAR(v.at("total_volume"), 43.2, 1e-9);
  // The grade is straight, so nothing is raised beyond rounding (under 0.01 mm,
  // 0.002 m3 here): 0.05575 m2 over 80 m.
  EXPECT_NEAR(v.at("regularization_volume"), 4.46, 0.003);
  // The partial range is the first 40 of the 80 m, so each figure is half of the whole: 6 m * 40 m
  // = 240 m2, 240 * 0.05 = 12 m3 of wearing course, 240 * 0.09 = 21.6 m3 in total.
  EXPECT_EQ(v.at("partial_surface"), 240.0);
  EXPECT_NEAR(v.at("partial_wearing_volume"), 12.0, 1e-9);
  EXPECT_NEAR(v.at("partial_total_volume"), 21.6, 1e-9);
  EXPECT_NEAR(v.at("partial_regularization_volume"), 2.23, 0.002);
  // Full double precision.
  EXPECT_NE(r.out.find("surface 480\n"), std::string::npos);

  // The files as the guided run leaves them.
  EXPECT_FALSE(wd.dir.exists("STRUCTAL.DAT"));
  // One longitudinal record for each of the three profiles and four axis points; the two INTER
  // files below hold the axis points alone.
  EXPECT_EQ(wd.dir.read("LONREGUL.DAT").size(), 7u * 51);
  EXPECT_EQ(wd.dir.read("INTERREG.DAT").size(), 4u * 39);
  EXPECT_EQ(wd.dir.read("INTERPLA.DAT").size(), 4u * 35);
  const auto platform = wd.readAll<GeometryRecord>("PLATFORM.DAT");
  // The profiles were written with nothing but their keys, so this slope can only have come from
  // the change points in PERALTES.DAT.
  for (const GeometryRecord& g : platform) EXPECT_EQ(g.crossSlopeLeft, -2.0f);
  const auto kept = wd.readAll<LevellingRecord>("LEVELING.DAT");
  ASSERT_EQ(kept.size(), 3u);  // the levelling of 13+000, not a profile, dropped
  // 12+980 was written third; the run leaves the levellings in key order.
  EXPECT_EQ(kept[0].profileKey, key(12, 980));
  EXPECT_EQ(kept[0].usableLeftOffset, -3.0f);
  const auto regularizations = wd.readAll<RegularizationRecord>("REGTRANS.DAT");
  ASSERT_EQ(regularizations.size(), 3u);
  EXPECT_EQ(regularizations[1].profileKey, key(13, 20));
  // 15 mm under the regularized axis level 100.355 of this profile.
  EXPECT_NEAR(regularizations[1].existingAxisLevel, 100.34f, 1e-5f);
  const auto points = wd.readAll<IntermediateRegularizationRecord>("INTERREG.DAT");
  // In millimetres. At 12+990 the reading gives 100 + 1.5 - 1.46 = 100.04, which is 15 mm under
  // the line at 100.055.
  for (const auto& p : points) EXPECT_NEAR(p.thicknessAxis, 15.0f, 0.02f);
}

TEST_F(BatchStretch, SlopesAreTypedPercentagesStoredAsRatios) {
  // Also covers the looser ways of typing: a decimal comma in 0,65, a key padded with blanks as
  // the files store it, and 13+20 without its leading zero.
  const BatchRun r =
      run(wd.dir.path + " --km-lengths 12=1000 --entry-slope -1.50 --exit-slope 0,65 --partial \" 12+ 980.00\" 13+20");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(values(r.out).size(), 14u) << r.out;
  const auto l = wd.readAll<LongitudinalRecord>("LONREGUL.DAT");
  // The profiles fill the first three records and the axis points follow, so l[2] is 13+060 and
  // not 13+005, the third point along the road.
  ASSERT_EQ(l.size(), 7u);
  // -1.50 % is -0.015, the grade arriving at the first profile (record 1).
  EXPECT_EQ(l[0].axisSlope, -0.015f);
  // At the last profile (record 3) the change of grade is the exit slope
  // 0.0065 less the 1 % grade of the line.
  EXPECT_NEAR(l[2].slopeDifference, 0.0065f - 0.01f, 1e-5f);
}

TEST(BatchProgram, RefusesWhereTheGuidedRunWouldAsk) {
  struct Case {
    const char* name;
    // Edits the records before they are written. The vectors are not in key order: pop_back takes
    // away the levelling of 13+020, or the axis point 13+045, which leaves 13+030 alone between
    // its two profiles.
    std::function<void(BatchFiles&)> change;
    std::string arguments;
    // Text the message must contain: the file, option or kilometre at fault.
    const char* named;
  } cases[] = {
      {"kilometre length", [](BatchFiles&) {}, " --entry-slope 1 --exit-slope 1", "kilometre 12"},
      // 12+980 to 13+020 over a kilometre 12 of 900 m: 900 - 980 + 20 = -60 m.
      {"short kilometre", [](BatchFiles&) {}, " --km-lengths 12=900 --entry-slope 1 --exit-slope 1",
       "kilometre 12 is too short"},
      {"geometry end", [](BatchFiles& s) { s.changes.pop_back(); s.changes.erase(s.changes.begin()); },
       "", "PERALTES.DAT"},
      {"structural origin", [](BatchFiles& s) { s.designs.erase(s.designs.begin()); }, "", "THICKNES.DAT"},
      {"levelling", [](BatchFiles& s) { s.levellings.pop_back(); }, "", "LEVELING.DAT"},
      {"one axis point", [](BatchFiles& s) { s.axisPoints.pop_back(); }, "", "INTERLEV.DAT"},
      {"axis point on a profile", [](BatchFiles& s) { s.axisPoints[0].profileKey = key(12, 980); }, "",
       "INTERLEV.DAT"},
      {"two profiles", [](BatchFiles& s) { s.profiles.pop_back(); }, "", "PLATFORM.DAT"},
      {"partial point", [](BatchFiles&) {}, " --partial 12+990 13+020", "--partial"},
      {"partial order", [](BatchFiles&) {}, " --partial 13+020 12+980", "--partial"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BatchFiles s;
    c.change(s);
    // These two cases bring all their options themselves, since standardArguments() already gives
    // kilometre 12 a length of 1000.00. The others add to the standard arguments, or leave them as
    // they are when their own are empty.
    const bool ownLengths = std::string(c.name) == "kilometre length" || std::string(c.name) == "short kilometre";
    const std::string arguments = ownLengths
                                      ? s.wd.dir.path + c.arguments
                                      : s.standardArguments() + c.arguments;
    const BatchRun r = s.run(arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    // One newline means that the refusal is a single line.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(s.wd.dir.exists("LONREGUL.DAT"));  // nothing computed
  }
}

TEST_F(BatchStretch, BadArgumentsGetTheUsageLine) {
  const std::string dir = wd.dir.path;
  // In order: nothing at all, no directory, no exit slope, an unknown option, a repeated option,
  // and a partial range with one end.
  const std::vector<std::string> bad = {"",
                                        "--entry-slope 1 --exit-slope 1",
                                        dir + " --entry-slope 1",
                                        dir + " --entry-slope 1 --exit-slope 1 --x",
                                        dir + " --entry-slope 1 --entry-slope 2 --exit-slope 1",
                                        dir + " --entry-slope 1 --exit-slope 1 --partial 12+980"};
  for (const std::string& arguments : bad) {
    SCOPED_TRACE(arguments);
    const BatchRun r = run(arguments);
    EXPECT_EQ(r.status, 2);
    // Holds only if the message begins with kUsageStart, since the rest is taken from the message
    // itself; on failure the whole line is shown. A message shorter than the prefix makes substr
    // throw, which fails the test too.
    EXPECT_EQ(r.err, std::string(kUsageStart) + r.err.substr(std::strlen(kUsageStart)));
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

TEST_F(BatchStretch, HelpIsTheUsageOnStandardOutput) {
  const BatchRun r = run("--help");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // rfind from position 0 can match only at the very start, so this is a prefix test.
  EXPECT_EQ(r.out.rfind(kUsageStart, 0), 0u) << r.out;
  EXPECT_NE(r.out.find("decimal comma"), std::string::npos) << r.out;
  // These arguments alone would run the chain; with --help the output is the same usage and
  // LONREGUL.DAT is not written.
  EXPECT_EQ(run(standardArguments() + " --help").out, r.out);  // whatever else is given
  EXPECT_FALSE(wd.dir.exists("LONREGUL.DAT"));
}

// A value the field rules refuse is named with its option, and a byte that is
// not printable is written escaped.
TEST_F(BatchStretch, ARefusedValueNamesTheOptionAndTheValue) {
  const std::string dir = wd.dir.path;
  // The arguments pass through bash, which turns $'\x1b' into the raw byte, while the expected
  // message holds the escape as text. Escaping goes byte by byte: ñ is two bytes in UTF-8 and
  // comes out as \xc3\xb1.
  const struct {
    std::string arguments;
    std::string message;
  } cases[] = {
      {dir + " --entry-slope +1 --exit-slope 1", "--entry-slope: the value \"+1\" is refused"},
      {dir + " --entry-slope 1 --exit-slope abc", "--exit-slope: the value \"abc\" is refused"},
      {dir + " --km-lengths 12=12345 --entry-slope 1 --exit-slope 1",
       "--km-lengths: the value \"12=12345\" is refused"},
      // The comma separates the items: a decimal comma leaves an item "50".
      {dir + " --km-lengths 12=1000,50 --entry-slope 1 --exit-slope 1", "--km-lengths: the value \"50\" is refused"},
      {dir + " --km-lengths 12=1000,12=999 --entry-slope 1 --exit-slope 1",
       "--km-lengths: the value \"12=999\" is refused"},
      {dir + " --entry-slope 1 --exit-slope 1 --partial 12+980 13x020", "--partial: the value \"13x020\" is refused"},
      {dir + " --entry-slope 1 --exit-slope $'\\x1b[2J\\a'", "--exit-slope: the value \"\\x1b[2J\\x07\" is refused"},
      {dir + " --entry-slope 1 --exit-slope 'ñ'", "--exit-slope: the value \"\\xc3\\xb1\" is refused"},
      {"$'/no/such\\x01dir' --entry-slope 1 --exit-slope 1", "no working directory \"/no/such\\x01dir\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments);
    const BatchRun r = run(c.arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "capavial-batch: " + c.message + "\n");
    EXPECT_FALSE(wd.dir.exists("LONREGUL.DAT"));
  }
}

TEST_F(BatchStretch, AKeyOfGarbageBytesIsWrittenEscaped) {
  // A hex escape runs on for as long as hex digits follow, so the characters after \x1b and \xff
  // must not be hex digits; here they are [ and +.
  axisPoints[0].profileKey = makeKey("\x1b[2J\a\xff+ 990");  // 11 bytes
  const BatchRun r = run(standardArguments());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "capavial-batch: INTERLEV.DAT: the key \"\\x1b[2J\\x07\\xff+ 990\" is not a profile key\n");
}

// The entry steps drop the change points that lie outside the stretch
// (keepStretchRecords); the batch run does the same instead of refusing.
TEST_F(BatchStretch, ChangePointsOutsideTheStretchAreDropped) {
  const BatchRun plain = run(standardArguments());
  ASSERT_EQ(plain.status, 0) << plain.err;
  GeometryRecord before = geometry(key(12, 900));
  // A width of 9 m here, and the 500 mm layer below, would change the surface or the volumes if
  // the run used them, so output equal to the plain run shows that they were left out.
  before.carriagewayWidthLeft = 9.0f;
  changes.push_back(before);
  // Beyond the last profile, 13+060, as 12+900 is before the first; both ends of the stretch are
  // tried.
  changes.insert(changes.begin(), geometry(key(13, 100)));
  ThicknessRecord thick = design(key(12, 950));
  thick.thicknessWearing = 500;
  designs.push_back(thick);
  const BatchRun r = run(standardArguments());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, plain.out);
  const auto keptChanges = wd.readAll<GeometryRecord>("PERALTES.DAT");
  ASSERT_EQ(keptChanges.size(), 2u);  // rewritten in key order
  EXPECT_EQ(keptChanges[0].profileKey, key(12, 980));
  EXPECT_EQ(keptChanges[1].profileKey, key(13, 60));
  const auto keptDesigns = wd.readAll<ThicknessRecord>("THICKNES.DAT");
  ASSERT_EQ(keptDesigns.size(), 2u);
  EXPECT_EQ(keptDesigns[0].profileKey, key(12, 980));
}

TEST_F(BatchStretch, ARefusedRunDropsNothing) {
  // This point would be dropped by a run that goes through, but the missing levelling of 13+020
  // stops this one.
  changes.push_back(geometry(key(12, 900)));
  levellings.pop_back();
  const BatchRun r = run(standardArguments());
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("LEVELING.DAT"), std::string::npos) << r.err;
  // The two usual change points and 12+900: the refusal comes before PERALTES.DAT is rewritten.
  EXPECT_EQ(wd.readAll<GeometryRecord>("PERALTES.DAT").size(), 3u);
}

}  // namespace
