/*
 * Runs the profile levelling form against a scripted console: typed lines and a final S or N go
 * in, and the tests look at the levelling record, the beeps and the finished screen. The edges
 * typed first decide which fixed offsets (1.25, 2.5 and 3.75 m on each side, and the axis) are
 * asked afterwards, so each script must hold just the lines that its edges call for.
 * RememberedReferences carries the reference level and reading from one round or profile to the
 * next. The form goes on into the regularization, which needs the geometry record.
 */
#include <gtest/gtest.h>

#include <vector>

#include "forms/expected_screen.h"
#include "forms/form_fixture.h"
#include "forms/record_forms.h"

namespace {

// Holds one object for each argument of the form, so that a test can prepare a record before run()
// and inspect it afterwards. Tests that need a second profile or a clean console build their own
// and call the form directly.
struct ProfileLevelling : FormTest {
  // Outlives a single call of the form; the test of the second profile passes it on for that
  // reason.
  RememberedReferences references;
  GeometryRecord geometry;
  LevellingRecord levelling;
  RegularizationRecord regularization;

  void SetUp() override {
    geometry.profileKey = key;
    // With 3.5 m on each side the new edges lie at -3.50 and 3.50, which is where the usable right
    // end of 3.5 comes from.
    geometry.carriagewayWidthLeft = 3.5f;
    geometry.carriagewayWidthRight = 3.5f;
    geometry.crossSlopeLeft = -2;
    geometry.crossSlopeRight = -2;
    // The records as the previous profile left them: another key.
    levelling.profileKey = makeKey("  0+ 000.00");
    // The frame has 13 inner rows and two borders, so it takes rows 4 to 18. The cell positions
    // used in the tests count from there: edges on rows 10 and 12, left readings on 14, right ones
    // on 17.
    startAt(4);
  }
  void run() { profileLevellingForm(ui, references, geometry, levelling, regularization); }
};

// The frame 72 x 13 at row 4 (columns 4 to 77) with edges -3.50 and +3.60,
// the screen of every case that ends with them: -3.75 lies outside the
// carriageway, so the left readings start at column 31.
const std::vector<std::string_view> kEdgesAtMinus350AndPlus360 = {
    "   ┌────────────────────────────────────────────────────────────────────────┐   ",
    "   │                      <<< PERFIL :  12+1234.00 >>>                      │   ",
    "   │  REFERENCIA  DE  NIVELACION :                                          │   ",
    "   │      Cota de la última Referencia = 100.000 m                          │   ",
    "   │      Lectura de Mira en la Referencia = 1.500 m                        │   ",
    "   │  BORDE IZQUIERDO DE LA CALZADA EXISTENTE :                             │   ",
    "   │      Distancia al nuevo eje = -3.50 m     Lectura de Mira = 1.100 m    │   ",
    "   │  BORDE DERECHO DE LA CALZADA EXISTENTE :                               │   ",
    "   │      Distancia al nuevo eje = 3.60 m      Lectura de Mira = 1.200 m    │   ",
    "   │  LECTURAS DE MIRA EN CALZADA EXISTENTE, A LA IZQUIERDA DEL NUEVO EJE:  │   ",
    "   │                          ; a 2.5 m = 1.300 m   ; a 1.25 m = 1.400 m    │   ",
    "   │  LECTURA DE MIRA EN EL NUEVO EJE = 1.500 m                             │   ",
    "   │  LECTURAS DE MIRA EN CALZADA EXISTENTE, A LA DERECHA DEL NUEVO EJE:    │   ",
    "   │      A 1.25 m = 1.600 m  ; a 2.5 m = 1.700 m                           │   ",
    "   └────────────────────────────────────────────────────────────────────────┘   ",
};

TEST_F(ProfileLevelling, EdgesInsideTheFixedOffsets) {
  // In the order of the questions: reference level and reading, left offset and reading, right
  // offset and reading, then left 2.5 and 1.25, the axis, right 1.25 and 2.5. Neither 3.75 is
  // asked, since -3.75 lies beyond -3.5 and 3.75 beyond 3.6.
  lines({"100", "1.5", "-3.5", "1.1", "3.6", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7"});
  answer('S');
  run();
  // Every line was accepted at the first attempt; a refused or remembered one would have beeped.
  EXPECT_EQ(console.beeps(), 0);
  EXPECT_EQ(levelling.profileKey, key);
  EXPECT_EQ(levelling.referenceLevel, 100.0f);
  EXPECT_EQ(levelling.referenceReading, 1.5f);
  EXPECT_EQ(levelling.leftEdgeOffset, -3.5f);
  EXPECT_EQ(levelling.rightEdgeOffset, 3.6f);
  // An offset outside the carriageway is stored as blank, so that it cannot be mistaken for a
  // reading.
  EXPECT_TRUE(isBlank(levelling.readingLeft375));
  EXPECT_EQ(levelling.readingLeft250, 1.3f);
  EXPECT_EQ(levelling.readingLeft125, 1.4f);
  EXPECT_EQ(levelling.axisReading, 1.5f);
  EXPECT_EQ(levelling.readingRight125, 1.6f);
  EXPECT_EQ(levelling.readingRight250, 1.7f);
  EXPECT_TRUE(isBlank(levelling.readingRight375));
  EXPECT_TRUE(sameScreen(ui.screen, pictureAt(4, kEdgesAtMinus350AndPlus360)));
  // The regularization followed: its key, and the usable right end at the new edge 3.50
  // (inside the levelled points, short of the rightmost at 3.60).
  EXPECT_EQ(regularization.profileKey, key);
  EXPECT_EQ(levelling.usableRightOffset, 3.5f);
}

TEST_F(ProfileLevelling, EdgesOnTheOuterOffsetsGiveTheirReadings) {
  // Also eleven lines: at exactly 3.75 the reading of the edge serves for the fixed offset, and
  // the form does not ask for it again.
  lines({"100", "1.5", "-3.75", "1.1", "3.75", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7"});
  answer('S');
  run();
  EXPECT_EQ(levelling.readingLeft375, 1.1f);
  EXPECT_EQ(levelling.readingRight375, 1.2f);
  EXPECT_EQ(levelling.axisReading, 1.5f);
  // Columns 11 to 30 of row 14 are where the left 3.75 would stand; the next reading starts at
  // column 31.
  EXPECT_EQ(cellsOf(ui.screen, 14, 11, 20), Text(20, ' '));
  // Likewise the third place on the right, columns 53 to 72 of row 17.
  EXPECT_EQ(cellsOf(ui.screen, 17, 53, 20), Text(20, ' '));
}

TEST_F(ProfileLevelling, LeftEdgeAtTheAxisGivesTheAxisReading) {
  // Only two readings follow the edges, right 1.25 and 2.5. The 1.1 of the left edge, typed at
  // offset 0, already is the axis reading.
  lines({"100", "1.5", "0", "1.1", "3.6", "1.2", "1.6", "1.7"});
  answer('S');
  run();
  EXPECT_EQ(levelling.axisReading, 1.1f);
  EXPECT_TRUE(isBlank(levelling.readingLeft375));
  EXPECT_TRUE(isBlank(levelling.readingLeft125));
  // No left reading asked: the heading is wiped and the right side moves up one row.
  const std::vector<std::string_view> picture = {
      "   ┌────────────────────────────────────────────────────────────────────────┐   ",
      "   │                      <<< PERFIL :  12+1234.00 >>>                      │   ",
      "   │  REFERENCIA  DE  NIVELACION :                                          │   ",
      "   │      Cota de la última Referencia = 100.000 m                          │   ",
      "   │      Lectura de Mira en la Referencia = 1.500 m                        │   ",
      "   │  BORDE IZQUIERDO DE LA CALZADA EXISTENTE :                             │   ",
      "   │      Distancia al nuevo eje = 0.00 m      Lectura de Mira = 1.100 m    │   ",
      "   │  BORDE DERECHO DE LA CALZADA EXISTENTE :                               │   ",
      "   │      Distancia al nuevo eje = 3.60 m      Lectura de Mira = 1.200 m    │   ",
      "   │                                                                        │   ",
      "   │  LECTURAS DE MIRA EN CALZADA EXISTENTE, A LA DERECHA DEL NUEVO EJE:    │   ",
      "   │      A 1.25 m = 1.600 m  ; a 2.5 m = 1.700 m                           │   ",
      "   │                                                                        │   ",
      "   │                                                                        │   ",
      "   └────────────────────────────────────────────────────────────────────────┘   ",
  };
  // The axis line is absent too: the right heading stands on row 14 and its readings on row 15,
  // against 16 and 17 in the full form.
  EXPECT_TRUE(sameScreen(ui.screen, pictureAt(4, picture)));
}

TEST_F(ProfileLevelling, AxisOffTheCarriagewayIsBlank) {
  // The existing carriageway runs from 0.5 to 7, so the axis at 0 is outside it and all three
  // right offsets are inside.
  lines({"100", "1.5", "0.5", "1.1", "7", "1.2", "1.6", "1.7", "1.8"});
  answer('S');
  run();
  EXPECT_TRUE(isBlank(levelling.axisReading));
  EXPECT_TRUE(isBlank(levelling.readingLeft125));
  // The 1.8 typed for this offset, not the 1.2 of the edge, which lies further out at 7.
  EXPECT_EQ(levelling.readingRight375, 1.8f);
  const std::vector<std::string_view> picture = {
      "   ┌────────────────────────────────────────────────────────────────────────┐   ",
      "   │                      <<< PERFIL :  12+1234.00 >>>                      │   ",
      "   │  REFERENCIA  DE  NIVELACION :                                          │   ",
      "   │      Cota de la última Referencia = 100.000 m                          │   ",
      "   │      Lectura de Mira en la Referencia = 1.500 m                        │   ",
      "   │  BORDE IZQUIERDO DE LA CALZADA EXISTENTE :                             │   ",
      "   │      Distancia al nuevo eje = 0.50 m      Lectura de Mira = 1.100 m    │   ",
      "   │  BORDE DERECHO DE LA CALZADA EXISTENTE :                               │   ",
      "   │      Distancia al nuevo eje = 7.00 m      Lectura de Mira = 1.200 m    │   ",
      "   │                                                                        │   ",
      "   │  LECTURAS DE MIRA EN CALZADA EXISTENTE, A LA DERECHA DEL NUEVO EJE:    │   ",
      "   │      A 1.25 m = 1.600 m  ; a 2.5 m = 1.700 m   ; a 3.75 m = 1.800 m    │   ",
      "   │                                                                        │   ",
      "   │                                                                        │   ",
      "   └────────────────────────────────────────────────────────────────────────┘   ",
  };
  EXPECT_TRUE(sameScreen(ui.screen, pictureAt(4, picture)));
}

TEST_F(ProfileLevelling, EdgesOutOfOrderAreAskedAgain) {
  const struct {
    const char* name;
    const char* left;
    const char* right;
  } cases[] = {
      {"left edge right of the right one", "2", "-1"},
      // An edge at the axis in the refused pair must not stand for the axis reading.
      {"refused pair with the left edge at the axis", "0", "-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own console, screen and records, so the beep count starts at zero and no
    // reading of the case before can fill a gap.
    ScriptedConsole keys;
    Ui fresh{keys};
    RememberedReferences refs;
    LevellingRecord l;
    RegularizationRecord g;
    moveCursor(fresh.screen, 4, 1);
    // The refused pair has no right reading in the script: the order is checked as soon as the
    // right offset is entered, and the form goes back to the left edge.
    for (const char* t : {"100", "1.5", c.left, "1.1", c.right, "-3.5", "1.1", "3.6", "1.2", "1.3", "1.4", "1.5",
                          "1.6", "1.7"}) {
      keys.type(t);
      keys.enter();
    }
    keys.press(keys::character('S'));
    profileLevellingForm(fresh, refs, geometry, l, g);
    EXPECT_EQ(keys.beeps(), 1);
    EXPECT_EQ(l.leftEdgeOffset, -3.5f);
    // In the second case the refused left edge at 0 came with 1.1; the axis must hold the 1.5
    // typed later.
    EXPECT_EQ(l.axisReading, 1.5f);
    // The edge rows were cleared before they were asked again.
    EXPECT_TRUE(sameScreen(fresh.screen, pictureAt(4, kEdgesAtMinus350AndPlus360)));
  }
}

TEST_F(ProfileLevelling, ReferenceRememberedFromTheFirstProfile) {
  // First profile: nothing remembered, the empty level is refused and asked again on its line.
  lines({"", "100", "1.5", "-3.5", "1.1", "3.6", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7"});
  answer('S');
  run();
  EXPECT_EQ(console.beeps(), 1);
  EXPECT_EQ(levelling.referenceLevel, 100.0f);
  // The refused attempt leaves no trace: the screen equals that of a run without it.
  EXPECT_TRUE(sameScreen(ui.screen, pictureAt(4, kEdgesAtMinus350AndPlus360)));

  // Second profile: both left empty, both remembered (each beeps) and shown in the field.
  ScriptedConsole keys;
  Ui second{keys};
  LevellingRecord next;
  RegularizationRecord nextRegularization;
  GeometryRecord nextGeometry = geometry;
  nextGeometry.profileKey = makeKey(" 12+1250.00");
  moveCursor(second.screen, 4, 1);
  for (const char* t : {"", "", "-3.5", "1.1", "3.6", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7"}) {
    keys.type(t);
    keys.enter();
  }
  keys.press(keys::character('S'));
  // The same references object that run() filled above, with every other argument new.
  profileLevellingForm(second, references, nextGeometry, next, nextRegularization);
  EXPECT_EQ(keys.beeps(), 2);
  EXPECT_EQ(next.referenceLevel, 100.0f);
  EXPECT_EQ(next.referenceReading, 1.5f);
  // The remembered texts have their field's width (8 and 5) and fill it from its first column.
  EXPECT_EQ(cellsOf(second.screen, 7, 11, 41), Text("Cota de la última Referencia =  100.000 m"_cp));
  // 1.500 fills its field of 5, while 100.000 has 7 characters in a field of 8, hence the extra
  // blank on row 7.
  EXPECT_EQ(cellsOf(second.screen, 8, 11, 42), Text("Lectura de Mira en la Referencia = 1.500 m"));
}

// The two rounds use different edges on purpose: whatever the first one stored or drew must give
// way to the second.
TEST_F(ProfileLevelling, AnsweringNoAsksEverythingAgain) {
  lines({"100", "1.5", "0.5", "1.1", "7", "1.2", "1.6", "1.7", "1.8"});
  answer('N');
  // The two empty lines take up the level and reading typed in the first round, so they are
  // remembered even before the profile is accepted.
  lines({"", "", "-3.5", "1.1", "3.6", "1.2", "1.3", "1.4", "1.5", "1.6", "1.7"});
  answer('S');
  run();
  EXPECT_EQ(levelling.axisReading, 1.5f);
  // The first round stored 1.8 here. The new right edge at 3.6 excludes the offset, so the value
  // has to go.
  EXPECT_TRUE(isBlank(levelling.readingRight375));
  // The remembered level keeps its field's width: a blank before 100.000.
  ExpectedScreen e = pictureAt(4, kEdgesAtMinus350AndPlus360);
  e.put(7, 11, "Cota de la última Referencia =  100.000 m");
  EXPECT_TRUE(sameScreen(ui.screen, e));
}

TEST_F(ProfileLevelling, SameKeyButARealRegularizationKeyShowsTheForm) {
  levelling.profileKey = key;
  regularization.profileKey = key;
  // One line only: the form takes the level and runs out of script at the next question, which
  // shows that it opened although the levelling record already had this profile's key.
  lines({"100"});
  EXPECT_THROW(run(), ScriptExhausted);
  EXPECT_EQ(cellsOf(ui.screen, 5, 27, 28), Text("<<< PERFIL :  12+1234.00 >>>"));
}

}  // namespace
