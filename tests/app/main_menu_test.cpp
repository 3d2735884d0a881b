#include <gtest/gtest.h>

#include <filesystem>

#include "app/main_menu.h"
#include "frame_fixture.h"

namespace fs = std::filesystem;

TEST_F(FrameTest, MainMenuLayout) {
  state->workingDirectory = "C:\\OBRA\\";
  console.enter();
  EXPECT_EQ(showMainMenu(ui, *state), 1);
  // Outer box: interior 61 x 12 centred, (80 - 61) div 2 = 9: columns 9-71, rows 5-18.
  EXPECT_TRUE(doubleFrame(5, 9, 18, 71)) << dump();
  // Menu: interior 41 + 4 = 45 by 4 + 2, (80 - 45) div 2 = 17: columns 17-63, rows 8-15.
  EXPECT_TRUE(doubleFrame(8, 17, 15, 63));
  // Title at 17 + 1 + (45 - 41) div 2 = 20; items at 17 + 1 + (45 - 32) div 2 = 24.
  EXPECT_EQ(text(9, 20, 41), "REGULARIZACION  CON  MEZCLAS  BITUMINOSAS") << dump();
  EXPECT_EQ(text(11, 24, 32), "  EJECUCION    DEL    PROGRAMA  ");
  EXPECT_EQ(text(12, 24, 32), "VISUALIZACION  DE  LOS  FICHEROS");
  EXPECT_EQ(text(13, 24, 32), "  IMPRESION  DE  LOS  FICHEROS  ");
  EXPECT_EQ(text(14, 24, 32), "   F  I  N  A  L  I  Z  A  R    ");
  EXPECT_TRUE(allAttr(11, 23, 34, attr::Reverse));
  EXPECT_EQ(attrAt(11, 22), attr::Normal);
  EXPECT_EQ(state->activityTitle, "REGULARIZACION  CON  MEZCLAS  BITUMINOSAS");
  EXPECT_EQ(row(21), std::string(80, ' '));  // on C:\ nothing until the run is complete
}

