/*
 * Types one axis levelling record: the reference level and its staff reading, then a reading at
 * the new axis or at the carriageway's left edge. The left edge path adds a row to the frame, so
 * the row count travels back to the form for clearing. A refused confirmation starts the whole
 * form again at the same top row.
 */
#include "forms/form_layout.h"
#include "forms/levelling_entry.h"
#include "forms/record_forms.h"
#include "store/record_fields.h"
#include "screen/field_editor.h"
#include "screen/primitives.h"

namespace {

void blankReadingLine(Ui& ui, int row) { blankAt(ui, row, 15, 50); }

// The reading at the axis, or, when that is left empty, the reading at the
// carriageway's left edge (stored as -(reading + 1)) with the edge's distance
// on an added row. Returns the frame's inner rows.
int typeAxisReading(Ui& ui, AxisLevelRecord& r, int top, PanelSize size) {
  const int row = top + 5;
  moveCursor(ui.screen, row, 15);
  for (;;) {
    Text typed = readNumber(ui, FieldEnd::SameLine, "LECTURA DE MIRA EN EL NUEVO EJE"_cp,
                            typedShape(&AxisLevelRecord::axisReading));
    if (!isEmptyEntry(typed)) {
      writeText(ui.screen, " m"_cp);
      newLine(ui.screen);
      r.axisReading = fieldValue(typed);
      return size.rows;
    }
    errorBeep(ui);
    // No cursor move follows, so the next question starts wherever blankAt leaves the cursor.
    blankReadingLine(ui, row);
    typed = readNumber(ui, FieldEnd::SameLine, "LECTURA DE MIRA EN EL BORDE IZQUIERDO"_cp, shapes::StaffReading);
    if (isEmptyEntry(typed)) {
      errorBeep(ui);
      blankReadingLine(ui, row);
      continue;
    }
    writeText(ui.screen, " m"_cp);
    newLine(ui.screen);
    r.axisReading = storedLeftEdgeReading(fieldValue(typed));
    // With 5 inner rows the cursor is now at top + 6, on the old bottom border; this row and the
    // one below are cleared for the taller frame.
    clearArea(ui, size.width + 2, 2, ui.screen.cursorRow, 0);
    const PanelSize grown{size.width, size.rows + 1};
    drawFrame(ui, grown, top);
    r.leftEdgeOffset = distanceToAxis(ui, top + 6, 19);
    return grown.rows;
  }
}

}  // namespace

void axisLevellingForm(Ui& ui, RememberedReferences& references, AxisLevelRecord& record) {
  const PanelSize size = panelSize(kinds::LevellingShort);
  const int top = ui.screen.cursorRow;
  for (;;) {
    clearFrame(ui, size, top);
    drawFrame(ui, size, top);
    writeProfileTitle(ui, top + 1, record.profileKey);
    writeAt(ui, top + 2, 15, "REFERENCIA  DE  NIVELACION :"_cp);
    moveCursor(ui.screen, top + 3, 19);
    typeReference(ui, 19, references.axisLevel, references.axisReading, record.referenceLevel,
                  record.referenceReading);
    const int rows = typeAxisReading(ui, record, top, size);
    if (confirmAllData(ui)) return;
    // Uses the returned count, 5 or 6, so that the added distance row goes too.
    clearFrame(ui, {size.width, rows}, top);
  }
}
