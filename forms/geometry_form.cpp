/*
 * Types the carriageway and shoulder widths and the two cross slopes of a geometry record, inside
 * a frame at the cursor's row. The widths are taken as typed, while the slopes must pass as a pair
 * before the closing question. A refused confirmation clears the frame and asks everything again.
 */
#include <string>

#include "forms/form_layout.h"
#include "store/form_rules.h"
#include "forms/record_forms.h"
#include "store/record_fields.h"
#include "screen/primitives.h"

namespace {

using G = GeometryRecord;

constexpr std::string_view kSlopeHint = "  INTRODUZCA  LA  PENDIENTE  CON  SU  SIGNO  +/-  "_cp;

void typeWidths(Ui& ui, int top, GeometryRecord& r) {
  writeAt(ui, top + 2, 8, "ANCHURA  DE  LA  CALZADA :"_cp);
  r.carriagewayWidthLeft = numberAt(ui, top + 3, 14, "Izquierda"_cp, typedShape(&G::carriagewayWidthLeft), " m"_cp);
  r.carriagewayWidthRight = numberAt(ui, top + 3, 43, "Derecha"_cp, typedShape(&G::carriagewayWidthRight), " m"_cp);
  writeAt(ui, top + 4, 8, "ANCHURA  DEL  ARCEN :"_cp);
  r.shoulderWidthLeft = numberAt(ui, top + 5, 14, "Izquierdo"_cp, typedShape(&G::shoulderWidthLeft), " m"_cp);
  r.shoulderWidthRight = numberAt(ui, top + 5, 43, "Derecho"_cp, typedShape(&G::shoulderWidthRight), " m"_cp);
}

void typeSlopes(Ui& ui, int top, GeometryRecord& r) {
  showHint(ui, kSlopeHint);
  writeAt(ui, top + 6, 8, "PENDIENTE  TRANSVERSAL  DE  LA  CALZADA :"_cp);
  for (;;) {
    r.crossSlopeLeft = numberAt(ui, top + 7, 14, "Izquierda"_cp, typedShape(&G::crossSlopeLeft), "%"_cp);
    r.crossSlopeRight = numberAt(ui, top + 7, 43, "Derecha"_cp, typedShape(&G::crossSlopeRight), "%"_cp);
    eraseHint(ui, kSlopeHint);
    // The check needs both signs and values, so a refused pair is typed again whole; the widths
    // stay as they are.
    if (slopePairAccepted(r.crossSlopeLeft, r.crossSlopeRight)) return;
    errorBeep(ui);
    // Blanks columns 14 to 73, which hold both labels, values and units.
    writeAt(ui, top + 7, 14, std::string(60, ' '));
  }
}

}  // namespace

void geometryForm(Ui& ui, const FileKind& kind, GeometryRecord& record) {
  // Returns before drawing or changing the record; editRecordOfKind still writes it, with its key.
  if (kind.variant == KindVariant::Short) return;
  const PanelSize size = panelSize(kind);
  const int top = ui.screen.cursorRow;
  clearFrame(ui, size, top);
  for (;;) {
    drawFrame(ui, size, top);
    writeProfileTitle(ui, top + 1, record.profileKey);
    typeWidths(ui, top, record);
    typeSlopes(ui, top, record);
    newLine(ui.screen);
    if (confirmAllData(ui)) return;
    clearFrame(ui, size, top);
  }
}
