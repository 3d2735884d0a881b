/*
 * Runs geometryForm with scripted keys and checks the six numbers it stores, the beeps and the
 * screen. The form asks for the two carriageway widths, the two shoulder widths and the two cross
 * slopes, left before right, and then for a confirmation. S ends it, N starts all six again. The
 * slopes are judged as a pair, so a refusal repeats both of them but not the widths. The tests
 * also look at the form halfway through, and at a kind for which it asks nothing.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "support/file_kinds.h"

#include "forms/expected_screen.h"
#include "forms/form_fixture.h"
#include "forms/record_forms.h"

namespace {

struct GeometryForm : FormTest {
  GeometryRecord record;
  void SetUp() override { record.profileKey = key; }
};

TEST_F(GeometryForm, CrownTypedAndConfirmed) {
  startAt(8);
  lines({"3.5", "3.5", "1", "1", "-2", "-2"});
  answer('S');
  geometryForm(ui, kindOf("GeometricMedium"), record);
  EXPECT_EQ(record.carriagewayWidthLeft, 3.5f);
  EXPECT_EQ(record.carriagewayWidthRight, 3.5f);
  EXPECT_EQ(record.shoulderWidthLeft, 1.0f);
  EXPECT_EQ(record.shoulderWidthRight, 1.0f);
  EXPECT_EQ(record.crossSlopeLeft, -2.0f);
  EXPECT_EQ(record.crossSlopeRight, -2.0f);
  EXPECT_EQ(record.profileKey, key);
  EXPECT_EQ(console.beeps(), 0);
  // The frame of 70 x 7 at row 8 (columns 5 to 76). Inputs at columns 26 and
  // 53 ("Izquierda = " from 14, "Derecha = " from 43); the hint is gone.
  const std::vector<std::string_view> picture = {
      "    ┌──────────────────────────────────────────────────────────────────────┐    ",
      "    │                     <<< PERFIL :  12+1234.00 >>>                     │    ",
      "    │  ANCHURA  DE  LA  CALZADA :                                          │    ",
      "    │        Izquierda = 3.50 m           Derecha = 3.50 m                 │    ",
      "    │  ANCHURA  DEL  ARCEN :                                               │    ",
      "    │        Izquierdo = 1.00 m           Derecho = 1.00 m                 │    ",
      "    │  PENDIENTE  TRANSVERSAL  DE  LA  CALZADA :                           │    ",
      "    │        Izquierda = -2.00%           Derecha = -2.00%                 │    ",
      "    └──────────────────────────────────────────────────────────────────────┘    ",
  };
  EXPECT_TRUE(sameScreen(ui.screen, pictureAt(8, picture)));
  // The question with two blanks between words, reverse, on row 25: (80 - 43) div 2 = 18 blanks before it.
  EXPECT_EQ(cellsOf(console.lastPresented, 25, 19, 43), Text("¿ SON  CORRECTOS  TODOS  LOS  DATOS ? (S/N)"_cp));
  // The question is looked up in the last screen presented to the console, because the comparison
  // above already requires row 25 to be blank once the form has returned.
  EXPECT_EQ(cellAt(console.lastPresented, 25, 1).attr, attr::Reverse);
}

// A negative slope falls outward from the axis. Every accepted pair in the table has at least one
// negative side, and no refused pair has one. An empty slope counts as 0, so two empty ones are
// refused like 0 and 0.
TEST_F(GeometryForm, SlopePairs) {
  const struct {
    const char* name;
    const char* left;
    const char* right;
    bool accepted;
    float leftKept, rightKept;
  } cases[] = {
      {"crown", "-2", "-2", true, -2, -2},
      {"superelevation to the left", "-2", "2", true, -2, 2},
      {"superelevation to the right", "6", "-6", true, 6, -6},
      {"one side flat", "0", "-2", true, 0, -2},
      // Refused pairs end as the retyped 0 / -2.
      {"flat both sides", "0", "0", false, 0, -2},
      {"both empty", "", "", false, 0, -2},
      {"both toward the axis", "1", "1", false, 0, -2},
      {"both toward the axis, wider", "12", "12", false, 0, -2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScriptedConsole keys;
    Ui fresh{keys};
    // Each case has its own keys, screen and record, so slopes left by one case cannot pass for
    // the result of the next.
    GeometryRecord r;
    r.profileKey = key;
    moveCursor(fresh.screen, 8, 1);
    for (const char* t : {"3.5", "3.5", "1", "1", c.left, c.right}) {
      keys.type(t);
      keys.enter();
    }
    // A refused pair is typed again: flat on the left, falling outward on the right.
    if (!c.accepted) {
      for (const char* t : {"0", "-2"}) {
        keys.type(t);
        keys.enter();
      }
    }
    keys.press(keys::character('S'));
    geometryForm(fresh, kindOf("GeometricMedium"), r);
    // The pair is refused as a whole: one beep for both values, not one for each.
    EXPECT_EQ(keys.beeps(), c.accepted ? 0 : 1);
    EXPECT_EQ(r.crossSlopeLeft, c.leftKept);
    EXPECT_EQ(r.crossSlopeRight, c.rightKept);
    if (!c.accepted) {
      // The row was blanked (60 columns from 14) before the slopes were typed again.
      EXPECT_EQ(cellsOf(fresh.screen, 15, 14, 60),
                Text("Izquierda = 0.00%") + Text(12, ' ') + Text("Derecha = -2.00%") + Text(15, ' '));
    }
  }
}

TEST_F(GeometryForm, SlopeHintBlinksWhileTheSlopesAreTyped) {
  startAt(8);
  lines({"3.5", "3.5", "1", "1"});
  // The script stops after the four widths, so the form throws while waiting for the left slope.
  // That freezes the screen at the moment when the hint is visible.
  EXPECT_THROW(geometryForm(ui, kindOf("GeometricMedium"), record), ScriptExhausted);
  // 50 characters centred on row 25 from column 16.
  EXPECT_EQ(cellsOf(ui.screen, 25, 16, 50), Text("  INTRODUZCA  LA  PENDIENTE  CON  SU  SIGNO  +/-  "_cp));
  EXPECT_EQ(cellAt(ui.screen, 25, 16).attr, attr::BlinkBright);
  // Column 65 is the last of the hint's 50 characters (16 + 50 - 1), so both ends are checked for
  // the blinking attribute.
  EXPECT_EQ(cellAt(ui.screen, 25, 65).attr, attr::BlinkBright);
}

TEST_F(GeometryForm, AnsweringNoAsksAllSixAgainInAnEmptyFrame) {
  startAt(8);
  lines({"3.5", "3.5", "1", "1", "-2", "-2"});
  answer('N');
  // Unlike a pair of empty slopes, empty shoulder widths are accepted. They must become 0 and not
  // fall back to the 1 typed in the first round.
  lines({"3", "3", "", "", "-2.5", "-2.5"});
  answer('S');
  geometryForm(ui, kindOf("GeometricMedium"), record);
  EXPECT_EQ(record.carriagewayWidthLeft, 3.0f);
  EXPECT_EQ(record.shoulderWidthLeft, 0.0f);
  EXPECT_EQ(record.shoulderWidthRight, 0.0f);
  EXPECT_EQ(record.crossSlopeRight, -2.5f);
  // Empty widths show as blank (NUL) cells followed by " m".
  const std::vector<std::string_view> picture = {
      "    ┌──────────────────────────────────────────────────────────────────────┐    ",
      "    │                     <<< PERFIL :  12+1234.00 >>>                     │    ",
      "    │  ANCHURA  DE  LA  CALZADA :                                          │    ",
      "    │        Izquierda = 3.00 m           Derecha = 3.00 m                 │    ",
      "    │  ANCHURA  DEL  ARCEN :                                               │    ",
      "    │        Izquierdo = ░░░░ m           Derecho = ░░░░ m                 │    ",
      "    │  PENDIENTE  TRANSVERSAL  DE  LA  CALZADA :                           │    ",
      "    │        Izquierda = -2.50%           Derecha = -2.50%                 │    ",
      "    └──────────────────────────────────────────────────────────────────────┘    ",
  };
  // The two slopes differ from those of the first round as well, so a value not redrawn would show
  // up here.
  EXPECT_TRUE(sameScreen(ui.screen, pictureAt(8, picture)));
}

// No keys are queued, so a question would throw. The width set beforehand shows that the form
// leaves the record's numbers alone and does not clear them.
TEST_F(GeometryForm, ShortTagAsksNothing) {
  startAt(8);
  record.carriagewayWidthLeft = 3.25f;
  geometryForm(ui, kindOf("GeometricShort"), record);
  EXPECT_EQ(record.carriagewayWidthLeft, 3.25f);
  EXPECT_TRUE(sameScreen(ui.screen, ExpectedScreen{}));
}

}  // namespace
