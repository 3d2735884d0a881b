// Passes of the guided run through the data-gathering steps, typed on the
// scripted console: flags, screens and the files left.

#include <cmath>

#include "store/file_names.h"
#include "app/guided_fixture.h"

namespace {

const std::string kIndexTitle = "INDICE  DE  LOS  PERFILES  TRANVERSALES";
const std::string kKmTitle = "INTRODUCCION  DE  LA  LONGITUD  REAL  DE  LOS  KILOMETROS";
const std::string kGeometryChangesTitle = "CAMBIOS  EN  LA  GEOMETRIA  DE  LOS  PERFILES";
const std::string kProfileGeometryTitle = "CALCULO DE LA GEOMETRIA DE CADA PERFIL TRANSVERSAL";
const std::string kLevellingTitle = "NIVELACION  EN  LOS  PERFILES  TRANSVERSALES";
const std::string kAxisTitle = "NIVELACION  DEL  EJE  ENTRE  PERFILES  TRANSVERSALES";
const std::string kThicknessTitle = "CAMBIOS  DEL  DIMENSIONAMIENTO  ESTRUCTURAL";
const std::vector<std::string> kTitles = {kIndexTitle,     kKmTitle,   kGeometryChangesTitle, kProfileGeometryTitle,
                                          kLevellingTitle, kAxisTitle, kThicknessTitle};

struct GuidedEntry : GuidedTest {
  // The four profiles 12+980, 13+020, 13+060 and 13+100, and kilometre 12
  // of 1002.50 m.
  void typeIndex(bool complete = true) {
    typist.anyKey();
    for (auto [km, m] : {std::pair{"12", "980"}, {"13", "20"}, {"13", "60"}, {"13", "100"}}) {
      typist.ins();
      typist.key(km, m);
    }
    typist.leaveBrowser();
    complete ? typist.yes() : typist.no();
  }
  void typeKilometres() {
    typist.line("1002.5");
    typist.yes();
  }
  // A crown of -2 % both sides at the origin turning into a superelevation
  // of -2 % / +3 % at the end; carriageway 3.50 m and shoulders 1.00 m.
  void typeGeometryChanges(bool complete = true) {
    typist.anyKey();
    typist.ins();
    typist.key("12", "980");
    typist.geometry({"3.5", "3.5", "1", "1", "-2", "-2"});
    typist.ins();
    typist.key("13", "100");
    typist.geometry({"3.5", "3.5", "1", "1", "-2", "3"});
    typist.leaveBrowser();
    complete ? typist.yes() : typist.no();
  }
  // Existing edges 3.60 m either side; the readings at -3.75 and +3.75 lie
  // off the carriageway and are not asked. Axis reading 1.55 under a
  // reference of 100.000 read at 1.500.
  void typeProfileLevelling(std::string_view axis = "1.55") {
    typist.levelling({"100", "1.5", "-3.6", "1.62", "3.6", "1.63", "1.6", "1.58", axis, "1.57", "1.59"});
  }
  void typeLevellings() {
    typist.anyKey();
    for (int i = 0; i < 4; ++i) typeProfileLevelling();
    typist.no();  // no check of the file in the browser
  }
  void typeAxisLevellings() {
    typist.anyKey();
    for (auto [km, m] : {std::pair{"13", "0"}, {"13", "10"}, {"13", "30"}, {"13", "50"}, {"13", "70"}, {"13", "90"}})
      typist.axisPoint(km, m, {"100", "1.5", "1.56"});
  }
  void typeThicknessChanges(bool complete = true) {
    typist.anyKey();
    typist.ins();
    typist.key("12", "980");
    typist.thickness({"40", "60", "80", ""});
    typist.ins();
    typist.key("13", "100");
    typist.thickness({"40", "60", "", ""});
    typist.leaveBrowser();
    complete ? typist.yes() : typist.no();
  }
  // Steps 11 to 14, once everything is gathered: level slopes, no check of
  // earlier data, no partial measurement.
  void typeCalculationSteps() {
    StretchTyping level;
    level.entrySlope = level.exitSlope = "0";
    ::typeCalculationSteps(typist, level);
  }
  void typeFirstRun() {
    typeIndex();
    typeKilometres();
    typeGeometryChanges();
    typeLevellings();
    typeAxisLevellings();
    typeThicknessChanges();
    typeCalculationSteps();
  }
};

TEST_F(GuidedEntry, AFirstRunGathersTheWholeStretch) {
  typeFirstRun();
  guidedExecution(ui, *state);
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(titlesSeen(kTitles), kTitles);
  for (ActivityFlag f : {indexComplete, kmLengthsDone, geometryChangesComplete, profileGeometryDone,
                         profileLevellingDone, axisLevellingDone, thicknessChangesComplete, runComplete})
    EXPECT_TRUE(flag(f)) << f;

  ASSERT_EQ(state->profileIndex.size(), 4u);
  EXPECT_EQ(state->stretchBounds.low, makeKey(" 12+ 980.00"));
  EXPECT_EQ(state->stretchBounds.high, makeKey(" 13+ 100.00"));
  ASSERT_EQ(state->kmLengths.entries.size(), 2u);
  EXPECT_EQ(state->kmLengths.lengthOf(12), 1002.5);
  EXPECT_EQ(state->kmLengths.lengthOf(13), 100.0);  // the last profile's metres

  // Geometry between the origin (slopes -2/-2) and the end (-2/+3), 122.50 m
  // apart: 13+020 lies 42.50 m on, so its right slope is -2 + 5 x 42.5/122.5
  // = -0.26531; 13+060 lies 82.50 m on: -2 + 5 x 82.5/122.5 = 1.36735.
  const auto platform = records<GeometryRecord>(kPlatformFile);
  ASSERT_EQ(platform.size(), 4u);
  const float right[] = {-2.0f, -0.265306f, 1.367347f, 3.0f};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FLOAT_EQ(platform[i].carriagewayWidthLeft, 3.5f);
    EXPECT_FLOAT_EQ(platform[i].shoulderWidthRight, 1.0f);
    EXPECT_FLOAT_EQ(platform[i].crossSlopeLeft, -2.0f);
    EXPECT_NEAR(platform[i].crossSlopeRight, right[i], 1e-5);
  }

