#include "screen/field_editor.h"

#include <algorithm>
#include <optional>

#include "screen/primitives.h"

namespace {

// The widest field (8) with a blank either side. At the program's rightmost
// input columns (66 and 67) the echo still ends before the right edge of the
// frame around the field, which the wiping of the raw line would otherwise
// erase; a longer line could never fit a field anyway, beyond extra blanks
// or extra decimals.
constexpr int kMaxLineLength = 10;

// Reads one line at the cursor with echo; Backspace takes back the last
// character, Enter ends the line; other keys are ignored. A first key
// already pressed is taken as typed.
Text readLine(Ui& ui, std::optional<Key> first = std::nullopt) {
  Screen& s = ui.screen;
  const int room = std::min(kMaxLineLength, Screen::Cols + 1 - s.cursorCol);
  Text line;
  for (;;) {
    const Key key = first ? *first : waitKey(ui);
    first.reset();
    if (key.extended) continue;
    if (key.code == keys::Enter) return line;
    if (key.code == keys::Backspace) {
      if (line.empty()) continue;
      line.pop_back();
      blankAt(ui, s.cursorRow, s.cursorCol - 1, 1);
      continue;
    }
    if (key.code < 32 || static_cast<int>(line.size()) >= room) continue;
    line += static_cast<char>(key.code);
    writeText(s, line.substr(line.size() - 1));
  }
}

std::string_view shownValue(const Text& value) {
  return std::string_view(value).substr(std::min(value.find_first_not_of(' '), value.size()));
}

// The field's lines until one fits its shape, from the cursor; first: a key
// already pressed, the start of the first line.
Text readShapedLine(Ui& ui, FieldShape field, std::optional<Key> first) {
  Screen& s = ui.screen;
  const int row = s.cursorRow;
  const int inputCol = s.cursorCol;
  for (;;) {
    if (!first) flushTypeAhead(ui);
    const Text line = readLine(ui, first);
    first.reset();
    blankAt(ui, row, inputCol, static_cast<int>(line.size()));
    if (std::optional<Text> shaped = shapeFieldText(line, field)) return *shaped;
    errorBeep(ui);
  }
}

}  // namespace

void showNumber(Ui& ui, FieldEnd end, std::string_view label, const Text& value) {
  Screen& s = ui.screen;
  writeText(s, label);
  writeText(s, " = ");
  writeText(s, shownValue(value));
  if (end == FieldEnd::NextLine) newLine(s);
}

Text readNumberOffered(Ui& ui, FieldEnd end, std::string_view label, FieldShape field, const Text& offered) {
  Screen& s = ui.screen;
  writeText(s, label);
  writeText(s, " = ");
  const int row = s.cursorRow;
  const int inputCol = s.cursorCol;
  writeText(s, shownValue(offered));
  flushTypeAhead(ui);
  const Key key = waitKey(ui);
  Text result = offered;
  if (key.extended || key.code != keys::Enter) {
    blankAt(ui, row, inputCol, static_cast<int>(shownValue(offered).size()));
    result = readShapedLine(ui, field, key);
    writeText(s, shownValue(result));
  }
  if (end == FieldEnd::NextLine) newLine(s);
  return result;
}

Text readNumber(Ui& ui, FieldEnd end, std::string_view label, FieldShape field) {
  Screen& s = ui.screen;
  writeText(s, label);
  writeText(s, " = ");
  const Text result = readShapedLine(ui, field, std::nullopt);
  writeText(s, shownValue(result));
  if (end == FieldEnd::NextLine) newLine(s);
  return result;
}
