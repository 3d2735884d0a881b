/*
 * Draws the detail box of a levelling record from top to bottom: the reference, the two edges of
 * the existing carriageway, then the staff readings left of, at and right of the new axis. A
 * PanelLines carries the next free row from one helper to the next, so the order of the calls is
 * the order on the screen and a part left out pulls up what follows.
 */
#include "forms/form_layout.h"
#include "view/panel_drawing.h"
#include "view/panel_lines.h"

namespace {

constexpr std::string_view kReading = "#.###_ m"_cp;
constexpr std::string_view kReadingInRow = "#.###_ m  ;"_cp;

// Takes two rows. The reading goes first, through writeInRow, because that leaves lines.row alone;
// the distance then shares its row and moves on.
void edge(Ui& ui, PanelLines& lines, std::string_view heading, float offset, float reading) {
  lines.line(ui, 7, heading);
  writeInRow(ui, lines.row, 48, labelled("Lectura de Mira = "_cp, reading, kReading));
  lines.line(ui, 11, labelled("Distancia al Nuevo Eje = "_cp, offset, "+##.##_ m"_cp));
}

}  // namespace

void drawLevellingPanel(Ui& ui, const FileKind& kind, const LevellingRecord& r) {
  const int row = ui.screen.cursorRow, col = ui.screen.cursorCol;
  PanelLines lines{openPanel(ui, panelSize(kind), r.profileKey) + 2};
  lines.line(ui, 7, "REFERENCIA  DE  NIVELACION :"_cp);
  lines.line(ui, 11, labelled("Cota de la última Referencia = "_cp, r.referenceLevel, "###.###_ m"_cp));
  lines.line(ui, 11, labelled("Lectura de Mira en la Referencia = "_cp, r.referenceReading, kReading));
  edge(ui, lines, "BORDE IZQUIERDO DE LA CALZADA EXISTENTE :"_cp, r.leftEdgeOffset, r.leftEdgeReading);
  edge(ui, lines, "BORDE DERECHO DE LA CALZADA EXISTENTE :"_cp, r.rightEdgeOffset, r.rightEdgeReading);

  const std::array<OffsetItem, 3> left = {{{"A 3.75 m = "_cp, r.readingLeft375, kReadingInRow},
                                           {"a 2.50 m = "_cp, r.readingLeft250, kReadingInRow},
                                           {"a 1.25 m = "_cp, r.readingLeft125, kReading}}};
  // The left side keeps an empty row when all its readings are blank: the axis reading then stands
  // at top + 10 instead of top + 11.
  offsetSide(ui, lines, "Lecturas de Mira en CALZADA EXISTENTE, a la IZQUIERDA DEL NUEVO EJE :"_cp, left, true);
  if (!isBlank(r.axisReading)) lines.line(ui, 7, labelled("Lectura de Mira EN EL NUEVO EJE = "_cp, r.axisReading, kReading));
  const std::array<OffsetItem, 3> right = {{{"A 1.25 m = "_cp, r.readingRight125, kReadingInRow},
                                            {"a 2.50 m = "_cp, r.readingRight250, kReadingInRow},
                                            {"a 3.75 m = "_cp, r.readingRight375, kReading}}};
  offsetSide(ui, lines, "Lecturas de Mira en CALZADA EXISTENTE, a la DERECHA DEL NUEVO EJE :"_cp, right, false);
  moveCursor(ui.screen, row, col);
}
