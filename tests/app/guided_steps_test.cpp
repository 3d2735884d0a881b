// The data-gathering steps one at a time, on files laid out by the test.

#include <limits>
#include <ostream>

#include "platform/drives.h"
#include "support/scratch_files.h"
#include "app/kilometre_lengths.h"
#include "platform/cp850.h"
#include "store/file_names.h"
#include "app/guided_fixture.h"

namespace {

ProfileKey key(const char* text) { return makeKey(text); }

struct GuidedSteps : GuidedTest {
  PassContext pass{ui, *state, nullptr};

  // PLATFORM.DAT with the keys and a geometry of 3.50 m carriageways,
  // 1.00 m shoulders and a -2 % crown; ProfileIndex loaded from it.
  void layProfiles(const std::vector<const char*>& keys) {
    std::vector<GeometryRecord> rs;
    for (const char* k : keys) rs.push_back(GeometryRecord{key(k), 3.5f, 3.5f, 1, 1, -2, -2});
    writeRecords(kPlatformFile, rs);
    DataFile platform;
    openDataFile(platform, path(kPlatformFile), GeometryRecord::length);
    loadIndex(platform, state->profileIndex);
    closeDataFile(platform);
    state->stretchBounds = {state->profileIndex.front().key, state->profileIndex.back().key};
  }
  std::string row(int r) const { return cp850::toUtf8(rowText(console.lastPresented, r)); }
  // Whether some screen the user saw had the text on the row, in the attribute.
  bool sawOnRow(int r, const std::string& utf8, std::uint8_t attribute) const {
    const Text text = cp850::fromUtf8(utf8);
    for (const Screen& s : console.shown) {
      const std::size_t at = rowText(s, r).find(text);
      if (at != std::string::npos && cellAt(s, r, static_cast<int>(at) + 1).attr == attribute) return true;
    }
    return false;
  }
  // LEVELING.DAT as given, and REGTRANS.DAT with a stale record of the same
  // key at each record number.
  void layLevellings(const std::vector<LevellingRecord>& levellings) const;
  // The step that sets the flag, as a pass runs it.
  void run(ActivityFlag sets, const std::string& title) {
    state->activityTitle = cp850::fromUtf8(title);
    runAsInPass(pass, sets);
  }
};

// Profiles from 12+000 to 14+350: two lines, for kilometres 12 and 13, each
// "Distancia (en m), entre el Hito Kilométrico", " 12 ", "y el Hito",
// " 13 ", " = ", the value, " m"; entry 14 holds the last profile's 350.00.
TEST_F(GuidedSteps, TheKilometreScreenAsksOneLineAKilometre) {
  typist.line("1002.5");
  typist.line("998");
  typist.yes();
  const KmLengthTable table = enterKilometreLengths(ui, 12, 14, 350.0);
  EXPECT_TRUE(console.script.empty());
  ASSERT_EQ(table.entries.size(), 3u);
  EXPECT_EQ(table.lengthOf(12), 1002.5);
  EXPECT_EQ(table.lengthOf(13), 998.0);
  EXPECT_EQ(table.lengthOf(14), 350.0);
  const std::string line5 = row(5), line6 = row(6);
  EXPECT_EQ(line5.rfind("║ Distancia (en m), entre el Hito Kilométrico 12 y el Hito 13  = ", 0), 0u) << line5;
  EXPECT_NE(line5.find("1002.5"), std::string::npos) << line5;
  EXPECT_NE(line5.find(" m "), std::string::npos) << line5;
  EXPECT_EQ(line6.rfind("║ Distancia (en m), entre el Hito Kilométrico 13 y el Hito 14  = ", 0), 0u) << line6;
  EXPECT_NE(row(2).find("INTRODUCCION  DE  LA  LONGITUD  REAL  DE  LOS  KILOMETROS"), std::string::npos);
  EXPECT_EQ(row(3), "║" + [] { std::string l; for (int i = 0; i < 78; ++i) l += "═"; return l; }() + "║");
  EXPECT_EQ(ui.screen.windowTop, 1);
}

// Thirty kilometres: 30 lines from row 5 in the window of rows 4 to 25; after
// the thirtieth line and its new line the window has scrolled 35 - 25 = 10
// rows, so line k stands on row k - 6: line 10 on row 4, line 30 on row 24.
TEST_F(GuidedSteps, ThirtyKilometresScrollInsideTheirWindow) {
  for (int k = 1; k <= 30; ++k) typist.line(std::to_string(1000 + k));
  typist.yes();
  const KmLengthTable table = enterKilometreLengths(ui, 1, 31, 0.0);
  EXPECT_TRUE(console.script.empty());
  for (int k = 1; k <= 30; ++k) EXPECT_EQ(table.lengthOf(k), 1000.0 + k) << k;
  EXPECT_NE(row(4).find("Kilométrico 10 y el Hito 11 "), std::string::npos) << row(4);
  EXPECT_NE(row(24).find("Kilométrico 30 y el Hito 31 "), std::string::npos) << row(24);
  EXPECT_NE(row(1).find("╔"), std::string::npos) << "the title band stays";
}

// No to "SON CORRECTOS TODOS LOS DATOS" clears the list and asks every length
// again from the first kilometre.
TEST_F(GuidedSteps, NoToTheLengthsAsksThemAllAgain) {
  typist.line("900");
  typist.line("901");
  typist.no();
  typist.line("1002.5");
  typist.line("998");
  typist.yes();
  const KmLengthTable table = enterKilometreLengths(ui, 12, 14, 350.0);
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(table.lengthOf(12), 1002.5);
  EXPECT_EQ(table.lengthOf(13), 998.0);
  EXPECT_EQ(row(7).find("Distancia"), std::string::npos) << "only two lines after the clearing";
}

// Kilometre 12 of 900 m puts 13+020 at 900 - 980 + 20 = -60 m from 12+980:
// refused by name, blinking on row 24, and asked again; 1002.50 m then gives
// 42.50 m. A length of 0 for kilometre 14, which holds no profile, is kept.
TEST_F(GuidedSteps, ALengthShorterThanItsProfilesIsRefused) {
  layProfiles({" 12+ 980.00", " 13+ 020.00", " 15+ 010.00"});
  typist.line("900");
  typist.line("1000");
  typist.line("1000");
  typist.yes();
  typist.anyKey();
  typist.line("1002.5");
  typist.line("1000");
  typist.line("0");
  typist.yes();
  run(kmLengthsDone, "INDICE  DE  LOS  PERFILES  TRANVERSALES");
  EXPECT_TRUE(console.script.empty());
  EXPECT_TRUE(sawOnRow(24, "LONGITUD INSUFICIENTE DEL KILOMETRO 12 ", attr::BlinkBright));
  EXPECT_TRUE(flag(kmLengthsDone));
  EXPECT_EQ(state->kmLengths.lengthOf(12), 1002.5);
  EXPECT_EQ(state->kmLengths.lengthOf(14), 0.0);
  EXPECT_DOUBLE_EQ(profileDistance(state->kmLengths, key(" 12+ 980.00"), key(" 13+ 020.00")), 42.5);
  EXPECT_EQ(state->stretchBounds.low, key(" 12+ 980.00"));
  EXPECT_EQ(state->stretchBounds.high, key(" 15+ 010.00"));
}

// One change point at 13+040, neither origin nor end: the origin is asked
// under its message, then the end; both are appended, and the sweep runs
// origin -> 13+040 -> end. Profiles 12+980, 13+020, 13+100 on kilometre 12
// of 1002.50 m: 13+020 lies 42.50 m from the origin of the 62.50 m to
// 13+040, so its right carriageway is 3.00 + 1.00 x 42.5/62.5 = 3.68 m.
TEST_F(GuidedSteps, AMissingOriginAndEndAreAskedAndAppended) {
  layProfiles({" 12+ 980.00", " 13+ 020.00", " 13+ 100.00"});
  state->kmLengths.firstKm = 12;
  state->kmLengths.entries = {{12, 1002.5}, {13, 100.0}};
  writeRecords(kGeometryChangesFile, std::vector<GeometryRecord>{{key(" 13+ 040.00"), 3.5f, 4, 1, 1, -2, -2}});
  typist.geometry({"3.5", "3", "1", "1", "-2", "-2"});    // origin
  typist.geometry({"3.5", "3.5", "1", "1", "-2", "2"});   // end
  run(profileGeometryDone, "CALCULO DE LA GEOMETRIA DE CADA PERFIL TRANSVERSAL");
  EXPECT_TRUE(console.script.empty());
  EXPECT_TRUE(sawOnRow(25, "NO EXISTEN DATOS GEOMETRICOS DEL ORIGEN DEL TRAMO", attr::BlinkBright));
  EXPECT_TRUE(sawOnRow(25, "NO EXISTEN DATOS GEOMETRICOS DEL FINAL DEL TRAMO", attr::BlinkBright));
  EXPECT_EQ(console.beeps(), 2);
  EXPECT_TRUE(flag(profileGeometryDone));

  const auto changes = records<GeometryRecord>(kGeometryChangesFile);
  ASSERT_EQ(changes.size(), 3u);
  EXPECT_EQ(changes[1].profileKey, key(" 12+ 980.00"));
  EXPECT_EQ(changes[2].profileKey, key(" 13+ 100.00"));
  EXPECT_FLOAT_EQ(changes[2].crossSlopeRight, 2.0f);
  const auto platform = records<GeometryRecord>(kPlatformFile);
  EXPECT_FLOAT_EQ(platform[0].carriagewayWidthRight, 3.0f);
  EXPECT_NEAR(platform[1].carriagewayWidthRight, 3.68f, 1e-5);
  EXPECT_FLOAT_EQ(platform[2].crossSlopeRight, 2.0f);
}

const char* const kFour[] = {" 12+ 980.00", " 13+ 020.00", " 13+ 060.00", " 13+ 100.00"};

// Reference 100.000 read at 1.500; edges 3.60 m either side; axis reading
// as given, so the existing axis level is 101.500 - axis.
LevellingRecord levellingOf(const char* k, float axis) {
  LevellingRecord l;
  l.profileKey = makeKey(k);
  l.referenceLevel = 100;
  l.referenceReading = 1.5f;
  l.leftEdgeOffset = -3.6f;
  l.leftEdgeReading = 1.62f;
  l.rightEdgeOffset = 3.6f;
  l.rightEdgeReading = 1.63f;
  l.readingLeft375 = l.readingRight375 = blankValue();
  l.readingLeft250 = 1.6f;
  l.readingLeft125 = 1.58f;
  l.axisReading = axis;
  l.readingRight125 = 1.57f;
  l.readingRight250 = 1.59f;
  return l;
}

RegularizationRecord staleRegularization(const ProfileKey& k) {
  RegularizationRecord g;
  g.profileKey = k;
  g.existingAxisLevel = -1;  // nothing a calculation leaves
  return g;
}

// What the levelling form is typed with for a profile: reference 100.000 read
// at 1.500, edges 3.60 m either side, axis reading 1.55.
void GuidedSteps::layLevellings(const std::vector<LevellingRecord>& levellings) const {
  std::vector<RegularizationRecord> stale;
  for (const LevellingRecord& l : levellings) stale.push_back(staleRegularization(l.profileKey));
  writeRecords(kLevellingFile, levellings);
  writeRecords(kRegularizationFile, stale);
}

const std::vector<std::string_view> kTypedLevelling = {"100", "1.5",  "-3.6", "1.62", "3.6", "1.63",
                                                       "1.6", "1.58", "1.55", "1.57", "1.59"};

// Step 4 on the levellings of an earlier run, against the present profiles:
// each kept levelling only recomputed in place, each new profile's typed and
// appended, each levelling of no profile dropped from both files, which are
// then rewritten in key order at matching numbers. The regularization of
// every record pairs with its levelling; its existing axis level is 101.500
// minus the levelling's axis reading (1.55 where typed).
struct EarlierLevellings {
  const char* name;
  std::vector<const char*> profiles;
  std::vector<LevellingRecord> earlier;
  int typed;  // levellings asked
  std::vector<const char*> keys;  // LEVELING.DAT and REGTRANS.DAT, record by record
  std::vector<float> axisLevels;
};

void PrintTo(const EarlierLevellings& c, std::ostream* os) { *os << c.name; }

const EarlierLevellings kEarlierLevellings[] = {
    // Only the added profile 13+060 is asked, as record 4 of both files.
    {"a profile added",
     {kFour[0], kFour[1], kFour[2], kFour[3]},
     {levellingOf(kFour[3], 1.4f), levellingOf(kFour[0], 1.5f), levellingOf(kFour[1], 1.45f)},
     1,
     {kFour[3], kFour[0], kFour[1], kFour[2]},
     {100.1f, 100.0f, 100.05f, 99.95f}},
    // 13+060 taken out: nothing is asked.
    {"a profile removed",
     {kFour[0], kFour[1], kFour[3]},
     {levellingOf(kFour[3], 1.4f), levellingOf(kFour[0], 1.5f), levellingOf(kFour[2], 1.3f),
      levellingOf(kFour[1], 1.45f)},
     0,
     {kFour[0], kFour[1], kFour[3]},
     {100.0f, 100.05f, 100.1f}},
    // No levelling belongs to a profile: both files start again empty and
    // every profile is asked.
    {"levellings of no profile",
     {kFour[0], kFour[1]},
     {levellingOf(" 20+ 000.00", 1.4f)},
     2,
     {kFour[0], kFour[1]},
     {99.95f, 99.95f}},
};

struct LevellingSteps : GuidedSteps, ::testing::WithParamInterface<EarlierLevellings> {};

TEST_P(LevellingSteps, EarlierLevellingsFollowTheProfiles) {
  const EarlierLevellings& c = GetParam();
  layProfiles(c.profiles);
  layLevellings(c.earlier);
  typist.anyKey();
  for (int i = 0; i < c.typed; ++i) typist.levelling(kTypedLevelling);
  typist.no();
  run(profileLevellingDone, "NIVELACION  EN  LOS  PERFILES  TRANSVERSALES");
  EXPECT_TRUE(console.script.empty());
  EXPECT_TRUE(flag(profileLevellingDone));

  const auto levellings = records<LevellingRecord>(kLevellingFile);
  const auto regularizations = records<RegularizationRecord>(kRegularizationFile);
  ASSERT_EQ(levellings.size(), c.keys.size());
  ASSERT_EQ(regularizations.size(), c.keys.size());
  for (std::size_t r = 0; r < c.keys.size(); ++r) {
    SCOPED_TRACE(r);
    EXPECT_EQ(levellings[r].profileKey, makeKey(c.keys[r]));
    EXPECT_EQ(regularizations[r].profileKey, makeKey(c.keys[r]));
    EXPECT_NEAR(regularizations[r].existingAxisLevel, c.axisLevels[r], 1e-4);
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, LevellingSteps, ::testing::ValuesIn(kEarlierLevellings));

AxisLevelRecord axisPoint(const char* k, float reading) { return AxisLevelRecord{makeKey(k), 100, 1.5f, reading, 0}; }

const std::vector<AxisLevelRecord> kEarlierPoints = {
    axisPoint(" 13+ 090.00", 1.6f), axisPoint(" 13+ 000.00", 1.1f), axisPoint(" 13+ 070.00", 1.5f),
    axisPoint(" 13+ 010.00", 1.2f), axisPoint(" 13+ 050.00", 1.4f), axisPoint(" 13+ 030.00", 1.3f)};

struct AxisSteps : GuidedSteps {
  void runAxisStep() { run(axisLevellingDone, "NIVELACION  DEL  EJE  ENTRE  PERFILES  TRANSVERSALES"); }
  std::vector<float> readings() const {
    std::vector<float> out;
    for (const AxisLevelRecord& r : records<AxisLevelRecord>(kAxisLevellingFile)) out.push_back(r.axisReading);
    return out;
  }
  bool scratchLeft() const { return !scratchFilesIn(hostPath("C:\\OBRA\\")).empty(); }
};

// Step 5 on the axis points of an earlier run, offered interval by interval
// in key order: each kept, or replaced by one typed in its interval (a key
// outside it refused with a beep, besides the two heading beeps of every
// interval), or asked anew where a profile was inserted; a third point in an
// interval is neither offered nor kept. INTERLEV.DAT holds the points in the
// order they were confirmed or typed, and the stretch is the profiles'.
struct EarlierAxisPoints {
  const char* name;
  std::vector<const char*> profiles;
  std::vector<AxisLevelRecord> earlier;
  void (*typing)(Typist& t);
  std::vector<const char*> keys;
  std::vector<float> readings;
  int refusals;
};

void PrintTo(const EarlierAxisPoints& c, std::ostream* os) { *os << c.name; }

const EarlierAxisPoints kEarlierAxisPoints[] = {
    {"every earlier point confirmed",
     {kFour[0], kFour[1], kFour[2], kFour[3]},
     kEarlierPoints,
     [](Typist& t) {
       t.anyKey();
       for (int i = 0; i < 6; ++i) t.yes();
     },
     {" 13+ 000.00", " 13+ 010.00", " 13+ 030.00", " 13+ 050.00", " 13+ 070.00", " 13+ 090.00"},
     {1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f},
     0},
    // No to 13+030: 13+040 typed in its place, after the interval's own
    // profile 13+020 was refused.
    {"an earlier point refused",
     {kFour[0], kFour[1], kFour[2], kFour[3]},
     kEarlierPoints,
     [](Typist& t) {
       t.anyKey();
       t.yes();
       t.yes();
       t.no();
       t.key("13", "20");
       t.axisPoint("13", "40", {"100", "1.5", "1.35"});
       for (int i = 0; i < 3; ++i) t.yes();
     },
     {" 13+ 000.00", " 13+ 010.00", " 13+ 040.00", " 13+ 050.00", " 13+ 070.00", " 13+ 090.00"},
     {1.1f, 1.2f, 1.35f, 1.4f, 1.5f, 1.6f},
     1},
    // A profile 13+040 between the earlier points 13+030 and 13+050: each of
    // the two new intervals offers its old point and asks one new one.
    {"a profile inserted between two earlier points",
     {kFour[0], kFour[1], " 13+ 040.00", kFour[2], kFour[3]},
     kEarlierPoints,
     [](Typist& t) {
       t.anyKey();
       t.yes();
       t.yes();
       t.yes();  // 13+030
       t.axisPoint("13", "35", {"100", "1.5", "1.33"});
       t.yes();  // 13+050
       t.axisPoint("13", "45", {"100", "1.5", "1.43"});
       t.yes();
       t.yes();
     },
     {" 13+ 000.00", " 13+ 010.00", " 13+ 030.00", " 13+ 035.00", " 13+ 050.00", " 13+ 045.00", " 13+ 070.00",
      " 13+ 090.00"},
     {1.1f, 1.2f, 1.3f, 1.33f, 1.4f, 1.43f, 1.5f, 1.6f},
     0},
    {"a third earlier point in an interval",
     {kFour[0], kFour[1]},
     {axisPoint(" 13+ 000.00", 1.1f), axisPoint(" 13+ 010.00", 1.2f), axisPoint(" 13+ 015.00", 1.25f)},
     [](Typist& t) {
       t.anyKey();
       t.yes();
       t.yes();
     },
     {" 13+ 000.00", " 13+ 010.00"},
     {1.1f, 1.2f},
     0},
};

struct AxisPointRuns : AxisSteps, ::testing::WithParamInterface<EarlierAxisPoints> {};

TEST_P(AxisPointRuns, EarlierPointsAreOfferedIntervalByInterval) {
  const EarlierAxisPoints& c = GetParam();
  layProfiles(c.profiles);
  writeRecords(kAxisLevellingFile, c.earlier);
  c.typing(typist);
  runAxisStep();
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(readings(), c.readings);
  const auto points = records<AxisLevelRecord>(kAxisLevellingFile);
  ASSERT_EQ(points.size(), c.keys.size());
  for (std::size_t r = 0; r < c.keys.size(); ++r) EXPECT_EQ(points[r].profileKey, makeKey(c.keys[r])) << r;
  EXPECT_EQ(state->intermediateIndex.size(), c.keys.size());
  EXPECT_EQ(state->stretchBounds.low, makeKey(c.profiles.front()));
  EXPECT_EQ(state->stretchBounds.high, makeKey(c.profiles.back()));
  EXPECT_EQ(console.beeps() % 2, c.refusals);
  EXPECT_FALSE(scratchLeft());
  EXPECT_TRUE(flag(axisLevellingDone));
  EXPECT_FALSE(console.numLockState);
}

INSTANTIATE_TEST_SUITE_P(Runs, AxisPointRuns, ::testing::ValuesIn(kEarlierAxisPoints));

// A full disk while the points are rebuilt: the earlier INTERLEV.DAT is still
// whole, and the next run of the step offers every point again.
TEST_F(AxisSteps, AnInterruptedRebuildLosesNoEarlierPoint) {
  layProfiles({kFour[0], kFour[1], kFour[2], kFour[3]});
  writeRecords(kAxisLevellingFile, kEarlierPoints);
  typist.anyKey();
  for (int i = 0; i < 3; ++i) typist.yes();
  typist.anyKey();  // the disk-full message
  int questions = 0;
  console.onPresent = [&] {
    bool asking = false;
    for (int r = 1; r <= Screen::Rows; ++r) asking |= rowText(console.lastPresented, r).find("ESTOS  DATOS") != std::string::npos;
    if (asking && ++questions == 3) injectFault(FileOp::Write, 1, ENOSPC);
  };
  EXPECT_THROW(runAxisStep(), RestartAtMainMenu);
  console.onPresent = nullptr;
  EXPECT_TRUE(console.script.empty());
  EXPECT_FALSE(flag(axisLevellingDone));
  EXPECT_EQ(readings(), (std::vector<float>{1.6f, 1.1f, 1.5f, 1.2f, 1.4f, 1.3f})) << "as it was";

  typist.anyKey();
  for (int i = 0; i < 6; ++i) typist.yes();
  runAxisStep();
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(readings(), (std::vector<float>{1.1f, 1.2f, 1.3f, 1.4f, 1.5f, 1.6f}));
  EXPECT_FALSE(scratchLeft());
}

// One profile: no interval, nothing asked, and no axis point kept.
TEST_F(AxisSteps, OneProfileHasNoAxisPoints) {
  layProfiles({kFour[0]});
  writeRecords(kAxisLevellingFile, kEarlierPoints);
  runAxisStep();
  EXPECT_TRUE(flag(axisLevellingDone));
  EXPECT_TRUE(readings().empty());
  EXPECT_TRUE(state->intermediateIndex.empty());
}

// Damaged files, as a foreign program or a disk fault may leave them.

// A levelling holding a NaN is typed again at its own record number; the
// others are only recomputed.
TEST_F(GuidedSteps, ADamagedLevellingIsTypedAgainInItsPlace) {
  layProfiles({kFour[0], kFour[1]});
  LevellingRecord damaged = levellingOf(kFour[1], 1.4f);
  damaged.readingLeft250 = std::numeric_limits<float>::quiet_NaN();
  layLevellings({damaged, levellingOf(kFour[0], 1.5f)});
  typist.anyKey();
  typist.levelling(kTypedLevelling);
  typist.no();
  run(profileLevellingDone, "NIVELACION  EN  LOS  PERFILES  TRANSVERSALES");
  EXPECT_TRUE(console.script.empty());
  const auto levellings = records<LevellingRecord>(kLevellingFile);
  ASSERT_EQ(levellings.size(), 2u);
  EXPECT_EQ(levellings[0].profileKey, makeKey(kFour[1]));
  EXPECT_FLOAT_EQ(levellings[0].readingLeft250, 1.6f);
  EXPECT_NEAR(records<RegularizationRecord>(kRegularizationFile)[0].existingAxisLevel, 99.95f, 1e-4);
}

// An earlier axis point holding an infinity is not offered: a new point is typed.
TEST_F(AxisSteps, ADamagedEarlierPointIsNotOffered) {
  layProfiles({kFour[0], kFour[1]});
  AxisLevelRecord damaged = axisPoint(" 13+ 000.00", std::numeric_limits<float>::infinity());
  writeRecords(kAxisLevellingFile, std::vector<AxisLevelRecord>{damaged, axisPoint(" 13+ 010.00", 1.2f)});
  typist.anyKey();
  typist.yes();  // 13+010
  typist.axisPoint("13", "5", {"100", "1.5", "1.15"});
  runAxisStep();
  EXPECT_TRUE(console.script.empty());
  // In the order of confirmation and entry; the index gives road order.
  EXPECT_EQ(readings(), (std::vector<float>{1.2f, 1.15f}));
  EXPECT_EQ(state->intermediateIndex.front().key, makeKey(" 13+ 005.00"));
}

// A change point whose slope is beyond anything the form can type (3e38 %):
// the geometry is not computed, the file, the profile and the field are
// named, and the entry of the changes is offered again.
TEST_F(GuidedSteps, ADamagedChangePointStopsTheGeometryAndReopensItsEntry) {
  layProfiles({kFour[0], kFour[3]});
  state->activityFlags[geometryChangesComplete] = true;
  writeRecords(kGeometryChangesFile, std::vector<GeometryRecord>{{key(kFour[0]), 3.5f, 3.5f, 1, 1, -2, -2},
                                                                 {key(kFour[3]), 3.5f, 3.5f, 1, 1, -2, 3e38f}});
  const auto before = records<GeometryRecord>(kPlatformFile);
  typist.anyKey();
  EXPECT_THROW(run(profileGeometryDone, "CALCULO DE LA GEOMETRIA DE CADA PERFIL TRANSVERSAL"), RestartAtMainMenu);
  EXPECT_TRUE(console.script.empty());
  EXPECT_TRUE(sawOnRow(24, "DATO NO VALIDO EN PERALTES.DAT : PERFIL  13+ 100.00 , crossSlopeRight", attr::BlinkBright));
  EXPECT_FALSE(flag(profileGeometryDone));
  EXPECT_FALSE(flag(geometryChangesComplete));
  EXPECT_EQ(records<GeometryRecord>(kPlatformFile)[1].crossSlopeRight, before[1].crossSlopeRight);
}

}  // namespace
