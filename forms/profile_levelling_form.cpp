/*
 * Types the levelling of one cross profile and then computes its regularization. The edges come
 * first because they decide which further readings are asked: the axis and the fixed offsets on
 * each side are either typed or derived from what the record already holds. All of this repeats
 * until the user confirms, and the calculation runs once, on the confirmed values.
 */
#include <array>
#include <string>

#include "calc/profile_regularization.h"
#include "forms/form_layout.h"
#include "forms/levelling_entry.h"
#include "store/form_rules.h"
#include "forms/record_forms.h"
#include "screen/field_editor.h"
#include "screen/primitives.h"

namespace {

constexpr std::string_view kStaffReading = "Lectura de Mira"_cp;

// Both edges, asked again until the left one is not right of the right one.
void typeEdges(Ui& ui, LevellingRecord& r) {
  for (;;) {
    const int edgeRow = ui.screen.cursorRow;
    writeAt(ui, edgeRow, 7, "BORDE IZQUIERDO DE LA CALZADA EXISTENTE :"_cp);
    newLine(ui.screen);
    r.leftEdgeOffset = distanceToAxis(ui, ui.screen.cursorRow, 11);
    // With a label given, readingAt ignores the offset 0 and always asks.
    r.leftEdgeReading = readingAt(ui, 0, kStaffReading, r, 48);
    newLine(ui.screen);
    toColumn(ui, 7);
    writeText(ui.screen, "BORDE DERECHO DE LA CALZADA EXISTENTE :"_cp);
    newLine(ui.screen);
    r.rightEdgeOffset = distanceToAxis(ui, ui.screen.cursorRow, 11);
    // Equal offsets pass; left 1.0 with right -1.0 is refused. The right reading is asked after
    // this test, so it is not typed for a refused pair.
    if (r.leftEdgeOffset <= r.rightEdgeOffset) {
      r.rightEdgeReading = readingAt(ui, 0, kStaffReading, r, 48);
      newLine(ui.screen);
      return;
    }
    errorBeep(ui);
    // Two headings and two entry lines make the four rows; the left edge is typed again as well.
    clearArea(ui, 72, 4, edgeRow, 0);
  }
}

// The heading and the readings at the three fixed offsets of one side; the
// heading is wiped when none of them lies on the existing carriageway.
void typeSide(Ui& ui, std::string_view heading, const std::array<float, 3>& offsets,
              const std::array<float*, 3>& fields, LevellingRecord& r) {
  toColumn(ui, 7);
  writeText(ui.screen, heading);
  newLine(ui.screen);
  // These also choose the label's form in readingAt: 11 starts the row with "A", 31 and 53
  // continue it with "; a".
  constexpr std::array<int, 3> columns = {11, 31, 53};
  for (int i = 0; i < 3; ++i) *fields[i] = readingAt(ui, offsets[i], "", r, columns[i]);
  // Column 1 is where newLine left the cursor, so no reading was asked: asking one would have
  // moved it.
  if (ui.screen.cursorCol == 1) writeAt(ui, ui.screen.cursorRow - 1, 7, std::string(heading.size(), ' '));
  newLine(ui.screen);
}

void typeReadings(Ui& ui, RememberedReferences& refs, LevellingRecord& r, int top) {
  writeProfileTitle(ui, top + 1, r.profileKey);
  writeAt(ui, top + 2, 7, "REFERENCIA  DE  NIVELACION :"_cp);
  moveCursor(ui.screen, top + 3, 11);
  typeReference(ui, 11, refs.profileLevel, refs.profileReading, r.referenceLevel, r.referenceReading);
  typeEdges(ui, r);
  // Decided once both edges are accepted: a refused pair leaves nothing behind.
  const ReadingSource axis = axisReadingSource(r);
  if (axis != ReadingSource::Asked) r.axisReading = readingOfSource(axis, r);
  typeSide(ui, "LECTURAS DE MIRA EN CALZADA EXISTENTE, A LA IZQUIERDA DEL NUEVO EJE:"_cp, {-3.75f, -2.50f, -1.25f},
           {&r.readingLeft375, &r.readingLeft250, &r.readingLeft125}, r);
  // Asked between the two sides, following the line from left to right. When the axis is not
  // asked, the right side moves up one row; with it, the form fills all 13 inner rows.
  if (axis == ReadingSource::Asked) {
    r.axisReading = readingAt(ui, 0, "LECTURA DE MIRA EN EL NUEVO EJE"_cp, r, 7);
    newLine(ui.screen);
  }
  typeSide(ui, "LECTURAS DE MIRA EN CALZADA EXISTENTE, A LA DERECHA DEL NUEVO EJE:"_cp, {1.25f, 2.50f, 3.75f},
           {&r.readingRight125, &r.readingRight250, &r.readingRight375}, r);
}

void typeProfileLevelling(Ui& ui, RememberedReferences& refs, LevellingRecord& r) {
  const PanelSize size = panelSize(kinds::Levelling);
  const int top = ui.screen.cursorRow;
  clearFrame(ui, size, top);
  for (;;) {
    drawFrame(ui, size, top);
    typeReadings(ui, refs, r, top);
    if (confirmAllData(ui)) return;
    clearFrame(ui, size, top);
  }
}

}  // namespace

void profileLevellingForm(Ui& ui, RememberedReferences& references, const GeometryRecord& geometry,
                          LevellingRecord& levelling, RegularizationRecord& regularization) {
  // Set before typing, since the title shows this key.
  levelling.profileKey = geometry.profileKey;
  typeProfileLevelling(ui, references, levelling);
  computeProfileRegularization(levelling, geometry, regularization);
}
