#include "platform/terminal_cells.h"

#include <array>
#include <utility>

#include "platform/cp850.h"

#include <curses.h>  // last: its macros must not meet the standard headers

namespace {
// Double lines have no line-drawing form of their own: they fall back to the single one.
constexpr std::array<std::pair<char32_t, char>, 36> kLineDrawing = {{
    {U'─', 'q'}, {U'═', 'q'}, {U'│', 'x'}, {U'║', 'x'},
    {U'┌', 'l'}, {U'╔', 'l'}, {U'┐', 'k'}, {U'╗', 'k'},
    {U'└', 'm'}, {U'╚', 'm'}, {U'┘', 'j'}, {U'╝', 'j'},
    {U'├', 't'}, {U'╠', 't'}, {U'╟', 't'}, {U'┤', 'u'},
    {U'╣', 'u'}, {U'╢', 'u'}, {U'┬', 'w'}, {U'╦', 'w'},
    {U'┴', 'v'}, {U'╩', 'v'}, {U'┼', 'n'}, {U'╬', 'n'},
    {U'░', 'a'}, {U'▒', 'a'}, {U'▓', 'a'}, {U'█', '0'},
    {U'▄', '0'}, {U'▀', '0'}, {U'■', '0'}, {U'°', 'f'},
    {U'±', 'g'}, {U'·', '~'}, {U'£', '}'}, {U'→', '+'},
}};
}  // namespace

CellGlyph glyphFor(std::uint8_t b, bool utf8) {
  const char32_t u = b == 0 ? U' ' : cp850::toUnicode(b);
  if (utf8) return {u, 0};
  if (u >= 0x20 && u < 0x7F) return {u, 0};
  for (const auto& [c, acs] : kLineDrawing)
    if (c == u) return {u, acs};
  return {U'?', 0};
}

unsigned long cursesAttributes(std::uint8_t a) {
  const unsigned fg = a & 0x0F, bg = (a >> 4) & 0x07;
  unsigned long out = A_NORMAL;
  if (bg != 0 && fg < 8) out |= A_REVERSE;  // dark on light: reverse video
  if (fg >= 8) out |= A_BOLD;
  if (a & 0x80) out |= A_BLINK;
  return out;
}
