/*
 * Turns what curses reads into the keys of a PC keyboard. Codes for special keys go through a
 * table in pcKeyForCursesCode, and ordinary characters through keyForCharacter, which converts
 * them to CP850 bytes. A code missing from the table gives no key, whereas a character always
 * gives one.
 */
#include "platform/terminal_keys.h"

#include <array>
#include <utility>

#include "platform/cp850.h"

#include <curses.h>  // last: its macros must not meet the standard headers

namespace {
using keys::extended;

// Function keys follow 58 + n: F1 is 59 and F10 is 68. Several codes may share one key, as KEY_B2
// and KEY_BEG do.
const std::array<std::pair<int, Key>, 28> kCursesToPc = {{
    {KEY_UP, extended(keys::Up)},
    {KEY_DOWN, extended(keys::Down)},
    {KEY_LEFT, extended(keys::Left)},
    {KEY_RIGHT, extended(keys::Right)},
    {KEY_HOME, extended(keys::Home)},
    {KEY_END, extended(keys::End)},
    {KEY_PPAGE, extended(keys::PgUp)},
    {KEY_NPAGE, extended(keys::PgDn)},
    {KEY_IC, extended(keys::Ins)},
    {KEY_DC, extended(keys::Del)},
    {KEY_F(1), extended(59)},
    {KEY_F(2), extended(60)},
    {KEY_F(3), extended(61)},
    {KEY_F(4), extended(62)},
    {KEY_F(5), extended(63)},
    {KEY_F(6), extended(64)},
    {KEY_F(7), extended(65)},
    {KEY_F(8), extended(66)},
    {KEY_F(9), extended(67)},
    {KEY_F(10), extended(68)},
    // The keypad with Num Lock off: 7 9 5 1 3, as the PC reports them.
    {KEY_A1, extended(keys::Home)},
    {KEY_A3, extended(keys::PgUp)},
    {KEY_B2, extended(76)},
    {KEY_BEG, extended(76)},
    {KEY_C1, extended(keys::End)},
    {KEY_C3, extended(keys::PgDn)},
    {KEY_ENTER, keys::character(keys::Enter)},
    {KEY_BACKSPACE, keys::character(keys::Backspace)},
}};
}  // namespace

std::optional<Key> pcKeyForCursesCode(int cursesCode) {
  for (const auto& [code, key] : kCursesToPc)
    if (code == cursesCode) return key;
  return std::nullopt;
}

Key keyForCharacter(char32_t c) {
  switch (c) {
    case U'\n':
    case U'\r':
      return keys::character(keys::Enter);
    // Terminals differ in which of these two the Backspace key sends.
    case 0x7F:
    case 0x08:
      return keys::character(keys::Backspace);
    default:
      break;
  }
  // The remaining control codes keep their value, so Esc stays 27. Enter and Backspace had to be
  // picked out before this test.
  if (c < 0x20) return keys::character(static_cast<std::uint8_t>(c));
  const auto b = cp850::fromUnicode(c);
  // A character that has no CP850 byte becomes character 0.
  return keys::character(b ? *b : 0);
}
