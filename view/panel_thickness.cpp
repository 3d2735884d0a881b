/*
 * Draws the detail box of a thickness record: the bituminous mix of the wearing, intermediate and
 * two base courses, in millimetres, one to a row. All four rows are written whatever their values,
 * and the cursor is put back at the end.
 */
#include "forms/form_layout.h"
#include "view/panel_drawing.h"
#include "view/panel_lines.h"

void drawThicknessPanel(Ui& ui, const FileKind& kind, const ThicknessRecord& r) {
  const int row = ui.screen.cursorRow, col = ui.screen.cursorCol;
  const int top = openPanel(ui, panelSize(kind), r.profileKey);
  writeInRow(ui, top + 2, 19, "ESPESORES DE MEZCLA BITUMINOSA EN REFUERZO :"_cp);
  writeInRow(ui, top + 3, 27, labelledPlain("Capa de Rodadura = "_cp, r.thicknessWearing, "mm"_cp));
  writeInRow(ui, top + 4, 27, labelledPlain("Capa Intermedia = "_cp, r.thicknessIntermediate, "mm"_cp));
  writeInRow(ui, top + 5, 27, labelledPlain("Capa de Base 1 = "_cp, r.thicknessBase1, "mm"_cp));
  writeInRow(ui, top + 6, 27, labelledPlain("Capa de Base 2 = "_cp, r.thicknessBase2, "mm"_cp));
  moveCursor(ui.screen, row, col);
}
