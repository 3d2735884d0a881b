/*
 * Draws the detail box of one axis-level reading: the level and staff reading of the last
 * reference, then one of two endings. When readAtLeftEdge holds, these are the edge reading worked
 * out by leftEdgeReading and its distance to the new axis; otherwise the reading at the axis
 * itself.
 */
#include "forms/form_layout.h"
#include "view/panel_drawing.h"
#include "view/panel_lines.h"

void drawAxisLevelPanel(Ui& ui, const FileKind& kind, const AxisLevelRecord& r) {
  constexpr std::string_view kReading = "#.###_ m"_cp;
  // A reading taken at the left edge: the box gains a row for the edge's distance.
  const bool atLeftEdge = readAtLeftEdge(r);
  PanelSize size = panelSize(kind);
  // Raised before openPanel so that the frame also encloses top + 6; browserLayout keeps this row
  // free whether or not it is used.
  if (atLeftEdge) ++size.rows;
  const int top = openPanel(ui, size, r.profileKey);
  writeInRow(ui, top + 2, 15, "REFERENCIA  DE  NIVELACION :"_cp);
  writeInRow(ui, top + 3, 19, labelled("Cota de la última Referencia = "_cp, r.referenceLevel, "###.###_ m"_cp));
  writeInRow(ui, top + 4, 19, labelled("Lectura de Mira en la Referencia = "_cp, r.referenceReading, kReading));
  if (atLeftEdge) {
    const float edgeReading = static_cast<float>(leftEdgeReading(r));
    writeInRow(ui, top + 5, 15, labelled("LECTURA DE MIRA EN EL BORDE IZQUIERDO = "_cp, edgeReading, kReading));
    writeInRow(ui, top + 6, 19, labelled("Distancia al nuevo eje ="_cp, r.leftEdgeOffset, "+##.##_ m"_cp));
  } else {
    writeInRow(ui, top + 5, 15, labelled("LECTURA DE MIRA EN EL NUEVO EJE = "_cp, r.axisReading, kReading));
  }
  newLine(ui.screen);
}
