#pragma once
// The in-memory 80 x 25 text screen everything draws on. Rows and columns are
// 1-based. The terminal shows it; tests read it back cell by cell.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace attr {
inline constexpr std::uint8_t Normal = 0x07;
inline constexpr std::uint8_t Reverse = 0x70;
inline constexpr std::uint8_t Bright = 0x0F;
inline constexpr std::uint8_t BlinkBright = 0x8F;
}  // namespace attr

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = attr::Normal;
  bool operator==(const Cell&) const = default;
};

struct Screen {
  static constexpr int Rows = 25;
  static constexpr int Cols = 80;
  std::array<std::array<Cell, Cols>, Rows> cells{};
  int cursorRow = 1;
  // May be Cols + 1 after the last column of a row was written: the wrap to the
  // next row happens only when another character follows, so writing the last
  // cell of row 25 never scrolls.
  int cursorCol = 1;
  bool cursorVisible = true;
  std::uint8_t colour = attr::Normal;
  int windowTop = 1;
  int windowBottom = Rows;
};

Cell& cellAt(Screen& s, int row, int col);
const Cell& cellAt(const Screen& s, int row, int col);

void moveCursor(Screen& s, int row, int col);
// Writes bytes at the cursor in the current colour, advancing it; a character
// past column 80 wraps to the next row, and a row past the window's bottom
// scrolls the window up by one.
void writeText(Screen& s, std::string_view cp850Text);
// Cursor to column 1 of the next row, scrolling the window when past its bottom.
void newLine(Screen& s);
void scrollWindowUp(Screen& s);
// Blanks every row of the text window in normal colour; cursor to its top left.
void clearWindow(Screen& s);
// The whole screen made the text window again, and blanked.
void clearWholeScreen(Screen& s);
void setWindow(Screen& s, int top, int bottom);

// The row's characters, CP850, 80 bytes.
std::string rowText(const Screen& s, int row);
// The whole screen as 25 UTF-8 lines, for test failures and debugging.
std::string screenDump(const Screen& s);
