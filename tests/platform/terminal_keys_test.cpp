/*
 * Checks the two ways a key press reaches the program as a PC key. pcKeyForCursesCode takes
 * curses' own key codes and may answer with nothing; keyForCharacter takes a typed Unicode
 * character and gives character 0 when CP850 has no byte for it.
 */
#include "platform/terminal_keys.h"

#include <gtest/gtest.h>

#include <curses.h>

TEST(TerminalKeys, CursesCodesBecomePcKeys) {
  struct Case {
    int curses;
    Key pc;
  };
  // The extended numbers are PC scan codes: F1 is 59, so F5 is 59 + 4 = 63 and F10 is 68. Keypad
  // corners share the codes of Home, End and the page keys.
  const Case cases[] = {
      {KEY_UP, keys::extended(72)},    {KEY_DOWN, keys::extended(80)},  {KEY_LEFT, keys::extended(75)},
      {KEY_RIGHT, keys::extended(77)}, {KEY_HOME, keys::extended(71)},  {KEY_END, keys::extended(79)},
      {KEY_PPAGE, keys::extended(73)}, {KEY_NPAGE, keys::extended(81)}, {KEY_IC, keys::extended(82)},
      {KEY_DC, keys::extended(83)},    {KEY_F(1), keys::extended(59)},  {KEY_F(5), keys::extended(63)},
      {KEY_F(10), keys::extended(68)}, {KEY_A1, keys::extended(71)},    {KEY_A3, keys::extended(73)},
      {KEY_B2, keys::extended(76)},    {KEY_C1, keys::extended(79)},    {KEY_C3, keys::extended(81)},
      {KEY_ENTER, keys::character(13)}, {KEY_BACKSPACE, keys::character(8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(keyname(c.curses));
    const auto got = pcKeyForCursesCode(c.curses);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(*got, c.pc);
  }
  EXPECT_FALSE(pcKeyForCursesCode(KEY_F(11)).has_value());
  EXPECT_FALSE(pcKeyForCursesCode(KEY_MOUSE).has_value());
}

TEST(TerminalKeys, TypedCharactersBecomeCp850) {
  struct Case {
    char32_t typed;
    std::uint8_t cp850;
  };
  // Carriage return and line feed both give 13, and 0x7F and 0x08 both give 8, since terminals
  // differ in what Enter and Backspace send.
  const Case cases[] = {
      {U'a', 'a'},   {U'\\', '\\'}, {U'\r', 13},    {U'\n', 13},    {0x7F, 8},     {0x08, 8},
      {0x1B, 27},    {U'\t', 9},    {U'ñ', 0xA4},   {U'Ñ', 0xA5},   {U'á', 0xA0},  {U'ü', 0x81},
      {U'¿', 0xA8},  {U'€', 0},     {U'中', 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.typed));
    EXPECT_EQ(keyForCharacter(c.typed), keys::character(c.cp850));
  }
}
