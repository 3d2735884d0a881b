/*
 * Types layer thicknesses into the form through the scripted console and checks both the stored
 * record and the screen that remains. Each round asks for four layers in a fixed order and ends
 * with S or N; an empty line means that the layer is absent and is stored as 0. The frame reaches
 * down to row 25, the row that the closing question also uses, so the tests look at the last
 * presented screen for the question and at ui.screen for the restored border.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "forms/expected_screen.h"
#include "forms/form_fixture.h"
#include "forms/record_forms.h"

namespace {

struct ThicknessForm : FormTest {
  ThicknessRecord record;
  void SetUp() override {
    // The key appears in the heading of every picture below.
    record.profileKey = key;
    // Six inner rows and two borders fill rows 18 to 25, the last of the screen.
    startAt(18);
  }
};

TEST_F(ThicknessForm, TwoLayersAndTwoEmpty) {
  lines({"40", "60", "", ""});
  answer('S');
  thicknessForm(ui, record);
  EXPECT_EQ(record.thicknessWearing, 40);
  EXPECT_EQ(record.thicknessIntermediate, 60);
  // Empty input gives a plain zero here, and the three cells of the field keep their shading on
  // the screen.
  EXPECT_EQ(record.thicknessBase1, 0);
  EXPECT_EQ(record.thicknessBase2, 0);
  // The frame of 54 x 6 at row 18 (columns 13 to 68); inputs at 46, 45, 44, 44.
  const std::vector<std::string_view> picture = {
      "            ┌──────────────────────────────────────────────────────┐            ",
      "            │             <<< PERFIL :  12+1234.00 >>>             │            ",
      "            │ ESPESORES (en mm) DE MEZCLA BITUMINOSA EN REFUERZO:  │            ",
      "            │             Capa de Rodadura = 40 mm                 │            ",
      "            │             Capa Intermedia = 60 mm                  │            ",
      "            │             Capa de Base 1 = ░░░ mm                  │            ",
      "            │             Capa de Base 2 = ░░░ mm                  │            ",
      "            └──────────────────────────────────────────────────────┘            ",
  };
  // Row 25 must show the bottom border again, although the question was written over it while the
  // form waited for the answer.
  EXPECT_TRUE(sameScreen(ui.screen, pictureAt(18, picture)));
  // This question has single blanks: (80 - 39) div 2 = 20 blanks before it.
  EXPECT_EQ(cellsOf(console.lastPresented, 25, 21, 39), Text("¿ SON CORRECTOS TODOS LOS DATOS ? (S/N)"_cp));
}

TEST_F(ThicknessForm, LimitsOfTheField) {
  // 1000 has four digits and 45.5 a decimal: both refused and typed again; 045 keeps its zero on screen.
  lines({"1000", "045", "45.5", "5", "999", ""});
  answer('S');
  thicknessForm(ui, record);
  // One beep for each refused line; the empty line at the end is a valid answer and makes no
  // sound.
  EXPECT_EQ(console.beeps(), 2);
  EXPECT_EQ(record.thicknessWearing, 45);
  EXPECT_EQ(record.thicknessIntermediate, 5);
  // The largest value that fits the three digits of the field.
  EXPECT_EQ(record.thicknessBase1, 999);
  EXPECT_EQ(record.thicknessBase2, 0);
  const std::vector<std::string_view> picture = {
      "            ┌──────────────────────────────────────────────────────┐            ",
      "            │             <<< PERFIL :  12+1234.00 >>>             │            ",
      "            │ ESPESORES (en mm) DE MEZCLA BITUMINOSA EN REFUERZO:  │            ",
      "            │             Capa de Rodadura = 045 mm                │            ",
      "            │             Capa Intermedia = 5 mm                   │            ",
      "            │             Capa de Base 1 = 999 mm                  │            ",
      "            │             Capa de Base 2 = ░░░ mm                  │            ",
      "            └──────────────────────────────────────────────────────┘            ",
  };
  EXPECT_TRUE(sameScreen(ui.screen, pictureAt(18, picture)));
}

TEST_F(ThicknessForm, AnsweringNoAsksTheFourAgain) {
  lines({"10", "20", "30", "40"});
  answer('N');
  // Nothing is remembered from the first round: four empty lines do not bring back 10, 20, 30 and
  // 40 but set the layers to 0.
  lines({"", "", "", ""});
  answer('S');
  thicknessForm(ui, record);
  EXPECT_EQ(record.thicknessWearing, 0);
  EXPECT_EQ(record.thicknessBase2, 0);
  const std::vector<std::string_view> picture = {
      "            ┌──────────────────────────────────────────────────────┐            ",
      "            │             <<< PERFIL :  12+1234.00 >>>             │            ",
      "            │ ESPESORES (en mm) DE MEZCLA BITUMINOSA EN REFUERZO:  │            ",
      "            │             Capa de Rodadura = ░░░ mm                │            ",
      "            │             Capa Intermedia = ░░░ mm                 │            ",
      "            │             Capa de Base 1 = ░░░ mm                  │            ",
      "            │             Capa de Base 2 = ░░░ mm                  │            ",
      "            └──────────────────────────────────────────────────────┘            ",
  };
  // The fields are shaded again over their full width, so no digit of the first round remains
  // visible.
  EXPECT_TRUE(sameScreen(ui.screen, pictureAt(18, picture)));
}

}  // namespace
