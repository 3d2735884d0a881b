/*
 * The shared writing of the detail panels: a frame with its title, text cut at the right edge, and
 * labelled values. PanelLines holds the next free row, which line and offsetSide advance and
 * writeInRow does not.
 */
#include "view/panel_lines.h"

#include <algorithm>

#include "forms/form_layout.h"
#include "store/numeric_picture.h"
#include "store/records.h"

int openPanel(Ui& ui, PanelSize size, const ProfileKey& key) {
  const int top = ui.screen.cursorRow;
  drawFrame(ui, size, top);
  writeProfileTitle(ui, top + 1, key);
  return top;
}

void writeInRow(Ui& ui, int row, int col, std::string_view text) {
  // With 80 columns, text at column 52 has room for 29 characters. The floor of 0 keeps a column
  // past the edge from turning into a huge unsigned length.
  const auto room = static_cast<std::size_t>(std::max(Screen::Cols - col + 1, 0));
  writeAt(ui, row, col, text.substr(0, room));
}

void PanelLines::line(Ui& ui, int col, std::string_view text) {
  writeInRow(ui, row, col, text);
  ++row;
}

namespace {
bool anyPresent(const std::array<OffsetItem, 3>& items) {
  for (const OffsetItem& item : items)
    if (!isBlank(item.value)) return true;
  return false;
}
}  // namespace

void offsetSide(Ui& ui, PanelLines& lines, std::string_view heading, const std::array<OffsetItem, 3>& items,
                bool keepRowWhenBlank) {
  if (!anyPresent(items)) {
    if (keepRowWhenBlank) lines.emptyLine();
    return;
  }
  lines.line(ui, 7, heading);
  int col = 11;
  for (const OffsetItem& item : items) {
    if (isBlank(item.value)) continue;
    writeInRow(ui, lines.row, col, labelled(item.label, item.value, item.picture));
    // Only a written item takes a place: with the first one blank, the other two stand at columns
    // 11 and 33.
    col += 22;
  }
  ++lines.row;
}

Text labelled(std::string_view label, double value, std::string_view pictureText) {
  Text text(label);
  text += formatPicture(value, pictureText);
  return text;
}

Text labelledPlain(std::string_view label, float value, std::string_view unit) {
  Text text(label);
  text += formatPlain(value);
  text += unit;
  return text;
}
