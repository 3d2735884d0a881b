/*
 * Draws text, frames and blanks on the screen in ui, and passes sound, type-ahead and Num Lock
 * requests to its console. Drawing mostly goes through writeAt, which uses the cursor and colour
 * shared by the whole screen: a caller sets the colour first, and routines that change it leave it
 * Normal, not as it was. Only showCentred puts the cursor back. saveRow and restoreRow work as a
 * pair around anything that covers a row for a while.
 */
#include "screen/primitives.h"

#include <string>
#include <utility>

namespace {

struct FrameChars {
  char topLeft, horizontal, topRight, vertical, bottomLeft, bottomRight;
};

// Any style but 2 gives the single line. The _cp literals hold one byte a character, in the order
// of the struct's fields.
FrameChars frameChars(int lineStyle) {
  if (lineStyle == 2) {
    const auto d = "╔═╗║╚╝"_cp;
    return {d[0], d[1], d[2], d[3], d[4], d[5]};
  }
  const auto s = "┌─┐│└┘"_cp;
  return {s[0], s[1], s[2], s[3], s[4], s[5]};
}

// The colour pair a cell is redrawn with: only the four pairs the program
// uses survive (plus dim foregrounds on black); anything else becomes normal.
std::pair<std::uint8_t, std::uint8_t> colourPair(std::uint8_t attribute) {
  if (attribute < 16) return {attribute, 0};
  if (attribute == attr::Reverse) return {0, 7};
  // 31 is bright white, 15, plus the 16 that attributeOf turns back into the blink bit.
  if (attribute == attr::BlinkBright) return {31, 0};
  return {7, 0};
}

// Foreground 16 and above blinks.
std::uint8_t attributeOf(std::uint8_t foreground, std::uint8_t background) {
  // The pair (31, 0) gives 0x80 | 0x0F = 0x8F; (0, 7) gives 0x70.
  const std::uint8_t blink = foreground >= 16 ? 0x80 : 0x00;
  return static_cast<std::uint8_t>(blink | ((background & 0x07) << 4) | (foreground & 0x0F));
}

// The column at which something of this width stands centred on the 80 columns.
int centredColumn(int width) { return (80 - width) / 2 + 1; }

// A box just too wide to centre would start at column 0: it starts at 1.
int centredBoxColumn(int boxWidth) {
  // An inner width of 80 makes a box of 82: (80 - 82) / 2 + 1 = 0, moved to 1.
  const int col = centredColumn(boxWidth);
  return col == 0 ? 1 : col;
}

}  // namespace

std::uint8_t styleAttribute(TextStyle style) {
  switch (style) {
    case 1: return attr::BlinkBright;
    case 2: return attr::Reverse;
    case 3: return attr::Bright;
    default: return attr::Normal;
  }
}

void writeAt(Ui& ui, int row, int col, std::string_view text) {
  moveCursor(ui.screen, row, col);
  writeText(ui.screen, text);
}

// The width must not be negative: the cast would make it a huge length. The second move is what
// lets readLine type over a character just taken back.
void blankAt(Ui& ui, int row, int col, int width) {
  writeAt(ui, row, col, std::string(static_cast<std::size_t>(width), ' '));
  moveCursor(ui.screen, row, col);
}

void showCentred(Ui& ui, std::string_view text, TextStyle style, int row) {
  Screen& s = ui.screen;
  const int savedRow = s.cursorRow;
  const int savedCol = s.cursorCol;
  const int length = static_cast<int>(text.size());
  s.colour = styleAttribute(style);
  // For 24 characters the column is (80 - 24) / 2 + 1 = 29.
  writeAt(ui, row, centredColumn(length), text);
  s.colour = attr::Normal;
  s.cursorRow = savedRow;
  s.cursorCol = savedCol;
}

