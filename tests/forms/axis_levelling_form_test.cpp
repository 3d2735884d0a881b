#include <gtest/gtest.h>

#include "forms/expected_screen.h"
#include "forms/form_fixture.h"
#include "forms/record_forms.h"

namespace {

struct AxisLevelling : FormTest {
  RememberedReferences references;
  AxisLevelRecord record;
  void SetUp() override {
    record.profileKey = key;
    record.leftEdgeOffset = 9.0f;  // left over from an earlier point
    startAt(7);
  }
  void run() { axisLevellingForm(ui, references, record); }

  // Frame 58 wide at row 7 (columns 11 to 70) with the reference rows.
  ExpectedScreen frame(int innerRows, std::string_view level) {
    ExpectedScreen e;
    e.box(7, 11, 58, innerRows);
    e.title(8, " 12+1234.00");
    e.put(9, 15, "REFERENCIA  DE  NIVELACION :");
    e.put(10, 19, "Cota de la última Referencia = " + std::string(level) + " m");
    e.put(11, 19, "Lectura de Mira en la Referencia = 1.500 m");
    return e;
  }
};

TEST_F(AxisLevelling, ReadingAtTheAxis) {
  lines({"835.2", "1.5", "1.234"});
  answer('S');
  run();
  EXPECT_EQ(console.beeps(), 0);
  EXPECT_EQ(record.referenceLevel, 835.2f);
  EXPECT_EQ(record.referenceReading, 1.5f);
  EXPECT_EQ(record.axisReading, 1.234f);
  EXPECT_EQ(record.leftEdgeOffset, 9.0f);  // not asked, kept
  ExpectedScreen e = frame(5, "835.200");
  e.put(12, 15, "LECTURA DE MIRA EN EL NUEVO EJE = 1.234 m");
  EXPECT_TRUE(sameScreen(ui.screen, e));
}

TEST_F(AxisLevelling, ReadingAtTheLeftEdgeAddsTheDistanceRow) {
  lines({"835.2", "1.5", "", "1.234", "-3.5"});
  answer('S');
  run();
  EXPECT_EQ(console.beeps(), 1);
  // -(1.234 + 1)
  EXPECT_FLOAT_EQ(record.axisReading, -2.234f);
  EXPECT_EQ(record.leftEdgeOffset, -3.5f);
  ExpectedScreen e = frame(6, "835.200");
  e.put(12, 15, "LECTURA DE MIRA EN EL BORDE IZQUIERDO = 1.234 m");
  e.put(13, 19, "Distancia al nuevo eje = -3.50 m");
  EXPECT_TRUE(sameScreen(ui.screen, e));
}

TEST_F(AxisLevelling, BothReadingsEmptyStartsTheAxisReadingAgain) {
  lines({"835.2", "1.5", "", "", "1.234"});
  answer('S');
  run();
  EXPECT_EQ(console.beeps(), 2);
  EXPECT_EQ(record.axisReading, 1.234f);
  ExpectedScreen e = frame(5, "835.200");
  e.put(12, 15, "LECTURA DE MIRA EN EL NUEVO EJE = 1.234 m");
  EXPECT_TRUE(sameScreen(ui.screen, e));
}

TEST_F(AxisLevelling, AnsweringNoRedrawsTheFiveRowFrameWithTheRememberedReference) {
  lines({"835.2", "1.5", "", "1.234", "-3.5"});
  answer('N');
  // The references left empty: the ones typed in the first round are used.
  lines({"", "", "1.1"});
  answer('S');
  run();
  EXPECT_EQ(console.beeps(), 3);
  EXPECT_EQ(record.referenceLevel, 835.2f);
  EXPECT_EQ(record.axisReading, 1.1f);
  EXPECT_EQ(record.leftEdgeOffset, -3.5f);
  // The remembered level has its field's width: a blank before 835.200.
  ExpectedScreen e = frame(5, " 835.200");
  e.put(12, 15, "LECTURA DE MIRA EN EL NUEVO EJE = 1.100 m");
  EXPECT_TRUE(sameScreen(ui.screen, e));
}

TEST_F(AxisLevelling, KeepsItsOwnReferencesApartFromTheProfileForm) {
  references.profileLevel = " 100.000";
  references.profileReading = "1.500";
  lines({"", "835.2", "1.5", "1.234"});
  answer('S');
  run();
  // Nothing remembered for this form yet: the empty level is asked again.
  EXPECT_EQ(console.beeps(), 1);
  EXPECT_EQ(record.referenceLevel, 835.2f);
  EXPECT_EQ(references.axisLevel, Text(" 835.200"));
  EXPECT_EQ(references.profileLevel, Text(" 100.000"));
}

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
  record.leftEdgeOffset = -4;
  record.rightEdgeOffset = 4;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    ScriptedConsole keys;
    Ui fresh{keys};
    moveCursor(fresh.screen, 10, 1);
    keys.type("1.3");
    keys.enter();
    EXPECT_EQ(readingAt(fresh, c.offset, "", record, c.column), 1.3f);
    const std::string shown = c.shown;
    EXPECT_EQ(cellsOf(fresh.screen, 10, c.column, static_cast<int>(shown.size()) + 1), Text(shown + " "));
  }
}

TEST_F(ReadingAt, AnEmptyReadingIsRefusedAndAskedAgain) {
  lines({"", "1.3"});
  EXPECT_EQ(readingAt(ui, 0, "Lectura de Mira", record, 48), 1.3f);
  EXPECT_EQ(console.beeps(), 1);
  EXPECT_EQ(cellsOf(ui.screen, 10, 48, 26), Text("Lectura de Mira = 1.300 m "));
}

}  // namespace
