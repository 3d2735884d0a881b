#pragma once
// A screen built by hand, cell by cell, to compare with what a form or panel drew.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp850.h"
#include "platform/screen_buffer.h"

struct ExpectedScreen {
  Screen screen;

  // The text is UTF-8, as in the test's source; NULs stay NULs.
  void put(int row, int col, std::string_view utf8) {
    const Text cp850Text = cp850::fromUtf8(utf8);
    for (std::size_t i = 0; i < cp850Text.size(); ++i)
      cellAt(screen, row, col + static_cast<int>(i)) = Cell{static_cast<std::uint8_t>(cp850Text[i]), attr::Normal};
  }
  // A single-line frame with its interior left as it is.
  void box(int top, int left, int innerWidth, int innerRows) {
    std::string line;
    for (int i = 0; i < innerWidth; ++i) line += "─";
    put(top, left, "┌" + line + "┐");
    for (int r = 1; r <= innerRows; ++r) {
      put(top + r, left, "│");
      put(top + r, left + innerWidth + 1, "│");
    }
    put(top + innerRows + 1, left, "└" + line + "┘");
  }
  void title(int row, std::string_view key) { put(row, 27, "<<< PERFIL : " + std::string(key) + " >>>"); }
};

// Rows of a screen as the user sees them, 80 columns of UTF-8 each, from the
// row top down; the rest of the screen blank, every cell in the normal colour.
// "░" marks a cell of code 0, as an empty entry leaves its field (it shows blank).
inline ExpectedScreen pictureAt(int top, const std::vector<std::string_view>& rows) {
  ExpectedScreen e;
  const char nulMark = "░"_cp[0];
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const int row = top + static_cast<int>(i);
    Text cells = cp850::fromUtf8(rows[i]);
    EXPECT_EQ(cells.size(), 80u) << "picture row " << row;
    for (std::size_t c = 0; c < cells.size() && c < 80; ++c)
      cellAt(e.screen, row, static_cast<int>(c) + 1).ch = static_cast<std::uint8_t>(cells[c] == nulMark ? '\0' : cells[c]);
  }
  return e;
}

// The cells of a row as text (NULs kept), for comparisons of one piece.
inline Text cellsOf(const Screen& s, int row, int col, int count) {
  Text t;
  for (int c = col; c < col + count; ++c) t += static_cast<char>(cellAt(s, row, c).ch);
  return t;
}

// Every cell, character and colour; a failure lists the differing rows and both screens.
inline ::testing::AssertionResult sameScreen(const Screen& actual, const ExpectedScreen& expected) {
  std::ostringstream diff;
  for (int r = 1; r <= Screen::Rows; ++r)
    for (int c = 1; c <= Screen::Cols; ++c)
      if (!(cellAt(actual, r, c) == cellAt(expected.screen, r, c))) {
        diff << "first difference on row " << r << " at column " << c << ": got "
             << int(cellAt(actual, r, c).ch) << "/" << int(cellAt(actual, r, c).attr) << ", wanted "
             << int(cellAt(expected.screen, r, c).ch) << "/" << int(cellAt(expected.screen, r, c).attr) << "\n";
        r = Screen::Rows + 1;
        break;
      }
  if (diff.str().empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << diff.str() << "got:\n"
                                       << screenDump(actual) << "\nwanted:\n"
                                       << screenDump(expected.screen);
}
