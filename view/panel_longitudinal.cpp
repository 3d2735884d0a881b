#include <cfloat>
#include <cmath>

#include "forms/form_layout.h"
#include "view/panel_drawing.h"
#include "view/panel_lines.h"

namespace {

// Slopes are stored as ratios and shown in percent, reckoned in single
// precision like every stored value. A product past the single range (only
// a foreign file holds such a slope) stays a double: narrowing it would be
// undefined, and it shows as an overflow either way.
double percentOf(float ratio) {
  const double percent = static_cast<double>(ratio) * 100;
  return std::fabs(percent) <= FLT_MAX ? static_cast<float>(percent) : percent;
}

}  // namespace

void drawLongitudinalPanel(Ui& ui, const FileKind& kind, const LongitudinalRecord& r) {
  constexpr std::string_view kLevel = "###.###_ m"_cp;
  const bool full = kind == kinds::LongitudinalLong;
  const bool regularized = kind == kinds::LongitudinalMedium;
  const int row = ui.screen.cursorRow, col = ui.screen.cursorCol;
  PanelLines lines{openPanel(ui, panelSize(kind), r.profileKey) + 2};
  if (full || regularized)
    lines.line(ui, 16, labelled("Cota Definitiva del Eje Regularizado = "_cp, r.finalAxisLevel, kLevel));
  if (!regularized)
    lines.line(ui, 16, labelled("Cota del Eje antes de Regularización = "_cp, r.axisLevelBefore, kLevel));
  if (full) {
    lines.line(ui, 16, labelled("Pendiente Longitudinal del Eje = "_cp, percentOf(r.axisSlope), "###.##_ %"_cp));
    lines.line(ui, 16, labelled("Diferencia de Pendientes = "_cp, percentOf(r.slopeDifference), "###.###_ %"_cp));
  } else {
    constexpr std::string_view kExisting = "Cota de la Calzada Existente en el Eje  = "_cp;
    lines.line(ui, 16, isBlank(r.existingAxisLevel) ? Text(kExisting) : labelled(kExisting, r.existingAxisLevel, kLevel));
  }
  moveCursor(ui.screen, row, col);
}
