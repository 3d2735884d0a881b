/*
 * Draws the detail box of a geometry record: carriageway widths, shoulder widths and cross slopes,
 * the left side at column 14 and the right at column 43 of the same row. Rows are fixed offsets
 * from the top that openPanel returns, so no value moves another.
 */
#include "forms/form_layout.h"
#include "view/panel_drawing.h"
#include "view/panel_lines.h"

void drawGeometryPanel(Ui& ui, const FileKind& kind, const GeometryRecord& r) {
  // The index of profiles has keys only: no panel at all.
  if (kind.variant == KindVariant::Short) return;
  // Taken before openPanel, whose drawing moves the cursor, so that the last line can put it back.
  const int row = ui.screen.cursorRow, col = ui.screen.cursorCol;
  const int top = openPanel(ui, panelSize(kind), r.profileKey);
  writeInRow(ui, top + 2, 8, "ANCHURA  DE  LA  CALZADA :"_cp);
  writeInRow(ui, top + 3, 14, labelledPlain("Izquierda = "_cp, r.carriagewayWidthLeft, "m"_cp));
  writeInRow(ui, top + 3, 43, labelledPlain("Derecha = "_cp, r.carriagewayWidthRight, "m"_cp));
  writeInRow(ui, top + 4, 8, "ANCHURA  DE  LOS  ARCENES :"_cp);
  writeInRow(ui, top + 5, 14, labelledPlain("Izquierdo = "_cp, r.shoulderWidthLeft, "m"_cp));
  writeInRow(ui, top + 5, 43, labelledPlain("Derecho = "_cp, r.shoulderWidthRight, "m"_cp));
  writeInRow(ui, top + 6, 8, "PENDIENTE  TRANSVERSAL  DE  LA  CALZADA :"_cp);
  writeInRow(ui, top + 7, 14, labelled("Izquierda = "_cp, r.crossSlopeLeft, "+##.##_ %"_cp));
  writeInRow(ui, top + 7, 43, labelled("Derecha = "_cp, r.crossSlopeRight, "+##.##_ %"_cp));
  moveCursor(ui.screen, row, col);
}
