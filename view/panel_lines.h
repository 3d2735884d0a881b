#pragma once
// Line-by-line writing inside a detail panel.

#include <array>
#include <string_view>

#include "forms/panel_size.h"
#include "platform/console.h"
#include "platform/cp850.h"
#include "store/profile_key.h"

// The box at the cursor's row and the title line; returns the box's top row.
int openPanel(Ui& ui, PanelSize size, const ProfileKey& key);

// The text from (row, col), cut at the screen's right edge: a number that
// overflows its picture never wraps onto the next row, nor scrolls the screen
// from the last one.
void writeInRow(Ui& ui, int row, int col, std::string_view text);

// Writes lines downward; a line left out takes no row.
struct PanelLines {
  int row;  // the next line's screen row
  void line(Ui& ui, int col, std::string_view text);
  void emptyLine() { ++row; }
};

// One reading or thickness at a fixed offset: its label, value and picture.
struct OffsetItem {
  std::string_view label;
  float value;
  std::string_view picture;
};
// One side of the axis: the heading at column 7, then the non-blank items on
// one line, the first at column 11, each next 22 to its right. With every item
// blank nothing is written, and the heading's row is kept empty when asked.
void offsetSide(Ui& ui, PanelLines& lines, std::string_view heading, const std::array<OffsetItem, 3>& items,
                bool keepRowWhenBlank);

// The label followed by the value in the picture.
Text labelled(std::string_view label, double value, std::string_view pictureText);
// The label, the value's plain form and the unit.
Text labelledPlain(std::string_view label, float value, std::string_view unit);
