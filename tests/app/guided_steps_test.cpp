// The data-gathering steps one at a time, on files laid out by the test.

#include "app/kilometre_lengths.h"
#include "platform/cp850.h"
#include "store/file_names.h"
#include "tests/app/guided_fixture.h"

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
  void run(void (*step)(PassContext&), const std::string& title) {
    state->activityTitle = cp850::fromUtf8(title);
    step(pass);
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
  DataFile platform;
  openDataFile(platform, path(kPlatformFile), GeometryRecord::length);
  runKilometrePart(ui, *state, platform);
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
  run(runProfileGeometryStep, "CALCULO DE LA GEOMETRIA DE CADA PERFIL TRANSVERSAL");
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

}  // namespace
