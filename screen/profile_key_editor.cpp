// Typing a profile key: kilometre and metres in a small frame.
#include "screen/field_editor.h"
#include "screen/primitives.h"

namespace {

// Where each typed value starts, after its label and " = ": 7 + 16 + 3 = 26 and 31 + 33 + 3 = 67.
// Rewording or moving a label changes these.
constexpr int kKmCol = 26;
constexpr int kMetresCol = 67;

}  // namespace

ProfileKey readProfileKey(Ui& ui, KeyRange range, const StretchBounds& bounds) {
  Screen& s = ui.screen;
  const int row = s.cursorRow;
  for (;;) {
    drawBox(ui, 76, 1, row, 2, 1);
    moveCursor(s, row + 1, 7);
    const Text km = kilometrePart(readNumber(ui, FieldEnd::SameLine, "HITO KILOMETRICO", shapes::Kilometre));
    blankAt(ui, row + 1, kKmCol, 3);
    writeText(s, withoutLeading(km, " "));

    moveCursor(s, row + 1, 31);
    const Text dist = readNumber(ui, FieldEnd::SameLine, ">>>  DISTANCIA AL HITO, en metros", shapes::Metres);
    blankAt(ui, row + 1, kMetresCol, static_cast<int>(dist.size()));

    const ProfileKey key = makeKey(km + "+" + metresPart(dist));
    // 76 inside plus two borders is 78. Wiped before the check, so a refused key starts over in a
    // fresh frame.
    clearArea(ui, 78, 3, row, 2);
    if (keyInRange(key, range, bounds)) return key;
    errorBeep(ui);
  }
}
