#pragma once
// How one cell of the screen is shown on the terminal: the glyph of its CP850
// byte and the curses attributes of its attribute byte.

#include <cstdint>

struct CellGlyph {
  char32_t character = U' ';
  // Non-zero: draw the terminal's line-drawing character of this ACS letter
  // ('q' horizontal, 'x' vertical, 'l' 'k' 'm' 'j' corners ...) instead.
  char lineDrawing = 0;
};

// utf8: the terminal's locale can show every Unicode character; otherwise
// only ASCII shows as itself, box pieces fall back to the line-drawing set
// and everything else to "?".
CellGlyph glyphFor(std::uint8_t cp850Byte, bool utf8);

// Curses attribute bits (A_REVERSE, A_BOLD, A_BLINK) of a PC attribute byte.
unsigned long cursesAttributes(std::uint8_t attribute);
