/*
 * Drives the bar menu and the yes/no question against a scripted console. Each test queues its key
 * presses, makes the call, then reads characters and attributes back from ui.screen, or from
 * console.lastPresented for what stood there before the call restored it. The queue has to end in
 * a key that finishes the call: Enter for a menu, S or N for a question. Rows and columns count
 * from 1 on a screen of 25 by 80.
 */
#include "screen/menus.h"

#include <gtest/gtest.h>

#include "platform/scripted_console.h"
#include "screen_checks.h"

namespace {

// Each item is 32 characters with its blanks, so the tests that use this list all get an interior
// of 36 and a bar of 34.
const std::vector<Text> kMainMenu = {
    Text("  EJECUCION    DEL    PROGRAMA  "), Text("VISUALIZACION  DE  LOS  FICHEROS"),
    Text("  IMPRESION  DE  LOS  FICHEROS  "), Text("   F  I  N  A  L  I  Z  A  R    ")};

// The ui is built on the console, so the console must stay declared first: members are initialised
// in declaration order. GoogleTest makes a new fixture for each test, so state carries over only
// between cases looped over inside one test.
struct Menus : ::testing::Test {
  ScriptedConsole console;
  Ui ui{console};
  void down(int n) {
    for (int i = 0; i < n; ++i) console.pressExtended(keys::Down);
  }
};

TEST_F(Menus, PlacedMenuOfFourItemsWithoutTitle) {
  console.enter();
  // The answer is the item's number counted from 1, and the bar starts on item 1, so Enter alone
  // gives 1.
  EXPECT_EQ(chooseFromMenu(ui, "", kMainMenu, 13, 28), 1);
  const Screen& s = ui.screen;
  // Interior 32 + 4 = 36 by 4: rows 13 to 18, columns 28 to 65.
  EXPECT_EQ(cellsText(s, 13, 27, 40), Text(" ╔"_cp) + repeated("═"_cp, 36) + Text("╗ "_cp)) << screenDump(s);
  // Bottom border at row 13 + 4 + 1 = 18. The 40 cells read start one column left of the frame, so
  // the blanks at columns 27 and 66 show that nothing spills past it.
  EXPECT_EQ(cellsText(s, 18, 27, 40), Text(" ╚"_cp) + repeated("═"_cp, 36) + Text("╝ "_cp));
  for (int i = 1; i <= 4; ++i) {
    SCOPED_TRACE("item " + std::to_string(i));
    // Items at column 28 + 1 + (36 - 32) div 2 = 31.
    EXPECT_EQ(cellsText(s, 13 + i, 28, 38), Text("║  "_cp) + kMainMenu[i - 1] + Text("  ║"_cp));
  }
  // The bar: columns 30 to 63, 34 wide, on item 1 only.
  EXPECT_EQ(cellAt(s, 14, 29).attr, attr::Normal);
  EXPECT_EQ(firstOtherAttr(s, 14, 30, 34, attr::Reverse), -1);
  EXPECT_EQ(cellAt(s, 14, 64).attr, attr::Normal);
  for (int r = 15; r <= 17; ++r) EXPECT_EQ(firstOtherAttr(s, r, 1, 80, attr::Normal), -1);
  // The writing colour has to be normal again, or the caller's next text would come out in
  // reverse.
  EXPECT_EQ(s.colour, attr::Normal);
  EXPECT_TRUE(console.tones.empty());
}

// Centring divides the space left by the interior, without the border. The frame then runs from
// column 22 to 59, with 21 free columns on each side.
TEST_F(Menus, ZeroTopAndLeftCentreTheMenu) {
  console.enter();
  chooseFromMenu(ui, "", kMainMenu, 0, 0);
  // (25 - 4) div 2 = 10; (80 - 36) div 2 = 22.
  EXPECT_EQ(cellAt(ui.screen, 10, 22).ch, static_cast<std::uint8_t>("╔"_cp[0])) << screenDump(ui.screen);
  EXPECT_EQ(cellAt(ui.screen, 15, 59).ch, static_cast<std::uint8_t>("╝"_cp[0]));
  // Text starts at 22 + 1 + 2 = 25 and the bar one column before it, at 24.
  EXPECT_EQ(cellsText(ui.screen, 11, 25, 32), kMainMenu[0]);
  EXPECT_EQ(firstOtherAttr(ui.screen, 11, 24, 34, attr::Reverse), -1);
}

TEST_F(Menus, TitleTakesTwoRowsAboveTheItems) {
  const std::vector<Text> items = {Text("Uno       "), Text("Dos       "), Text("Tres      ")};
  console.enter();
  chooseFromMenu(ui, "MENU", items, 0, 0);
  const Screen& s = ui.screen;
  // Interior 10 + 4 = 14 by 3 + 2 = 5: rows (25 - 5) div 2 = 10 to 16, columns (80 - 14) div 2 = 33 to 48.
  EXPECT_EQ(cellsText(s, 10, 33, 16), Text("╔"_cp) + repeated("═"_cp, 14) + Text("╗"_cp)) << screenDump(s);
  // Title at 33 + 1 + (14 - 4) div 2 = 39.
  EXPECT_EQ(cellsText(s, 11, 33, 16), Text("║     MENU     ║"_cp));
  // The second title row is a single line joined to the double sides.
  EXPECT_EQ(cellsText(s, 12, 33, 16), Text("╠"_cp) + repeated("─"_cp, 14) + Text("╣"_cp));
  // Items at 33 + 1 + (14 - 10) div 2 = 36, from row 13.
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(cellsText(s, 12 + i, 33, 16), Text("║  "_cp) + items[i - 1] + Text("  ║"_cp));
  EXPECT_EQ(cellsText(s, 16, 33, 16), Text("╚"_cp) + repeated("═"_cp, 14) + Text("╝"_cp));
  // The bar starts at 36 - 1 = 35 and is 10 + 2 = 12 wide. The title pushes the first item from
  // row 11 down to row 13.
  EXPECT_EQ(firstOtherAttr(s, 13, 35, 12, attr::Reverse), -1);
  EXPECT_EQ(firstOtherAttr(s, 11, 1, 80, attr::Normal), -1);
}

// With four items, Up from 1 gives 4 and a second Up gives 3; four Downs pass through 2, 3 and 4
// and come back to 1.
TEST_F(Menus, ArrowsMoveTheBarAndWrapAround) {
  const struct {
    const char* name;
    std::vector<std::uint8_t> arrows;
    int chosen;
  } cases[] = {
      {"up from the first", {keys::Up}, 4},
      {"down to the last and past it", {keys::Down, keys::Down, keys::Down, keys::Down}, 1},
      {"down twice", {keys::Down, keys::Down}, 3},
      {"down then up", {keys::Down, keys::Up}, 1},
      {"up twice from the first", {keys::Up, keys::Up}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh screen keeps a bar left by the previous case from being counted in this one.
    ui.screen = Screen{};
    for (auto code : c.arrows) console.pressExtended(code);
    console.enter();
    EXPECT_EQ(chooseFromMenu(ui, "", kMainMenu, 13, 28), c.chosen);
    for (int i = 1; i <= 4; ++i) {
      SCOPED_TRACE("item " + std::to_string(i));
      // All four rows are checked, so a bar that moved without repainting the item it left would
      // fail here.
      EXPECT_EQ(firstOtherAttr(ui.screen, 13 + i, 30, 34, i == c.chosen ? attr::Reverse : attr::Normal), -1);
    }
    EXPECT_TRUE(console.tones.empty());
  }
}

// With a single item the bar's old and new places are the same, so a repaint that cleared the old
// place last would leave no bar at all.
TEST_F(Menus, OneItemMenuKeepsItsBarOnUpAndDown) {
  console.pressExtended(keys::Up);
  console.pressExtended(keys::Down);
  console.enter();
  EXPECT_EQ(chooseFromMenu(ui, "", {Text("SOLO")}, 5, 5), 1);
  // Interior 8 by 1 at column 5: items at 5 + 1 + 2 = 8, bar from 7, 6 wide.
  EXPECT_EQ(cellsText(ui.screen, 6, 5, 10), Text("║  SOLO  ║"_cp));
  EXPECT_EQ(firstOtherAttr(ui.screen, 6, 7, 6, attr::Reverse), -1);
  EXPECT_TRUE(console.tones.empty());
}

TEST_F(Menus, EveryKeyButEnterUpAndDownBeepsAndLeavesTheBar) {
  // The bar is moved off item 1 first, so that a key such as Home taking it back there would
  // change the answer.
  console.pressExtended(keys::Down);
  console.type("a2");
  console.press(keys::character(keys::Esc));
  console.press(keys::character(' '));
  for (auto code : {keys::Home, keys::End, keys::PgUp, keys::PgDn, keys::F1, keys::Left, keys::Del})
    console.pressExtended(code);
  console.enter();
  EXPECT_EQ(chooseFromMenu(ui, "", kMainMenu, 13, 28), 2);
  // Refused keys: two typed characters, Esc, the space and seven extended keys, 2 + 1 + 1 + 7 =
  // 11. A beep is two tones, hence 22.
  EXPECT_EQ(console.beeps(), 11);
  EXPECT_EQ(console.tones.size(), 22u);
}

TEST_F(Menus, BarsFollowTheLengthOfEachItem) {
  console.pressExtended(keys::Down);
  console.enter();
  EXPECT_EQ(chooseFromMenu(ui, "", {Text("AB"), Text("ABCDEF")}, 3, 10), 2);
  // Interior 10: items at 10 + 1 + 2 = 13; bar of item 2 from 12, 8 wide.
  EXPECT_EQ(firstOtherAttr(ui.screen, 4, 1, 80, attr::Normal), -1);
  // Columns 11 and 20 flank the bar, which covers 12 to 19, and must stay normal.
  EXPECT_EQ(cellAt(ui.screen, 5, 11).attr, attr::Normal);
  EXPECT_EQ(firstOtherAttr(ui.screen, 5, 12, 8, attr::Reverse), -1);
  EXPECT_EQ(cellAt(ui.screen, 5, 20).attr, attr::Normal);
}

TEST_F(Menus, KeysTypedBeforeTheMenuAreDiscardedAndNumLockGoesOff) {
  // These keys were waiting before the call, unlike the scripted Enter below. Had the menu taken
  // them, Down and Enter would have given 2.
  console.typedAhead = {keys::extended(keys::Down), keys::character(keys::Enter)};
  console.enter();
  EXPECT_EQ(chooseFromMenu(ui, "", kMainMenu, 0, 0), 1);
  // With Num Lock off the numeric pad sends arrows; its digits would only beep in a menu.
  EXPECT_FALSE(console.numLockState);
  EXPECT_TRUE(console.typedAhead.empty());
}

struct YesNo : Menus {
  // A blinking message on row 25 and a cursor elsewhere, to be seen restored.
  void SetUp() override {
    ui.screen.colour = attr::BlinkBright;
    moveCursor(ui.screen, 25, 3);
    writeText(ui.screen, "ESPERE");
    // With this cell, row 25 holds three attributes to bring back: blinking, reverse and normal.
    cellAt(ui.screen, 25, 40) = Cell{'R', attr::Reverse};
    ui.screen.colour = attr::Normal;
    moveCursor(ui.screen, 7, 12);
  }
};

TEST_F(YesNo, QuestionIsPaddedIntoAFullWidthBandAndTheRowComesBack) {
  const struct {
    // An odd spare column goes behind: 61 makes 71 characters and leaves 9, 4 in front and 5
    // behind. A question of 70 fills the row exactly, 2 + 70 + 8 = 80.
    int length, front, back;  // 2 + length + 8 characters, (80 - that) div 2 in front
    TextStyle style;
  } cases[] = {{60, 5, 5, 2}, {61, 4, 5, 1}, {70, 0, 0, 3}, {1, 34, 35, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE("question of " + std::to_string(c.length));
    // A copy, because the call draws its band in ui.screen itself.
    const Screen before = ui.screen;
    const Text question(static_cast<std::size_t>(c.length), 'Q');
    console.type("n");
    EXPECT_EQ(askYesNo(ui, question, c.style, 25), 0);
    // Row 25 is already restored when the call returns, so the band can only be read from the last
    // screen presented.
    const Screen& shown = console.lastPresented;
    EXPECT_EQ(rowText(shown, 25),
              Text(c.front, ' ') + Text("¿ "_cp) + question + " ? (S/N)" + Text(c.back, ' '));
    EXPECT_EQ(firstOtherAttr(shown, 25, 1, 80, styleAttribute(c.style)), -1);
    EXPECT_EQ(shown.colour, attr::Normal);
    EXPECT_EQ(ui.screen.cells, before.cells);
    EXPECT_EQ(ui.screen.cursorRow, 7);
    EXPECT_EQ(ui.screen.cursorCol, 12);
    EXPECT_EQ(ui.screen.colour, attr::Normal);
  }
}

TEST_F(YesNo, SAndNInEitherCaseAnswer) {
  const struct {
    char key;
    // Yes is -1 and not 1, so a caller that compares the answer with 1 would never see a yes.
    int result;
  } cases[] = {{'S', -1}, {'s', -1}, {'N', 0}, {'n', 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.key));
    console.type(std::string(1, c.key));
    EXPECT_EQ(askYesNo(ui, "DESEA  SALIR  DEL  PROGRAMA", 2, 25), c.result);
  }
  EXPECT_TRUE(console.tones.empty());
}

TEST_F(YesNo, OtherKeysOnlyBeep) {
  // Enter is refused as well: the question has no default answer.
  console.enter();
  console.press(keys::character(keys::Esc));
  console.type("Yy1 ");
  console.pressExtended(keys::Up);
  console.pressExtended(keys::Del);
  console.pressExtended(keys::F10);
  // Extended code 31 is Alt+S on the PC: not the letter.
  console.pressExtended(31);
  console.type("s");
  EXPECT_EQ(askYesNo(ui, "SON  CORRECTOS  TODOS  LOS  DATOS", 3, 25), -1);
  // Enter, Esc, the four characters of "Yy1 ", three named extended keys and code 31 make 1 + 1 +
  // 4 + 3 + 1 = 10 beeps.
  EXPECT_EQ(console.beeps(), 10);
  EXPECT_EQ(console.tones.size(), 20u);
}

}  // namespace