  // Four levellings and their regularizations at the same record numbers;
  // existing axis level = 100.000 + 1.500 - 1.550 = 99.950.
  const auto levellings = records<LevellingRecord>(kLevellingFile);
  const auto regularizations = records<RegularizationRecord>(kRegularizationFile);
  ASSERT_EQ(levellings.size(), 4u);
  ASSERT_EQ(regularizations.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(levellings[i].profileKey, platform[i].profileKey);
    EXPECT_EQ(regularizations[i].profileKey, platform[i].profileKey);
    EXPECT_FLOAT_EQ(levellings[i].readingLeft375, blankValue()) << "not asked: off the carriageway";
    EXPECT_NEAR(regularizations[i].existingAxisLevel, 99.95f, 1e-4);
  }

  // Two axis points in each of the three intervals, in road order.
  const auto points = records<AxisLevelRecord>(kAxisLevellingFile);
  ASSERT_EQ(points.size(), 6u);
  EXPECT_EQ(points[0].profileKey, makeKey(" 13+ 000.00"));
  EXPECT_EQ(points[5].profileKey, makeKey(" 13+ 090.00"));
  EXPECT_FLOAT_EQ(points[3].axisReading, 1.56f);
  EXPECT_EQ(state->intermediateIndex.size(), 6u);

  const auto thicknesses = records<ThicknessRecord>(kThicknessChangesFile);
  ASSERT_EQ(thicknesses.size(), 2u);
  EXPECT_FLOAT_EQ(thicknesses[0].thicknessBase1, 80.0f);
  EXPECT_FLOAT_EQ(thicknesses[1].thicknessBase1, 0.0f);  // left empty: the layer is absent
}

