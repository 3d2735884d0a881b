#include "screen/menus.h"

#include <algorithm>
#include <string>

namespace {

int centredStart(int available, int size) {
  const int start = (available - size) / 2;
  return start <= 0 ? 1 : start;
}

void drawBar(Ui& ui, int row, int col, const Text& item, std::uint8_t colour) {
  Screen& s = ui.screen;
  s.colour = colour;
  moveCursor(s, row, col);
  writeText(s, " " + item + " ");
  s.colour = attr::Normal;
}

}  // namespace

int chooseFromMenu(Ui& ui, std::string_view title, const std::vector<Text>& items, int topRow, int leftCol) {
  Screen& s = ui.screen;
  const int n = static_cast<int>(items.size());
  int maxLen = 0;
  for (const Text& item : items) maxLen = std::max(maxLen, static_cast<int>(item.size()));
  const int titleLen = static_cast<int>(title.size());
  const int width = std::max(maxLen, titleLen) + 4;
  const int height = n + (title.empty() ? 0 : 2);
  int top = topRow != 0 ? topRow : centredStart(25, height);
  const int left = leftCol != 0 ? leftCol : centredStart(80, width);

  drawBox(ui, width, height, top, left, 2);
  if (!title.empty()) {
    moveCursor(s, top + 1, left + 1 + (width - titleLen) / 2);
    writeText(s, title);
    // CP850 has no ╟ or ╢ (codes 199 and 182 show Ã and Â there), so the
    // line under the title joins the double frame with ╠ and ╣.
    const auto joint = "╠─╣"_cp;
    moveCursor(s, top + 2, left);
    writeText(s, std::string(1, joint[0]) + std::string(static_cast<std::size_t>(width), joint[1]) + joint[2]);
    top += 2;
  }
  const int itemCol = left + 1 + (width - maxLen) / 2;
  for (int i = 1; i <= n; ++i) {
    moveCursor(s, top + i, itemCol);
    writeText(s, items[i - 1]);
  }

  // The keypad's 8 and 2 must act as arrows, and nothing typed before the
  // menu appeared may choose for the user.
  numLockOff(ui);
  flushTypeAhead(ui);

  int chosen = 1;
  for (;;) {
    drawBar(ui, top + chosen, itemCol - 1, items[chosen - 1], attr::Reverse);
    const Key key = waitKey(ui);
    if (!key.extended) {
      if (key.code == keys::Enter) return chosen;
      errorBeep(ui);
      continue;
    }
    if (key.code != keys::Up && key.code != keys::Down) {
      errorBeep(ui);
      continue;
    }
    drawBar(ui, top + chosen, itemCol - 1, items[chosen - 1], attr::Normal);
    if (key.code == keys::Up) {
      chosen = chosen == 1 ? n : chosen - 1;
    } else {
      chosen = chosen == n ? 1 : chosen + 1;
    }
  }
}

int askYesNo(Ui& ui, std::string_view question, TextStyle style, int row) {
  Screen& s = ui.screen;
  const int savedRow = s.cursorRow;
  const int savedCol = s.cursorCol;

  const Text text = Text("¿ "_cp) + Text(question) + " ? (S/N)";
  // Callers keep questions to 70 characters; a longer one is cut at the
  // row's end rather than spilling onto the next row.
  const int front = text.size() < 80 ? static_cast<int>(80 - text.size()) / 2 : 0;
  Text line = std::string(static_cast<std::size_t>(front), ' ') + text;
  line.resize(80, ' ');

  const SavedRow saved = saveRow(ui, row);
  s.colour = styleAttribute(style);
  moveCursor(s, row, 1);
  writeText(s, line);
  s.colour = attr::Normal;

  bool yes = false;
  for (;;) {
    const Key key = waitKey(ui);
    const char c = upperKeyCharacter(key);
    if (c == 'S') { yes = true; break; }
    if (c == 'N') break;
    errorBeep(ui);
  }

  restoreRow(ui, row, saved);
  s.cursorRow = savedRow;
  s.cursorCol = savedCol;
  return yes ? -1 : 0;
}
