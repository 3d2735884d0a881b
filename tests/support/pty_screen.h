#pragma once
// A small xterm for the pseudo-terminal tests: it plays back what the program
// sent (the sequences ncurses uses for TERM=xterm) onto an 80 x 25 grid, so
// that a test reads rows and attributes instead of guessing at byte runs.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/cp850.h"

struct PtyScreen {
  static constexpr int Rows = 25, Cols = 80;
  struct Cell {
    char32_t ch = U' ';
    bool reverse = false;
  };
  std::array<std::array<Cell, Cols>, Rows> cells{};
  int row = 0, col = 0;  // 0-based
  int top = 0, bottom = Rows - 1;  // the scrolling region, 0-based
  bool wrapPending = false, reverse = false, lineSet = false, insertMode = false;
  char32_t last = U' ';
  std::string pending;  // an escape sequence or UTF-8 character not yet complete

  // Row r (1-based) as UTF-8, from column fromCol on.
  std::string text(int r, int fromCol = 1) const {
    std::string out;
    for (int k = fromCol - 1; k < Cols; ++k) out += cp850::encodeUtf8(cells[r - 1][k].ch);
    return out;
  }
  // The whole screen, a line a row.
  std::string dump() const {
    std::string out;
    for (int r = 1; r <= Rows; ++r) out += text(r) + "\n";
    return out;
  }
  bool reversed(int r, int c, int n) const {
    for (int k = 0; k < n; ++k)
      if (!cells[r - 1][c - 1 + k].reverse) return false;
    return true;
  }
  bool anyReversed(int r) const {
    for (const Cell& c : cells[r - 1])
      if (c.reverse) return true;
    return false;
  }

  void feed(std::string_view bytes) {
    for (char b : bytes) {
      pending += b;
      if (consume()) pending.clear();
    }
  }

 private:
  static char32_t lineDrawing(char c) {
    switch (c) {
      case 'q': return U'─';
      case 'x': return U'│';
      case 'l': return U'┌';
      case 'k': return U'┐';
      case 'm': return U'└';
      case 'j': return U'┘';
      case 't': return U'├';
      case 'u': return U'┤';
      default: return static_cast<char32_t>(c);
    }
  }

  void put(char32_t c) {
    if (wrapPending) {
      wrapPending = false;
      col = 0;
      if (row < Rows - 1) ++row;
    }
    auto& line = cells[row];
    if (insertMode)
      for (int k = Cols - 1; k > col; --k) line[k] = line[k - 1];
    line[col] = Cell{c, reverse};
    last = c;
    if (col == Cols - 1) {
      wrapPending = true;
    } else {
      ++col;
    }
  }

  // Rows from..to move by n (up when n > 0), blank rows fill the gap.
  void shiftRows(int from, int to, int n) {
    if (from > to) return;
    n = std::clamp(n, from - to - 1, to - from + 1);
    if (n > 0) {
      for (int r = from; r <= to; ++r) cells[r] = r + n <= to ? cells[r + n] : std::array<Cell, Cols>{};
    } else if (n < 0) {
      for (int r = to; r >= from; --r) cells[r] = r + n >= from ? cells[r + n] : std::array<Cell, Cols>{};
    }
  }
  // A line feed: at the bottom of the scrolling region the region scrolls up.
  void lineFeed() {
    if (row == bottom) {
      shiftRows(top, bottom, 1);
    } else if (row < Rows - 1) {
      ++row;
    }
  }
  void reverseIndex() {
    if (row == top) {
      shiftRows(top, bottom, -1);
    } else if (row > 0) {
      --row;
    }
  }

  std::vector<int> numbers(std::string_view params) const {
    std::vector<int> out{0};
    for (char c : params) {
      if (c >= '0' && c <= '9') {
        out.back() = out.back() * 10 + (c - '0');
      } else if (c == ';') {
        out.push_back(0);
      }
    }
    return out;
  }

