/*
 * Shows one set of measurements as labelled numbers on a cleared screen. The pictures are worked
 * out once from the whole set, and quantityAt then writes each line with the one it is given.
 */
#include "app/measurement_screen.h"

#include "app/entry_step.h"
#include "store/numeric_picture.h"
#include "screen/primitives.h"

namespace {

// The number starts where the label ends: labels of 30 characters from column 19 put it at column
// 49, so a new label needs that length too.
void quantityAt(Ui& ui, int row, std::string_view label, double value, std::string_view picture) {
  writeAt(ui, row, 19, label);
  writeText(ui.screen, formatPicture(value, picture));
}

}  // namespace

void showMeasurements(Ui& ui, std::string_view title, const Measurements& m) {
  showStepBanner(ui, title, 7);
  // The five volumes share the picture of their total, so that they line up.
  const MeasurementPictures p = measurementPictures(m);
  quantityAt(ui, 10, "Volumen en capa de RODADURA  ="_cp, m.wearing, p.volume);
  quantityAt(ui, 11, "Volumen en capa INTERMEDIA   ="_cp, m.intermediate, p.volume);
  quantityAt(ui, 12, "Volumen en capa de BASE #1   ="_cp, m.base1, p.volume);
  quantityAt(ui, 13, "Volumen en capa de BASE #2   ="_cp, m.base2, p.volume);
  quantityAt(ui, 14, "VOLUMEN  TOTAL  EN  REFUERZO ="_cp, m.total, p.volume);
  quantityAt(ui, 16, "SUPERFICIE  A  REGULARIZAR   ="_cp, m.surface, p.surface);
  quantityAt(ui, 18, "VOLUMEN  EN  REGULARIZACION  ="_cp, m.regularization, p.regularization);
}
