/*
 * Draws the detail boxes of the regularization thicknesses: the full one, with the usable edges,
 * the fixed offsets on both sides and the axis, and the intermediate one, with the edges and the
 * axis alone. Both save the cursor, open the box, pass one PanelLines through the shared helpers
 * and restore the cursor.
 */
#include "forms/form_layout.h"
#include "view/panel_drawing.h"
#include "view/panel_lines.h"

namespace {

constexpr std::string_view kThickness = "####_ mm"_cp;
constexpr std::string_view kThicknessInRow = "####_ mm ;"_cp;

// Takes two rows: the heading, made of the side's words and a common ending, then the distance
// with the thickness at column 52. The thickness is written first, while lines.row still names the
// row they share.
void usableEdge(Ui& ui, PanelLines& lines, std::string_view side, float offset, float thickness) {
  Text heading(side);
  heading += " PARTE APROVECHABLE DE CALZADA EXISTENTE :"_cp;
  lines.line(ui, 7, heading);
  writeInRow(ui, lines.row, 52, labelled("Espesor = "_cp, thickness, kThickness));
  lines.line(ui, 11, labelled("Distancia al Nuevo Eje = "_cp, offset, "+##.##_ m"_cp));
}

void usableEdges(Ui& ui, PanelLines& lines, float leftOffset, float leftThickness, float rightOffset,
                 float rightThickness) {
  usableEdge(ui, lines, "BORDE IZQUIERDO DE LA"_cp, leftOffset, leftThickness);
  usableEdge(ui, lines, "BORDE DERECHO DE LA"_cp, rightOffset, rightThickness);
}

// A blank thickness takes no row, so whatever follows moves up by one.
void axisThickness(Ui& ui, PanelLines& lines, float thickness) {
  if (!isBlank(thickness))
    lines.line(ui, 7, labelled("ESPESOR DE REGULARIZACION EN EL NUEVO EJE = "_cp, thickness, kThickness));
}

}  // namespace

void drawRegularizationPanel(Ui& ui, const FileKind& kind, const RegularizationRecord& r) {
  const int row = ui.screen.cursorRow, col = ui.screen.cursorCol;
  PanelLines lines{openPanel(ui, panelSize(kind), r.profileKey) + 2};
  usableEdges(ui, lines, r.usableLeftOffset, r.thicknessUsableLeft, r.usableRightOffset, r.thicknessUsableRight);
  // From the farthest point to the nearest, and the right side the other way round, so that the
  // panel reads across the road from left to right.
  const std::array<OffsetItem, 3> left = {{{"A 3.75 m = "_cp, r.thicknessLeft375, kThicknessInRow},
                                           {"a 2.50 m = "_cp, r.thicknessLeft250, kThicknessInRow},
                                           {"a 1.25 m = "_cp, r.thicknessLeft125, kThickness}}};
  offsetSide(ui, lines, "Espesores de Regularización, a la IZQUIERDA DEL NUEVO EJE :"_cp, left, true);
  axisThickness(ui, lines, r.thicknessAxis);
  const std::array<OffsetItem, 3> right = {{{"A 1.25 m = "_cp, r.thicknessRight125, kThicknessInRow},
                                            {"a 2.50 m = "_cp, r.thicknessRight250, kThicknessInRow},
                                            {"a 3.75 m = "_cp, r.thicknessRight375, kThickness}}};
  offsetSide(ui, lines, "Espesores de Regularización, a la DERECHA DEL NUEVO EJE :"_cp, right, false);
  moveCursor(ui.screen, row, col);
}

void drawIntermediateRegularizationPanel(Ui& ui, const FileKind& kind, const IntermediateRegularizationRecord& r) {
  const int row = ui.screen.cursorRow, col = ui.screen.cursorCol;
  PanelLines lines{openPanel(ui, panelSize(kind), r.profileKey) + 2};
  // The edges fill top + 2 to top + 5, which puts the axis thickness at top + 6.
  usableEdges(ui, lines, r.usableLeftOffset, r.thicknessUsableLeft, r.usableRightOffset, r.thicknessUsableRight);
  axisThickness(ui, lines, r.thicknessAxis);
  moveCursor(ui.screen, row, col);
}
