#pragma once
// The handful of operations every screen is built from.

#include <array>
#include <cstdint>
#include <string_view>

#include "platform/console.h"
#include "platform/cp850.h"

// 1 = blinking bright, 2 = reverse, 3 = bright, anything else = normal.
using TextStyle = std::int16_t;

std::uint8_t styleAttribute(TextStyle style);
// Cursor to (row, col), then the text in the current colour.
void writeAt(Ui& ui, int row, int col, std::string_view text);
// Blanks width cells from (row, col) in the current colour; the cursor stays at (row, col).
void blankAt(Ui& ui, int row, int col, int width);
void showCentred(Ui& ui, std::string_view text, TextStyle style, int row);
void drawBox(Ui& ui, int innerWidth, int innerRows, int topRow, int leftCol, int lineStyle);
void clearArea(Ui& ui, int width, int rows, int topRow, int leftCol);
void waitAnyKey(Ui& ui, int row);
// A message blinking on row 24, then a key: why there is nothing to show or print.
void showNothingMessage(Ui& ui, std::string_view message);
// "*** FICHERO  SIN  REGISTROS ***" so: a file with nothing to show or print.
void showNoRecords(Ui& ui);
void errorBeep(Ui& ui);

struct SavedRow {
  std::array<std::uint8_t, 80> characters{};
  std::array<std::uint8_t, 160> colours{};  // foreground, background per column
};
SavedRow saveRow(Ui& ui, int row);
void restoreRow(Ui& ui, int row, const SavedRow& saved);

Text upperNoAccents(std::string_view text);
// The typed character as upperNoAccents makes it; '\0' for an extended key.
char upperKeyCharacter(const Key& key);
void flushTypeAhead(Ui& ui);
void numLockOn(Ui& ui);
void numLockOff(Ui& ui);
