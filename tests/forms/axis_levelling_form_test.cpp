/*
 * Drives axisLevellingForm and readingAt with scripted keys and compares the record, the beeps and
 * the whole screen with what is expected. The first half follows the form through its two ways of
 * getting the axis reading, a round answered with N, and the references it remembers between
 * rounds. The second half calls readingAt directly against a carriageway whose edges are already
 * levelled. In both, the keys are queued and the cursor is placed before the call, because drawing
 * begins at the cursor's row and the answers are taken from the queue in order.
 */
#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string_view>
#include <vector>

#include "forms/expected_screen.h"
#include "forms/form_fixture.h"
#include "forms/record_forms.h"

namespace {

// The form draws from the cursor's row down, so the 7 set here is the row the pictures are
// compared at. The record starts with just its key and an old edge distance, which lets a test
// tell a distance that was kept from one that was typed.
struct AxisLevelling : FormTest {
  RememberedReferences references;
  AxisLevelRecord record;
  void SetUp() override {
    record.profileKey = key;
    record.leftEdgeOffset = 9.0f;  // left over from an earlier point
    startAt(7);
  }
  void run() { axisLevellingForm(ui, references, record); }
};

// The frame 58 wide at row 7 (columns (80 - 58) div 2 = 11 to 70): the
// reference rows, then the reading at the axis, or, when that is left empty,
// the reading at the left edge and its distance on a sixth row.
TEST_F(AxisLevelling, TheReadingAtTheAxisOrAtTheLeftEdge) {
  // An empty line moves the form from the axis question to the edge question, or back again, and
  // costs one beep each time. So the edge case expects 1 beep, and the case with both readings
  // empty expects 2 before its third question is answered.
  const struct {
    const char* name;
    std::initializer_list<std::string_view> typed;
    int beeps;
    float axisReading;    // as typed, or (computed) from the edge reading
    bool computed;
    std::optional<float> leftEdgeOffset;  // nothing where it does not matter
    std::vector<std::string_view> picture;
  } cases[] = {
      // The edge's distance is not asked: the one left over is kept.
      {"at the axis", {"835.2", "1.5", "1.234"}, 0, 1.234f, false, 9.0f,
       {
           "          ┌──────────────────────────────────────────────────────────┐          ",
           "          │               <<< PERFIL :  12+1234.00 >>>               │          ",
           "          │   REFERENCIA  DE  NIVELACION :                           │          ",
           "          │       Cota de la última Referencia = 835.200 m           │          ",
           "          │       Lectura de Mira en la Referencia = 1.500 m         │          ",
           "          │   LECTURA DE MIRA EN EL NUEVO EJE = 1.234 m              │          ",
           "          └──────────────────────────────────────────────────────────┘          ",
       }},
      // -(1.234 + 1)
      {"at the left edge", {"835.2", "1.5", "", "1.234", "-3.5"}, 1, -2.234f, true, -3.5f,
       {
           "          ┌──────────────────────────────────────────────────────────┐          ",
           "          │               <<< PERFIL :  12+1234.00 >>>               │          ",
           "          │   REFERENCIA  DE  NIVELACION :                           │          ",
           "          │       Cota de la última Referencia = 835.200 m           │          ",
           "          │       Lectura de Mira en la Referencia = 1.500 m         │          ",
           "          │   LECTURA DE MIRA EN EL BORDE IZQUIERDO = 1.234 m        │          ",
           "          │       Distancia al nuevo eje = -3.50 m                   │          ",
           "          └──────────────────────────────────────────────────────────┘          ",
       }},
      {"both readings empty: the axis again", {"835.2", "1.5", "", "", "1.234"}, 2, 1.234f, false, std::nullopt,
       {
           "          ┌──────────────────────────────────────────────────────────┐          ",
           "          │               <<< PERFIL :  12+1234.00 >>>               │          ",
           "          │   REFERENCIA  DE  NIVELACION :                           │          ",
           "          │       Cota de la última Referencia = 835.200 m           │          ",
           "          │       Lectura de Mira en la Referencia = 1.500 m         │          ",
           "          │   LECTURA DE MIRA EN EL NUEVO EJE = 1.234 m              │          ",
           "          └──────────────────────────────────────────────────────────┘          ",
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Record, references and screen are new for each case, so nothing remembered or drawn by one
    // case can help the next. The console is the fixture's and is shared, which is why its tones
    // are cleared before the keys are queued.
    AxisLevelRecord typed;
    typed.profileKey = key;
    typed.leftEdgeOffset = 9.0f;  // left over from an earlier point
    RememberedReferences fresh;
    Ui form{console};
    moveCursor(form.screen, 7, 1);
    console.tones.clear();
    lines(c.typed);
    answer('S');
    axisLevellingForm(form, fresh, typed);
    EXPECT_EQ(console.beeps(), c.beeps);
    EXPECT_EQ(typed.referenceLevel, 835.2f);
    EXPECT_EQ(typed.referenceReading, 1.5f);
    if (c.computed) {
      // The computed reading comes out of float arithmetic and may differ from the literal in its
      // last bits, so it is compared with a tolerance. Typed readings must match exactly.
      EXPECT_FLOAT_EQ(typed.axisReading, c.axisReading);
    } else {
      EXPECT_EQ(typed.axisReading, c.axisReading);
    }
    if (c.leftEdgeOffset) {
      EXPECT_EQ(typed.leftEdgeOffset, *c.leftEdgeOffset);
    }
    EXPECT_TRUE(sameScreen(form.screen, pictureAt(7, c.picture)));
  }
}

TEST_F(AxisLevelling, AnsweringNoRedrawsTheFiveRowFrameWithTheRememberedReference) {
  // This round goes through the left edge and leaves a frame with six inner rows, on rows 7 to 14.
  // The next round needs one row less.
  lines({"835.2", "1.5", "", "1.234", "-3.5"});
  answer('N');
  // The references left empty: the ones typed in the first round are used.
  lines({"", "", "1.1"});
  answer('S');
  run();
  // One beep is for the empty axis reading of the first round. The other two belong to the second
  // round, where both references are left empty and taken from memory.
  EXPECT_EQ(console.beeps(), 3);
  EXPECT_EQ(record.referenceLevel, 835.2f);
  EXPECT_EQ(record.axisReading, 1.1f);
  // The second round reads at the axis and does not ask for the distance, so the -3.5 typed in the
  // first round stays in the record.
  EXPECT_EQ(record.leftEdgeOffset, -3.5f);
  // The remembered level has its field's width: a blank before 835.200.
  const std::vector<std::string_view> picture = {
      "          ┌──────────────────────────────────────────────────────────┐          ",
      "          │               <<< PERFIL :  12+1234.00 >>>               │          ",
      "          │   REFERENCIA  DE  NIVELACION :                           │          ",
      "          │       Cota de la última Referencia =  835.200 m          │          ",
      "          │       Lectura de Mira en la Referencia = 1.500 m         │          ",
      "          │   LECTURA DE MIRA EN EL NUEVO EJE = 1.100 m              │          ",
      "          └──────────────────────────────────────────────────────────┘          ",
  };
  // The picture ends on row 13 and the rest must be blank, so this also proves that the bottom
  // line of the taller first frame on row 14 and the question put to the user are gone.
  EXPECT_TRUE(sameScreen(ui.screen, pictureAt(7, picture)));
}

// The profile form's references are filled in beforehand. If the axis form took them, the empty
// line would yield 100 instead of a beep and a second question.
TEST_F(AxisLevelling, KeepsItsOwnReferencesApartFromTheProfileForm) {
  references.profileLevel = " 100.000";
  references.profileReading = "1.500";
  lines({"", "835.2", "1.5", "1.234"});
  answer('S');
  run();
  // Nothing remembered for this form yet: the empty level is asked again.
  EXPECT_EQ(console.beeps(), 1);
  EXPECT_EQ(record.referenceLevel, 835.2f);
  // What is remembered is the text padded to the field's eight characters, not the number, hence
  // the blank before 835.200.
  EXPECT_EQ(references.axisLevel, Text(" 835.200"));
  EXPECT_EQ(references.profileLevel, Text(" 100.000"));
}

// A carriageway from -3.5 to 3.6 with both edge readings known. The unequal sides and readings
// make a mix-up of left and right visible.
struct ReadingAt : FormTest {
  LevellingRecord record;
  void SetUp() override {
    record.leftEdgeOffset = -3.5f;
    record.leftEdgeReading = 1.1f;
    record.rightEdgeOffset = 3.6f;
    record.rightEdgeReading = 1.2f;
    startAt(10);
  }
};

// The limits belong to the carriageway: -3.5 is the left edge itself and gives its reading 1.1,
// while -3.75 lies beyond it and gives a blank. No keys are queued, so a question would find the
// script empty.
TEST_F(ReadingAt, OffTheCarriagewayOrOnAnEdgeNothingIsAsked) {
  const struct {
    float offset;
    bool blank;
    float value;
  } cases[] = {{-3.75f, true, 0}, {3.75f, true, 0}, {-3.5f, false, 1.1f}, {3.6f, false, 1.2f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.offset);
    const float got = readingAt(ui, c.offset, "", record, 11);
    if (c.blank) {
      EXPECT_TRUE(isBlank(got));
    } else {
      EXPECT_EQ(got, c.value);
    }
  }
  // The four calls share one screen, so a single comparison shows that none of them drew anything.
  EXPECT_TRUE(sameScreen(ui.screen, ExpectedScreen{}));
}

TEST_F(ReadingAt, BuiltLabelsByColumn) {
  const struct {
    float offset;
    int column;
    const char* shown;
  } cases[] = {
      {-3.75f, 11, "A 3.75 m = 1.300 m"}, {-1.25f, 11, "A 1.25 m = 1.300 m"}, {-2.5f, 31, "; a 2.5 m = 1.300 m"},
      {1.25f, 53, "; a 1.25 m = 1.300 m"}, {3.5f, 30, "; a 3.5 m = 1.300 m"},
  };
  // The edges are moved out to 4 m on both sides so that the offsets in the table, up to 3.75, lie
  // strictly inside and are asked for.
  record.leftEdgeOffset = -4;
  record.rightEdgeOffset = 4;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    ScriptedConsole keys;
    Ui fresh{keys};
    moveCursor(fresh.screen, 10, 1);
    keys.type("1.3");
    keys.enter();
    // The built label drops the sign of the offset and its trailing zeros: -2.5 at column 31 reads
    // "; a 2.5 m". At column 11 the label opens with a capital A, at the other columns with a
    // semicolon.
    EXPECT_EQ(readingAt(fresh, c.offset, "", record, c.column), 1.3f);
    const std::string shown = c.shown;
    // One cell more than the expected text is compared, so that a character left over right after
    // the unit would be noticed.
    EXPECT_EQ(cellsOf(fresh.screen, 10, c.column, static_cast<int>(shown.size()) + 1), Text(shown + " "));
  }
}

TEST_F(ReadingAt, AnEmptyReadingIsRefusedAndAskedAgain) {
  lines({"", "1.3"});
  // A label passed in is shown as it stands. The retyped value must land where the empty one was:
  // 15 characters of label, 3 for the equals sign, 5 of number and 2 of unit make 25, and the 26th
  // cell must be blank.
  EXPECT_EQ(readingAt(ui, 0, "Lectura de Mira", record, 48), 1.3f);
  EXPECT_EQ(console.beeps(), 1);
  EXPECT_EQ(cellsOf(ui.screen, 10, 48, 26), Text("Lectura de Mira = 1.300 m "));
}

}  // namespace
