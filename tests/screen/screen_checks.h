#pragma once
// Reading the in-memory screen back in the tests of the screen toolkit.

#include <cstdint>
#include <string>

#include "platform/cp850.h"
#include "platform/screen_buffer.h"

// n CP850 characters from (row, col).
inline Text cellsText(const Screen& s, int row, int col, int n) {
  return rowText(s, row).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(n));
}

// The attribute of each of n cells from (row, col), or -1 for the first that differs.
inline int firstOtherAttr(const Screen& s, int row, int col, int n, std::uint8_t attribute) {
  for (int c = col; c < col + n; ++c)
    if (cellAt(s, row, c).attr != attribute) return c;
  return -1;
}

inline Text repeated(std::string_view oneChar, int n) {
  Text out;
  for (int i = 0; i < n; ++i) out += oneChar;
  return out;
}
