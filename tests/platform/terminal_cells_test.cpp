/*
 * Checks how a screen cell's two bytes become what curses can show. glyphFor turns the character
 * byte into a Unicode character or a line-drawing letter, depending on whether the locale is
 * UTF-8; cursesAttributes turns the colour byte into attribute flags.
 */
#include "platform/terminal_cells.h"

#include <gtest/gtest.h>

#include <curses.h>

#include "platform/cp850.h"

TEST(TerminalCells, EveryByteShowsItsCp850GlyphInAUtf8Locale) {
  for (int b = 1; b < 256; ++b) {
    const CellGlyph g = glyphFor(static_cast<std::uint8_t>(b), true);
    EXPECT_EQ(g.character, cp850::kToUnicode[b]) << b;
    EXPECT_EQ(g.lineDrawing, 0) << b;
  }
  // Byte 0 is left out of the loop because it must show as a blank.
  EXPECT_EQ(glyphFor(0, true).character, U' ');
  EXPECT_EQ(glyphFor(0xA2, true).character, U'ó');
  EXPECT_EQ(glyphFor(0xC9, true).character, U'╔');
}

TEST(TerminalCells, WithoutUtf8BoxesUseLineDrawingAndTheRestAQuestionMark) {
  struct Case {
    std::string_view utf8;
    char32_t character;
    char lineDrawing;
  };
  // Single and double frames share a letter, as ─ and ═ both give q. A letter of 0 means the
  // character itself is shown.
  const Case cases[] = {
      {"A", U'A', 0},   {"~", U'~', 0},   {"─", U'─', 'q'}, {"═", U'═', 'q'}, {"│", U'│', 'x'},
      {"║", U'║', 'x'}, {"┌", U'┌', 'l'}, {"╔", U'╔', 'l'}, {"┐", U'┐', 'k'}, {"╗", U'╗', 'k'},
      {"└", U'└', 'm'}, {"╚", U'╚', 'm'}, {"┘", U'┘', 'j'}, {"╝", U'╝', 'j'}, {"╠", U'╠', 't'},
      {"╣", U'╣', 'u'}, {"█", U'█', '0'}, {"ó", U'?', 0},   {"Ñ", U'?', 0},   {"¿", U'?', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    const Text byte = cp850::fromUtf8(c.utf8);
    ASSERT_EQ(byte.size(), 1u);
    const CellGlyph g = glyphFor(static_cast<std::uint8_t>(byte[0]), false);
    EXPECT_EQ(g.lineDrawing, c.lineDrawing);
    if (c.lineDrawing == 0) {
      EXPECT_EQ(g.character, c.character);
    }
  }
}

TEST(TerminalCells, TheFourColourPairs) {
  EXPECT_EQ(cursesAttributes(0x07), A_NORMAL);
  EXPECT_EQ(cursesAttributes(0x70), A_REVERSE);
  EXPECT_EQ(cursesAttributes(0x0F), A_BOLD);
  // 0x8F is 0x80 for blinking plus 0x0F, bright white.
  EXPECT_EQ(cursesAttributes(0x8F), A_BOLD | A_BLINK);
}
