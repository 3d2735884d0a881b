/*
 * Keeps the cells, cursor and text window of a Screen consistent while text is written. writeText
 * stores one cell a byte and leaves line changes to newLine, which scrolls only the rows between
 * windowTop and windowBottom. Callers count from 1 and the array from 0, hence the "- 1" in the
 * indexes. Reading a cell outside the screen throws, while cursor and window positions are
 * clamped.
 */
#include "platform/screen_buffer.h"

#include <algorithm>
#include <stdexcept>

#include "platform/cp850.h"

namespace {
void checkCell(int row, int col) {
  if (row < 1 || row > Screen::Rows || col < 1 || col > Screen::Cols)
    throw std::out_of_range("screen cell " + std::to_string(row) + "," + std::to_string(col));
}
}  // namespace

Cell& cellAt(Screen& s, int row, int col) {
  checkCell(row, col);
  return s.cells[row - 1][col - 1];
}

const Cell& cellAt(const Screen& s, int row, int col) {
  checkCell(row, col);
  return s.cells[row - 1][col - 1];
}

void moveCursor(Screen& s, int row, int col) {
  s.cursorRow = std::clamp(row, 1, Screen::Rows);
  s.cursorCol = std::clamp(col, 1, Screen::Cols);
}

void scrollWindowUp(Screen& s) {
  // Row r takes row r + 1, which is cells[r] in the 0-based array. Going downwards, each row is
  // read before it is overwritten.
  for (int r = s.windowTop; r < s.windowBottom; ++r) s.cells[r - 1] = s.cells[r];
  s.cells[s.windowBottom - 1].fill(Cell{});
}

void newLine(Screen& s) {
  s.cursorCol = 1;
  if (s.cursorRow == s.windowBottom) {
    scrollWindowUp(s);
  } else if (s.cursorRow < Screen::Rows) {
    ++s.cursorRow;
  }
}

void writeText(Screen& s, std::string_view text) {
  for (char ch : text) {
    if (s.cursorCol > Screen::Cols) newLine(s);
    s.cells[s.cursorRow - 1][s.cursorCol - 1] = Cell{static_cast<std::uint8_t>(ch), s.colour};
    ++s.cursorCol;
  }
}

void clearWindow(Screen& s) {
  for (int r = s.windowTop; r <= s.windowBottom; ++r) s.cells[r - 1].fill(Cell{});
  s.cursorRow = s.windowTop;
  s.cursorCol = 1;
}

void clearWholeScreen(Screen& s) {
  // The window comes first, because clearWindow blanks only the rows inside it.
  setWindow(s, 1, Screen::Rows);
  clearWindow(s);
}

void setWindow(Screen& s, int top, int bottom) {
  s.windowTop = std::clamp(top, 1, Screen::Rows);
  // Clamped from the new top, so the window has at least one row: 20 and 10 give 20 to 20.
  s.windowBottom = std::clamp(bottom, s.windowTop, Screen::Rows);
}

std::string rowText(const Screen& s, int row) {
  std::string out;
  for (int c = 1; c <= Screen::Cols; ++c) out += static_cast<char>(cellAt(s, row, c).ch);
  return out;
}

std::string screenDump(const Screen& s) {
  std::string out;
  for (int r = 1; r <= Screen::Rows; ++r) {
    std::string line = cp850::toUtf8(rowText(s, r));
    out += line + "\n";
  }
  return out;
}