TEST_F(FrameTest, Row21TellsWhereTheFilesAre) {
  struct Case {
    const char* directory;
    bool complete;
    int startCol;
    const char* message;
  };
  const Case cases[] = {
      // 63 characters: (80 - 63) div 2 + 1 = 9.
      {"A:\\OBRA\\", false, 9, "   NO RETIRE EL DISCO DURANTE TODA LA EJECUCION DEL PROGRAMA   "},
      {"\\DATOS\\", false, 9, "   NO RETIRE EL DISCO DURANTE TODA LA EJECUCION DEL PROGRAMA   "},
      // 37 + 8 + 2 = 47 characters: (80 - 47) div 2 + 1 = 17.
      {"A:\\OBRA\\", true, 17, "  LOS FICHEROS QUEDAN GRABADOS EN >> A:\\OBRA\\  "},
      {"C:\\OBRA\\", true, 17, "  LOS FICHEROS QUEDAN GRABADOS EN >> C:\\OBRA\\  "},
      // The longest working directory (41 typed, 43 once normalised): 37 + 43
      // fill the row from column 1; the two closing blanks find no room.
      {"C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABC\\", true, 1,
       "  LOS FICHEROS QUEDAN GRABADOS EN >> C:\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABCDEFGH\\ABC\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.directory) + (c.complete ? " complete" : ""));
    state->workingDirectory = c.directory;
    state->activityFlags[runComplete] = c.complete;
    console.enter();
    showMainMenu(ui, *state);
    const int n = static_cast<int>(std::string(c.message).size());
    EXPECT_EQ(text(21, c.startCol, n), c.message);
    EXPECT_TRUE(allAttr(21, c.startCol, n, attr::Reverse));
    if (c.startCol > 1) {
      EXPECT_EQ(attrAt(21, c.startCol - 1), attr::Normal);
    }
    if (c.startCol + n <= 80) {
      EXPECT_EQ(attrAt(21, c.startCol + n), attr::Normal);
    }
    EXPECT_EQ(row(22), std::string(80, ' ')) << dump();  // nothing runs over onto row 22
    EXPECT_TRUE(allAttr(22, 1, 80, attr::Normal));
  }
}

namespace {
int g_choices[5];
void countChoices(Ui&, ProgramState&, int choice) { ++g_choices[choice]; }
}  // namespace

TEST_F(FrameTest, ChoicesReturnToTheMenuAndTheFourthEndsWithoutAQuestion) {
  std::fill(std::begin(g_choices), std::end(g_choices), 0);
  answerDirectory("c:\\obras\\n340");
  console.enter();  // choice 1
  down(2);
  console.enter();  // choice 3
  console.pressExtended(keys::Up);
  console.enter();  // the bar starts again on choice 1: Up wraps to 4
  const EndProgram end = run(countChoices);
  EXPECT_EQ(end.exitStatus, 0);
  EXPECT_EQ(g_choices[1], 1);
  EXPECT_EQ(g_choices[3], 1);
  EXPECT_EQ(g_choices[4], 0);
  EXPECT_EQ(console.beeps(), 0);
  EXPECT_TRUE(console.script.empty());
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(row(r), std::string(80, ' ')) << r;
  EXPECT_TRUE(fs::is_directory(fs::path(dir.path) / "C" / "OBRAS" / "N340"));
  EXPECT_EQ(state->workingDirectory, "C:\\OBRAS\\N340\\");
  EXPECT_EQ(state->directoryLabel, "OBRAS\\N340");
}

namespace {
std::vector<Screen> g_menusChosenFrom;
// The guided run itself, noting the menu it was chosen from.
void noteMenuAndRun(Ui& ui, ProgramState& state, int choice) {
  g_menusChosenFrom.push_back(ui.screen);
  runMainMenuChoice(ui, state, choice);
}
}  // namespace

// The guided run chosen again after a complete run skips its pass as before,
// and the menu it comes back to says that the run is complete and how to
// start another, on row 23, which the menu's screens leave blank. A pass
// that had nothing to do for another reason (a stretch of two profiles)
// comes back without a word.
TEST_F(FrameTest, AfterACompleteRunTheGuidedRunSaysSoOnRow23) {
  const struct {
    bool complete;
    const char* row23;
  } cases[] = {
      // 72 characters: (80 - 72) div 2 + 1 = 5.
      {true, "    EJECUCION COMPLETA: PARA OTRA, FINALIZAR Y VOLVER A ARRANCAR EL PROGRAMA    "},
      {false, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.complete ? "complete" : "two profiles");
    state = std::make_unique<ProgramState>();
    state->workingDirectory = "C:\\OBRA\\";
    state->activityFlags.fill(true);
    state->activityFlags[runComplete] = c.complete;
    state->profileIndex = {{makeKey(" 12+ 980.00"), 1}, {makeKey(" 13+ 020.00"), 2}};
    g_menusChosenFrom.clear();
    console.enter();  // the guided run: nothing to do
    console.enter();  // and again
    chooseEnd();
    EXPECT_THROW(mainMenuLoop(ui, *state, noteMenuAndRun), EndProgram);
    EXPECT_TRUE(console.script.empty());
    ASSERT_EQ(g_menusChosenFrom.size(), 2u);
    // The menu before the first choice has an empty row 23.
    EXPECT_EQ(cp850::toUtf8(rowText(g_menusChosenFrom[0], 23)), std::string(80, ' '));
    const Screen& after = g_menusChosenFrom[1];
    EXPECT_EQ(cp850::toUtf8(rowText(after, 23)), c.complete ? c.row23 : std::string(80, ' ')) << screenDump(after);
    if (c.complete) {
      for (int col = 5; col < 5 + 72; ++col) EXPECT_EQ(cellAt(after, 23, col).attr, attr::Bright) << col;
      EXPECT_NE(rowText(after, 21).find("LOS FICHEROS QUEDAN GRABADOS EN >> C:\\OBRA\\"), std::string::npos);
    }
    EXPECT_EQ(rowText(after, 22), std::string(80, ' '));
    EXPECT_EQ(rowText(after, 24), std::string(80, ' '));
  }
}