  void csi(std::string_view params, char final) {
    const bool privateMode = !params.empty() && (params[0] == '?' || params[0] == '>');
    const std::vector<int> n = numbers(privateMode ? params.substr(1) : params);
    const int n1 = n[0] == 0 ? 1 : n[0];
    if (privateMode) return;  // modes: alternate screen, cursor keys, cursor visibility
    switch (final) {
      case 'H': row = std::min(n1, Rows) - 1; col = std::min(n.size() > 1 && n[1] ? n[1] : 1, Cols) - 1; break;
      case 'G': col = std::min(n1, Cols) - 1; break;
      case 'd': row = std::min(n1, Rows) - 1; break;
      case 'A': row = std::max(row - n1, 0); break;
      case 'B': row = std::min(row + n1, Rows - 1); break;
      case 'C': col = std::min(col + n1, Cols - 1); break;
      case 'D': col = std::max(col - n1, 0); break;
      case 'b': for (int k = 0; k < n1; ++k) put(last); return;
      case 'r':  // the scrolling region; the cursor goes home
        top = std::min(n1, Rows) - 1;
        bottom = std::min(n.size() > 1 && n[1] ? n[1] : Rows, Rows) - 1;
        if (top >= bottom) top = 0, bottom = Rows - 1;
        row = col = 0;
        break;
      case 'S': shiftRows(top, bottom, n1); break;
      case 'T': shiftRows(top, bottom, -n1); break;
      case 'L': if (row >= top && row <= bottom) shiftRows(row, bottom, -n1); col = 0; break;
      case 'M': if (row >= top && row <= bottom) shiftRows(row, bottom, n1); col = 0; break;
      case 'P': {  // delete characters: the rest of the row moves left
        auto& line = cells[row];
        for (int k = col; k < Cols; ++k) line[k] = k + n1 < Cols ? line[k + n1] : Cell{};
        break;
      }
      case '@': {  // insert blanks: the rest of the row moves right
        auto& line = cells[row];
        for (int k = Cols - 1; k >= col; --k) line[k] = k - n1 >= col ? line[k - n1] : Cell{};
        break;
      }
      case 'X': for (int k = 0; k < n1 && col + k < Cols; ++k) cells[row][col + k] = Cell{U' ', reverse}; break;
      case 'K': {  // 0: to the end of the line, 1: from its start, 2: all of it
        const int from = n[0] == 0 ? col : 0, to = n[0] == 1 ? col + 1 : Cols;
        for (int k = from; k < to; ++k) cells[row][k] = Cell{};
        break;
      }
      case 'J': {  // 0: from the cursor to the end of the screen, 1: from its start, 2: all of it
        for (int r = 0; r < Rows; ++r)
          for (int k = 0; k < Cols; ++k) {
            const bool after = r > row || (r == row && k >= col), before = r < row || (r == row && k <= col);
            if (n[0] == 2 || (n[0] == 0 && after) || (n[0] == 1 && before)) cells[r][k] = Cell{};
          }
        break;
      }
      case 'm':
        for (int v : n) {
          if (v == 0 || v == 27) reverse = false;
          if (v == 7) reverse = true;
        }
        break;
      case 'h': if (n[0] == 4) insertMode = true; break;
      case 'l': if (n[0] == 4) insertMode = false; break;
      default: break;
    }
    wrapPending = false;
  }

  // True when pending holds a whole unit (a character or a sequence).
  bool consume() {
    const auto b0 = static_cast<unsigned char>(pending[0]);
    if (b0 == 0x1B) {
      if (pending.size() < 2) return false;
      if (pending[1] == '[') {
        const char last = pending.back();
        if (pending.size() < 3 || !(last >= 0x40 && last <= 0x7E)) return false;
        csi(std::string_view(pending).substr(2, pending.size() - 3), last);
        return true;
      }
      if (pending[1] == '(') {
        if (pending.size() < 3) return false;
        lineSet = pending[2] == '0';
        return true;
      }
      if (pending[1] == 'M') reverseIndex();
      if (pending[1] == 'D') lineFeed();
      return true;  // ESC = and the like: no effect on the grid
    }
    if (b0 < 0x20) {
      if (b0 == '\r') {
        col = 0;
        wrapPending = false;
      } else if (b0 == '\n') {
        lineFeed();
      } else if (b0 == '\b' && col > 0) {
        --col;
      }
      return true;
    }
    std::size_t i = 0;
    const int need = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 1;
    if (static_cast<int>(pending.size()) < need) return false;
    const char32_t c = cp850::decodeUtf8(pending, i);
    put(lineSet && c < 0x80 ? lineDrawing(static_cast<char>(c)) : c);
    return true;
  }
};
