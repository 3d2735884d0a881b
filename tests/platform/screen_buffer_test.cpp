/*
 * Checks the CP850 conversions and the 25 x 80 grid of cells. The first two tests convert literals
 * and single bytes without a screen. The other two each fill a fresh Screen through its cursor,
 * then read cells back by row and column, counted from 1, to pin when a scroll happens and which
 * rows it moves.
 */
#include "platform/screen_buffer.h"

#include <gtest/gtest.h>

#include "platform/cp850.h"

TEST(Cp850, LiteralsAreConvertedOnceToSingleBytes) {
  constexpr std::string_view t = "   Revisión  2.0   "_cp;
  // 3 + 8 + 2 + 3 + 3 characters; left as UTF-8 the ó would take two bytes and make it 20.
  EXPECT_EQ(t.size(), 19u);
  EXPECT_EQ(static_cast<unsigned char>(t[9]), 0xA2);  // ó
  EXPECT_EQ(static_cast<unsigned char>("Ñ┌═╝"_cp[0]), 0xA5);
  EXPECT_EQ(static_cast<unsigned char>("Ñ┌═╝"_cp[1]), 218);
  EXPECT_EQ(static_cast<unsigned char>("Ñ┌═╝"_cp[2]), 205);
  EXPECT_EQ(static_cast<unsigned char>("Ñ┌═╝"_cp[3]), 188);
  EXPECT_EQ(cp850::toUtf8("Nivelación año"_cp), "Nivelación año");
}

TEST(Cp850, EveryByteRoundTripsThroughUnicode) {
  for (int b = 1; b < 256; ++b) {
    auto back = cp850::fromUnicode(cp850::toUnicode(static_cast<std::uint8_t>(b)));
    ASSERT_TRUE(back.has_value()) << b;
    // Both signs also sit at 0xF4 and 0xF5, so the way back can give only one byte for each.
    if (b == 0x14 || b == 0x15) continue;  // ¶ and § come back as their CP850 codes
    EXPECT_EQ(*back, b);
  }
}

TEST(ScreenBuffer, WritingTheLastCellOfRow25DoesNotScroll) {
  Screen s;
  moveCursor(s, 1, 1);
  writeText(s, "top");
  moveCursor(s, 25, 80);
  writeText(s, "x");
  EXPECT_EQ(cellAt(s, 25, 80).ch, 'x');
  EXPECT_EQ(cellAt(s, 1, 1).ch, 't');
  writeText(s, "y");  // only the next character scrolls
  EXPECT_EQ(cellAt(s, 24, 80).ch, 'x');
  EXPECT_EQ(cellAt(s, 25, 1).ch, 'y');
}

TEST(ScreenBuffer, ScrollingStaysInsideTheWindow) {
  Screen s;
  moveCursor(s, 1, 1);
  writeText(s, "header");
  setWindow(s, 3, 5);
  moveCursor(s, 3, 1);
  writeText(s, "a");
  newLine(s);
  writeText(s, "b");
  newLine(s);
  writeText(s, "c");
  // Rows 3 to 5 are full, so this newLine drops a and moves b and c up.
  newLine(s);
  writeText(s, "d");
  EXPECT_EQ(cellAt(s, 1, 1).ch, 'h');
  EXPECT_EQ(cellAt(s, 3, 1).ch, 'b');
  EXPECT_EQ(cellAt(s, 4, 1).ch, 'c');
  EXPECT_EQ(cellAt(s, 5, 1).ch, 'd');
}