// Sizes count the inside only, so the frame takes two more columns and rows. The inside is not
// blanked.
void drawBox(Ui& ui, int innerWidth, int innerRows, int topRow, int leftCol, int lineStyle) {
  Screen& s = ui.screen;
  if (leftCol == 0) leftCol = centredBoxColumn(innerWidth + 2);
  const FrameChars f = frameChars(lineStyle);
  const std::string line(static_cast<std::size_t>(innerWidth), f.horizontal);
  writeAt(ui, topRow, leftCol, std::string(1, f.topLeft) + line + f.topRight);
  for (int r = 1; r <= innerRows; ++r) {
    writeAt(ui, topRow + r, leftCol, std::string(1, f.vertical));
    writeAt(ui, topRow + r, leftCol + innerWidth + 1, std::string(1, f.vertical));
  }
  writeAt(ui, topRow + innerRows + 1, leftCol, std::string(1, f.bottomLeft) + line + f.bottomRight);
  moveCursor(s, topRow, leftCol);
}

// Unlike drawBox, takes the outer size: wiping a frame needs its inner width and rows plus 2.
void clearArea(Ui& ui, int width, int rows, int topRow, int leftCol) {
  Screen& s = ui.screen;
  if (leftCol == 0) leftCol = centredBoxColumn(width);
  const std::string blanks(static_cast<std::size_t>(width), ' ');
  for (int r = 0; r < rows; ++r) writeAt(ui, topRow + r, leftCol, blanks);
  moveCursor(s, topRow, leftCol);
}

// The prompt stays on its row after the key.
void waitAnyKey(Ui& ui, int row) {
  showCentred(ui, "Pulse cualquier tecla..."_cp, 0, row);
  waitKey(ui);
}

void showNothingMessage(Ui& ui, std::string_view message) {
  showCentred(ui, message, 1, 24);
  waitAnyKey(ui, 25);
}

void showNoRecords(Ui& ui) { showNothingMessage(ui, "*** FICHERO  SIN  REGISTROS ***"_cp); }

void errorBeep(Ui& ui) {
  ui.console.tone(890, 0.6);
  ui.console.tone(705, 0.6);
}

// Moves the cursor to column 1, so a caller that needs its position keeps it beforehand, as
// askYesNo does.
SavedRow saveRow(Ui& ui, int row) {
  Screen& s = ui.screen;
  moveCursor(s, row, 1);
  SavedRow saved;
  for (int c = 1; c <= Screen::Cols; ++c) {
    const Cell& cell = cellAt(s, row, c);
    const auto [fg, bg] = colourPair(cell.attr);
    saved.characters[c - 1] = cell.ch;
    saved.colours[2 * (c - 1)] = fg;
    saved.colours[2 * (c - 1) + 1] = bg;
  }
  return saved;
}

void restoreRow(Ui& ui, int row, const SavedRow& saved) {
  Screen& s = ui.screen;
  moveCursor(s, row, 1);
  for (int c = 1; c <= Screen::Cols; ++c) {
    // Set for each cell, since neighbours may differ in colour.
    s.colour = attributeOf(saved.colours[2 * (c - 1)], saved.colours[2 * (c - 1) + 1]);
    writeText(s, std::string(1, static_cast<char>(saved.characters[c - 1])));
  }
  s.colour = attr::Normal;
}

Text upperNoAccents(std::string_view text) {
  // The two strings run in parallel: é is found at 1 and becomes plain[1], E. Ñ keeps its tilde,
  // and characters not listed, apart from a to z, pass unchanged.
  static constexpr std::string_view accented = "áéíóúñ"_cp;
  static constexpr std::string_view plain = "AEIOUÑ"_cp;
  Text out(text);
  for (char& ch : out) {
    const auto at = accented.find(ch);
    if (at != std::string_view::npos) {
      ch = plain[at];
    } else if (ch >= 'a' && ch <= 'z') {
      ch = static_cast<char>(ch - 'a' + 'A');
    }
  }
  return out;
}

char upperKeyCharacter(const Key& key) {
  // The '\0' matches no letter a caller compares with, so an arrow key cannot answer a question.
  return key.extended ? '\0' : upperNoAccents(Text(1, static_cast<char>(key.code)))[0];
}

void flushTypeAhead(Ui& ui) { ui.console.flushTypeAhead(); }
void numLockOn(Ui& ui) { ui.console.numLock(true); }
void numLockOff(Ui& ui) { ui.console.numLock(false); }
