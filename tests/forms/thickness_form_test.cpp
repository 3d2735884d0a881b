#include <gtest/gtest.h>

#include "forms/expected_screen.h"
#include "forms/form_fixture.h"
#include "forms/record_forms.h"

namespace {

struct ThicknessForm : FormTest {
  ThicknessRecord record;
  void SetUp() override {
    record.profileKey = key;
    startAt(18);
  }
  // The frame of 54 x 6 at row 18 (columns 13 to 68) with its heading; inputs at 46, 45, 44, 44.
  ExpectedScreen frameWith(std::string_view wearing, std::string_view intermediate, std::string_view base1,
                           std::string_view base2) {
    ExpectedScreen e;
    e.box(18, 13, 54, 6);
    e.title(19, " 12+1234.00");
    e.put(20, 15, "ESPESORES (en mm) DE MEZCLA BITUMINOSA EN REFUERZO:");
    e.put(21, 27, "Capa de Rodadura = " + std::string(wearing) + " mm");
    e.put(22, 27, "Capa Intermedia = " + std::string(intermediate) + " mm");
    e.put(23, 27, "Capa de Base 1 = " + std::string(base1) + " mm");
    e.put(24, 27, "Capa de Base 2 = " + std::string(base2) + " mm");
    return e;
  }
};

TEST_F(ThicknessForm, TwoLayersAndTwoEmpty) {
  lines({"40", "60", "", ""});
  answer('S');
  thicknessForm(ui, record);
  EXPECT_EQ(record.thicknessWearing, 40);
  EXPECT_EQ(record.thicknessIntermediate, 60);
  EXPECT_EQ(record.thicknessBase1, 0);
  EXPECT_EQ(record.thicknessBase2, 0);
  EXPECT_TRUE(sameScreen(ui.screen, frameWith("40", "60", nuls(3), nuls(3))));
  // This question has single blanks: (80 - 39) div 2 = 20 blanks before it.
  EXPECT_EQ(cellsOf(console.lastPresented, 25, 21, 39), Text("¿ SON CORRECTOS TODOS LOS DATOS ? (S/N)"_cp));
}

TEST_F(ThicknessForm, LimitsOfTheField) {
  // 1000 has four digits and 45.5 a decimal: both refused and typed again; 045 keeps its zero on screen.
  lines({"1000", "045", "45.5", "5", "999", ""});
  answer('S');
  thicknessForm(ui, record);
  EXPECT_EQ(console.beeps(), 2);
  EXPECT_EQ(record.thicknessWearing, 45);
  EXPECT_EQ(record.thicknessIntermediate, 5);
  EXPECT_EQ(record.thicknessBase1, 999);
  EXPECT_EQ(record.thicknessBase2, 0);
  EXPECT_TRUE(sameScreen(ui.screen, frameWith("045", "5", "999", nuls(3))));
}

TEST_F(ThicknessForm, AnsweringNoAsksTheFourAgain) {
  lines({"10", "20", "30", "40"});
  answer('N');
  lines({"", "", "", ""});
  answer('S');
  thicknessForm(ui, record);
  EXPECT_EQ(record.thicknessWearing, 0);
  EXPECT_EQ(record.thicknessBase2, 0);
  EXPECT_TRUE(sameScreen(ui.screen, frameWith(nuls(3), nuls(3), nuls(3), nuls(3))));
}

}  // namespace
