#include "screen/field_editor.h"

#include <algorithm>

#include "screen/primitives.h"

namespace {

// The widest field (8) with a blank either side. At the program's rightmost
// input columns (66 and 67) the echo still ends before the right edge of the
// frame around the field, which the wiping of the raw line would otherwise
// erase; a longer line could never fit a field anyway, beyond extra blanks
// or extra decimals.
constexpr int kMaxLineLength = 10;

// Reads one line at the cursor with echo; Backspace takes back the last
// character, Enter ends the line; other keys are ignored.
Text readLine(Ui& ui) {
  Screen& s = ui.screen;
  const int room = std::min(kMaxLineLength, Screen::Cols + 1 - s.cursorCol);
  Text line;
  for (;;) {
    const Key key = waitKey(ui);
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

}  // namespace

Text readNumber(Ui& ui, FieldEnd end, std::string_view label, FieldShape field) {
  Screen& s = ui.screen;
  writeText(s, label);
  writeText(s, " = ");
  const int row = s.cursorRow;
  const int inputCol = s.cursorCol;

  Text result;
  for (;;) {
    flushTypeAhead(ui);
    const Text line = readLine(ui);
    blankAt(ui, row, inputCol, static_cast<int>(line.size()));
    if (std::optional<Text> shaped = shapeFieldText(line, field)) {
      result = *shaped;
      break;
    }
    errorBeep(ui);
  }

  writeText(s, std::string_view(result).substr(std::min(result.find_first_not_of(' '), result.size())));
  if (end == FieldEnd::NextLine) newLine(s);
  return result;
}
