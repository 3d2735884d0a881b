/*
 * Tests the basic screen calls: centred text, frames, blanked areas, saved rows, beeps and
 * capitals. Each test puts the screen in a known state, makes a call or two and compares whole
 * stretches of rows, so that stray writes show too. The cursor and the writing colour are checked
 * as well, because the next write starts from them.
 */
#include "screen/primitives.h"

#include <gtest/gtest.h>

#include "platform/scripted_console.h"
#include "screen_checks.h"

namespace {

struct Primitives : ::testing::Test {
  ScriptedConsole console;
  Ui ui{console};
};

TEST_F(Primitives, ShowCentredStartsAtHalfTheSpareColumnsAndRestoresCursorAndColour) {
  // Styles 0 to 3 have their own attributes; 9 lies outside them and falls back to normal.
  struct Case {
    int length;
    TextStyle style;
    int startCol;  // (80 - length) div 2 + 1
    std::uint8_t attribute;
  } cases[] = {{5, 0, 38, attr::Normal}, {50, 1, 16, attr::BlinkBright}, {80, 2, 1, attr::Reverse},
               {7, 3, 37, attr::Bright}, {6, 9, 38, attr::Normal}};
  for (const Case& c : cases) {
    SCOPED_TRACE("length " + std::to_string(c.length) + " style " + std::to_string(c.style));
    ui.screen = Screen{};
    moveCursor(ui.screen, 3, 7);
    const Text text(static_cast<std::size_t>(c.length), 'X');
    showCentred(ui, text, c.style, 12);
    EXPECT_EQ(firstOtherAttr(ui.screen, 12, c.startCol, c.length, c.attribute), -1);
    // The whole row is compared: in the first case 37 blanks, 5 letters and 81 - 38 - 5 = 38
    // blanks.
    EXPECT_EQ(rowText(ui.screen, 12), Text(c.startCol - 1, ' ') + text + Text(81 - c.startCol - c.length, ' '));
    EXPECT_EQ(ui.screen.colour, attr::Normal);
    EXPECT_EQ(ui.screen.cursorRow, 3);
    EXPECT_EQ(ui.screen.cursorCol, 7);
  }
}

TEST_F(Primitives, ShowCentredOfAnEmptyTextWritesNothing) {
  moveCursor(ui.screen, 4, 9);
  const Screen before = ui.screen;
  // Centring zero characters would point at column 80 div 2 + 1 = 41, so the cursor check shows
  // whether it was put back.
  showCentred(ui, "", 2, 12);
  EXPECT_EQ(ui.screen.cells, before.cells);
  EXPECT_EQ(ui.screen.colour, attr::Normal);
  EXPECT_EQ(ui.screen.cursorRow, 4);
  EXPECT_EQ(ui.screen.cursorCol, 9);
}

TEST_F(Primitives, SingleFrameOfInterior76By1AtColumn2) {
  // Paint the interior so that the frame is seen not to write it.
  moveCursor(ui.screen, 6, 3);
  writeText(ui.screen, Text(76, 'x'));
  // The arguments are interior width, interior rows, top row, left column and 1 for single or 2
  // for double lines. The border adds a cell on each side, so the right edge is 2 + 76 + 1 = 79.
  drawBox(ui, 76, 1, 5, 2, 1);
  EXPECT_EQ(cellsText(ui.screen, 5, 1, 80), Text(" ┌"_cp) + repeated("─"_cp, 76) + Text("┐ "_cp)) << screenDump(ui.screen);
  EXPECT_EQ(cellsText(ui.screen, 6, 1, 80), Text(" │"_cp) + Text(76, 'x') + Text("│ "_cp));
  EXPECT_EQ(cellsText(ui.screen, 7, 1, 80), Text(" └"_cp) + repeated("─"_cp, 76) + Text("┘ "_cp));
  // Unlike showCentred, drawBox does not put the cursor back: it ends on the top left corner.
  EXPECT_EQ(ui.screen.cursorRow, 5);
  EXPECT_EQ(ui.screen.cursorCol, 2);
}

TEST_F(Primitives, CentredDoubleFrameOfInterior70By7RunsFromColumn5To76) {
  drawBox(ui, 70, 7, 4, 0, 2);
  // (80 - 70) div 2 = 5; right edge 5 + 70 + 1 = 76; bottom row 4 + 7 + 1 = 12.
  EXPECT_EQ(cellsText(ui.screen, 4, 4, 74), Text(" ╔"_cp) + repeated("═"_cp, 70) + Text("╗ "_cp)) << screenDump(ui.screen);
  for (int r = 5; r <= 11; ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    EXPECT_EQ(cellsText(ui.screen, r, 5, 72), Text("║"_cp) + Text(70, ' ') + Text("║"_cp));
  }
  EXPECT_EQ(cellsText(ui.screen, 12, 4, 74), Text(" ╚"_cp) + repeated("═"_cp, 70) + Text("╝ "_cp));
  EXPECT_EQ(rowText(ui.screen, 13), Text(80, ' '));
  EXPECT_EQ(ui.screen.cursorRow, 4);
  EXPECT_EQ(ui.screen.cursorCol, 5);
}

TEST_F(Primitives, FrameWithNoInnerRowsAndCentredWidth80StartsAtColumn1) {
  // (80 - 80) div 2 = 0, which becomes column 1; interior 78 keeps the frame inside 80 columns.
  drawBox(ui, 78, 0, 20, 0, 1);
  EXPECT_EQ(rowText(ui.screen, 20), Text("┌"_cp) + repeated("─"_cp, 78) + Text("┐"_cp));
  // Without inner rows the bottom border lies directly under the top one, at 20 + 0 + 1 = 21.
  EXPECT_EQ(rowText(ui.screen, 21), Text("└"_cp) + repeated("─"_cp, 78) + Text("┘"_cp));
  EXPECT_EQ(rowText(ui.screen, 22), Text(80, ' '));
}

TEST_F(Primitives, CentredClearAreaOfWidth72Blanks5To76) {
  for (int r = 1; r <= 25; ++r) {
    moveCursor(ui.screen, r, 1);
    writeText(ui.screen, Text(80, '#'));
  }
  // The area starts at (80 - 72) div 2 + 1 = 5 and covers rows 8 to 8 + 9 - 1 = 16.
  clearArea(ui, 72, 9, 8, 0);
  for (int r = 7; r <= 17; ++r) {
    SCOPED_TRACE("row " + std::to_string(r));
    const bool inside = r >= 8 && r <= 16;
    EXPECT_EQ(rowText(ui.screen, r), inside ? Text(4, '#') + Text(72, ' ') + Text(4, '#') : Text(80, '#'));
  }
  EXPECT_EQ(ui.screen.cursorRow, 8);
  EXPECT_EQ(ui.screen.cursorCol, 5);
}

// drawBox takes the interior size and clearArea the full one, hence the 2 added to both. The odd
// widths test that both round alike: 71 puts the frame at 9 div 2 = 4 and the area of 73 at 7 div
// 2 + 1 = 4. A different rounding in either would leave one side of the frame standing.
TEST_F(Primitives, CentredClearAreaTwoWiderThanAFrameWipesExactlyTheFrame) {
  for (int w : {70, 71, 36, 1}) {
    SCOPED_TRACE("interior width " + std::to_string(w));
    ui.screen = Screen{};
    drawBox(ui, w, 3, 6, 0, 2);
    clearArea(ui, w + 2, 3 + 2, 6, 0);
    for (int r = 1; r <= 25; ++r) EXPECT_EQ(rowText(ui.screen, r), Text(80, ' ')) << screenDump(ui.screen);
  }
}

TEST_F(Primitives, WaitAnyKeyShowsItsMessageAndTakesOneKey) {
  console.pressExtended(keys::F1);
  console.type("z");
  waitAnyKey(ui, 24);
  // 24 characters: (80 - 24) div 2 + 1 = 29.
  EXPECT_EQ(cellsText(console.lastPresented, 24, 29, 24), "Pulse cualquier tecla..."_cp);
  EXPECT_EQ(cellAt(ui.screen, 24, 28).ch, ' ');
  // F1 ended the wait, so an extended key counts as one key, and the z must remain for the next
  // reader.
  ASSERT_EQ(console.script.size(), 1u);
  EXPECT_EQ(console.script.front(), keys::character('z'));
  EXPECT_TRUE(console.tones.empty());
}

TEST_F(Primitives, TwoErrorBeepsAreFourTones) {
  errorBeep(ui);
  errorBeep(ui);
  // One beep is a high tone and then a low one. Comparing the full list checks their order as well
  // as their number.
  const std::vector<Tone> expected = {{890, 0.6}, {705, 0.6}, {890, 0.6}, {705, 0.6}};
  EXPECT_EQ(console.tones, expected);
  EXPECT_EQ(console.beeps(), 2);
}

// A saved row holds a foreground and a background number for each cell. Blinking adds 16 to the
// foreground, so Bright is 15 and BlinkBright 31. An attribute such as 0x17 is saved as 7 on 0,
// which is why it comes back normal.
TEST_F(Primitives, SavedRowKeepsTheProgramsColoursAndTurnsOthersNormal) {
  const struct {
    int col;
    std::uint8_t stored, foreground, background, restored;
  } cells[] = {
      {1, attr::Normal, 7, 0, attr::Normal},      {2, attr::Reverse, 0, 7, attr::Reverse},
      {3, attr::Bright, 15, 0, attr::Bright},     {4, attr::BlinkBright, 31, 0, attr::BlinkBright},
      {5, 0x17, 7, 0, attr::Normal},              {6, 0x0A, 10, 0, 0x0A},
      {7, 0x8E, 7, 0, attr::Normal},              {8, 0x00, 0, 0, 0x00},
  };
  // Each column gets its own letter, so a row restored one column off would be noticed.
  for (const auto& c : cells) cellAt(ui.screen, 25, c.col) = Cell{static_cast<std::uint8_t>('a' + c.col), c.stored};
  const SavedRow saved = saveRow(ui, 25);
  EXPECT_EQ(ui.screen.cursorRow, 25);
  EXPECT_EQ(ui.screen.cursorCol, 1);

  // The whole row is overwritten in another colour, so what is read back afterwards can only come
  // from the saved copy.
  moveCursor(ui.screen, 25, 1);
  ui.screen.colour = attr::Reverse;
  writeText(ui.screen, Text(80, '?'));
  ui.screen.colour = attr::Normal;
  restoreRow(ui, 25, saved);

  for (const auto& c : cells) {
    SCOPED_TRACE("column " + std::to_string(c.col));
    // Pairs start at 2 * (col - 1): column 3 has its foreground at 4 and its background at 5.
    EXPECT_EQ(saved.colours[2 * (c.col - 1)], c.foreground);
    EXPECT_EQ(saved.colours[2 * (c.col - 1) + 1], c.background);
    EXPECT_EQ(cellAt(ui.screen, 25, c.col).ch, 'a' + c.col);
    EXPECT_EQ(cellAt(ui.screen, 25, c.col).attr, c.restored);
  }
  EXPECT_EQ(cellsText(ui.screen, 25, 9, 72), Text(72, ' '));
  EXPECT_EQ(firstOtherAttr(ui.screen, 25, 9, 72, attr::Normal), -1);
  EXPECT_EQ(ui.screen.colour, attr::Normal);
}

// Ñ is kept as a letter of its own. Characters outside the conversion, such as ü, ç and the
// already capital Á, pass through unchanged.
TEST_F(Primitives, UpperNoAccents) {
  const struct {
    std::string_view in, out;
  } cases[] = {
      {"Nivelación año"_cp, "NIVELACION AÑO"_cp},
      {"Geometría de la Nueva Plataforma"_cp, "GEOMETRIA DE LA NUEVA PLATAFORMA"_cp},
      {"áéíóúñ"_cp, "AEIOUÑ"_cp},
      {"üÁç 1.5-z"_cp, "üÁç 1.5-Z"_cp},
      {"", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(cp850::toUtf8(c.in));
    EXPECT_EQ(upperNoAccents(c.in), c.out);
  }
}

TEST_F(Primitives, FlushTypeAheadAndNumLockReachTheConsole) {
  console.typedAhead = {keys::character('1'), keys::extended(keys::Down)};
  flushTypeAhead(ui);
  EXPECT_TRUE(console.typedAhead.empty());
  numLockOff(ui);
  EXPECT_FALSE(console.numLockState);
  // Switching on right after off means this check cannot pass on the console's starting state.
  numLockOn(ui);
  EXPECT_TRUE(console.numLockState);
}

}  // namespace
