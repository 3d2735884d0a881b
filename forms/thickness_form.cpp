#include "forms/form_layout.h"
#include "forms/record_forms.h"
#include "screen/menus.h"

namespace {

// A whole number of millimetres, 0 to 999; empty means the layer is absent.
float layerAt(Ui& ui, int row, std::string_view label) {
  const float value = numberAt(ui, row, 27, label, shapes::LayerThickness, " mm"_cp);
  newLine(ui.screen);
  return value;
}

}  // namespace

void thicknessForm(Ui& ui, ThicknessRecord& record) {
  const PanelSize size = panelSize(kinds::Structural);
  const int top = ui.screen.cursorRow;
  clearFrame(ui, size, top);
  for (;;) {
    drawFrame(ui, size, top);
    writeProfileTitle(ui, top + 1, record.profileKey);
    writeAt(ui, top + 2, 15, "ESPESORES (en mm) DE MEZCLA BITUMINOSA EN REFUERZO:"_cp);
    record.thicknessWearing = layerAt(ui, top + 3, "Capa de Rodadura"_cp);
    record.thicknessIntermediate = layerAt(ui, top + 4, "Capa Intermedia"_cp);
    record.thicknessBase1 = layerAt(ui, top + 5, "Capa de Base 1"_cp);
    record.thicknessBase2 = layerAt(ui, top + 6, "Capa de Base 2"_cp);
    // This form's question has single blanks, unlike the other forms'.
    if (askYesNo(ui, "SON CORRECTOS TODOS LOS DATOS"_cp, 2, 25) == -1) return;
    clearFrame(ui, size, top);
  }
}
