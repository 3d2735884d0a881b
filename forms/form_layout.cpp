/*
 * Gives the record forms their common drawing and entry steps, all working on the cursor of the
 * shared Ui. Frames are cleared and drawn from the same inner size and top row, and number entry
 * turns an all-NUL result into a value through fieldValue.
 */
#include "forms/form_layout.h"

#include <string>

#include "screen/field_editor.h"
#include "screen/menus.h"
#include "screen/primitives.h"

void toColumn(Ui& ui, int col) { moveCursor(ui.screen, ui.screen.cursorRow, col); }

void writeProfileTitle(Ui& ui, int row, const ProfileKey& key) {
  writeAt(ui, row, 27, "<<< PERFIL : "_cp);
  writeText(ui.screen, key.text());
  writeText(ui.screen, " >>>"_cp);
}

// The extra 2 each way covers the borders: an inner 70 x 7 clears 72 x 9.
void clearFrame(Ui& ui, PanelSize size, int topRow) { clearArea(ui, size.width + 2, size.rows + 2, topRow, 0); }

void drawFrame(Ui& ui, PanelSize size, int topRow) { drawBox(ui, size.width, size.rows, topRow, 0, 1); }

bool isEmptyEntry(std::string_view fieldText) {
  // A zero-length text does not count as an empty entry.
  return !fieldText.empty() && fieldText.find_first_not_of('\0') == std::string_view::npos;
}

float numberAt(Ui& ui, int row, int col, std::string_view label, FieldShape field, std::string_view unit) {
  moveCursor(ui.screen, row, col);
  const Text typed = readNumber(ui, FieldEnd::SameLine, label, field);
  writeText(ui.screen, unit);
  return fieldValue(typed);
}

void showHint(Ui& ui, std::string_view hint) { showCentred(ui, hint, 1, 25); }

// Equal length keeps the centring on the same columns.
void eraseHint(Ui& ui, std::string_view hint) { showCentred(ui, std::string(hint.size(), ' '), 0, 25); }

bool confirmAllData(Ui& ui) { return askYesNo(ui, "SON  CORRECTOS  TODOS  LOS  DATOS"_cp, 2, 25) == -1; }