// No to the index: only the entry steps that need nothing run; the next
// pass begins with the index again, showing the profiles already typed.
TEST_F(GuidedEntry, NoToTheIndexLeavesOnlyTheOtherEntrySteps) {
  typeIndex(false);
  typeGeometryChanges();
  typeThicknessChanges();
  guidedExecution(ui, *state);
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(titlesSeen(kTitles), (std::vector<std::string>{kIndexTitle, kGeometryChangesTitle, kThicknessTitle}));
  EXPECT_FALSE(flag(indexComplete));
  EXPECT_FALSE(flag(kmLengthsDone));
  EXPECT_TRUE(flag(geometryChangesComplete));
  EXPECT_TRUE(flag(thicknessChangesComplete));

  console.shown.clear();
  typist.anyKey();
  typist.leaveBrowser();
  typist.yes();
  typeKilometres();
  typeLevellings();
  typeAxisLevellings();
  typeCalculationSteps();
  guidedExecution(ui, *state);
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(titlesSeen(kTitles), (std::vector<std::string>{kIndexTitle, kKmTitle, kProfileGeometryTitle,
                                                           kLevellingTitle, kAxisTitle}));
  EXPECT_EQ(state->profileIndex.size(), 4u);
  EXPECT_TRUE(flag(axisLevellingDone));
}

TEST_F(GuidedEntry, YesToTheIndexAndNoToTheGeometrySkipsTheStepsThatNeedIt) {
  typeIndex();
  typeKilometres();
  typeGeometryChanges(false);
  typeThicknessChanges();
  guidedExecution(ui, *state);
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(titlesSeen(kTitles),
            (std::vector<std::string>{kIndexTitle, kKmTitle, kGeometryChangesTitle, kThicknessTitle}));
  EXPECT_TRUE(flag(kmLengthsDone));
  EXPECT_FALSE(flag(geometryChangesComplete));
  EXPECT_FALSE(flag(profileGeometryDone));
}

// An entry step whose browser is left with no record asks no question.
TEST_F(GuidedEntry, AnEmptyIndexAsksNothingMore) {
  typist.anyKey();
  typist.leaveBrowser();
  typeGeometryChanges();
  typeThicknessChanges();
  guidedExecution(ui, *state);
  EXPECT_TRUE(console.script.empty());
  EXPECT_FALSE(flag(indexComplete));
}

// A full disk in the kilometre part, after the index was confirmed: the next
// pass runs that part alone, and the steps after it. The part reads and writes
// no file (its index comes from the copy of PLATFORM.DAT the browser read), so
// the full disk is reported, as a failing call would report it, when the
// lengths screen is first shown.
TEST_F(GuidedEntry, AnInterruptedKilometrePartRunsAloneInTheNextPass) {
  typeIndex();
  typist.anyKey();  // the disk-full message's key
  bool reported = false;
  console.onPresent = [&] {
    if (!reported && rowText(console.lastPresented, 2).find(kKmTitle) != std::string::npos) {
      reported = true;
      reportSystemError(61, ENOSPC);
    }
  };
  EXPECT_THROW(guidedExecution(ui, *state), RestartAtMainMenu);
  console.onPresent = nullptr;
  EXPECT_TRUE(console.script.empty());
  EXPECT_TRUE(flag(indexComplete));
  EXPECT_FALSE(flag(kmLengthsDone));

  console.shown.clear();
  typeKilometres();
  typeGeometryChanges();
  typeLevellings();
  typeAxisLevellings();
  typeThicknessChanges();
  typeCalculationSteps();
  guidedExecution(ui, *state);
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(titlesSeen(kTitles), (std::vector<std::string>{kKmTitle, kGeometryChangesTitle, kProfileGeometryTitle,
                                                           kLevellingTitle, kAxisTitle, kThicknessTitle}));
  EXPECT_TRUE(flag(kmLengthsDone));
  EXPECT_TRUE(flag(axisLevellingDone));
}

}  // namespace
