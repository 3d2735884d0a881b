/*
 * Asks for the levelling values that the two levelling forms have in common. Each entry tests the
 * typed text for emptiness before converting it, because an empty line and a typed 0 must be told
 * apart. Retries work by moving the cursor back over the field, which relies on the entry ending
 * on its own line.
 */
#include "forms/levelling_entry.h"

#include "forms/form_layout.h"
#include "screen/field_editor.h"
#include "screen/primitives.h"

namespace {
constexpr std::string_view kDistanceHint = " INTRODUZCA  LA  DISTANCIA  CON  SU  SIGNO  +/- "_cp;
}  // namespace

float rememberedEntry(Ui& ui, std::string_view label, FieldShape field, Text& remembered) {
  // Kept from before the label is written, so that a repeated question overwrites itself.
  const int row = ui.screen.cursorRow;
  const int col = ui.screen.cursorCol;
  for (;;) {
    const Text typed = readNumber(ui, FieldEnd::SameLine, label, field);
    if (!isEmptyEntry(typed)) {
      remembered = typed;
      return fieldValue(typed);
    }
    errorBeep(ui);
    // After the entry the cursor stands just past the field; going back by its width reaches its
    // first column.
    toColumn(ui, ui.screen.cursorCol - fieldWidth(field));
    if (!remembered.empty()) {
      // The remembered text has the field's width: it covers the empty marker exactly.
      writeText(ui.screen, remembered);
      return fieldValue(remembered);
    }
    moveCursor(ui.screen, row, col);
  }
}

// Each value has its own remembered text, so one can be typed anew while the other is repeated
// with an empty line.
void typeReference(Ui& ui, int column, Text& rememberedLevel, Text& rememberedReading, float& level,
                   float& reading) {
  toColumn(ui, column);
  level = rememberedEntry(ui, "Cota de la última Referencia"_cp, shapes::ReferenceLevel, rememberedLevel);
  writeText(ui.screen, " m"_cp);
  newLine(ui.screen);
  toColumn(ui, column);
  reading = rememberedEntry(ui, "Lectura de Mira en la Referencia"_cp, shapes::StaffReading, rememberedReading);
  writeText(ui.screen, " m"_cp);
  newLine(ui.screen);
}

float distanceToAxis(Ui& ui, int row, int col) {
  showHint(ui, kDistanceHint);
  const float offset = numberAt(ui, row, col, "Distancia al nuevo eje"_cp, shapes::AxisOffset, " m"_cp);
  eraseHint(ui, kDistanceHint);
  return offset;
}

float requiredReading(Ui& ui, std::string_view label, int column) {
  for (;;) {
    toColumn(ui, column);
    const Text typed = readNumber(ui, FieldEnd::SameLine, label, shapes::StaffReading);
    if (!isEmptyEntry(typed)) {
      writeText(ui.screen, " m"_cp);
      return fieldValue(typed);
    }
    errorBeep(ui);
    const int width = fieldWidth(shapes::StaffReading);
    toColumn(ui, ui.screen.cursorCol - width);
    // Wipes the field before the loop returns to the column and writes the label again.
    writeText(ui.screen, Text(width, ' '));
  }
}
