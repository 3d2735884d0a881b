#include "view/record_panel.h"

#include "view/panel_drawing.h"

namespace {
// The record is read into `record` and shown; a number past the file shows nothing.
template <class Record, class Draw>
void readAndDraw(Ui& ui, const FileKind& kind, DataFile& file, std::int32_t number, Record& record, Draw draw) {
  if (readRecord(file, number, record)) draw(ui, kind, record);
}
}  // namespace

void showRecordPanel(Ui& ui, ProgramState& state, const FileKind& kind, DataFile& file, std::int32_t recordNumber) {
  // Kinds without a working record in the program state are read into a local one.
  IntermediateRegularizationRecord intermediate;
  LongitudinalRecord longitudinal;
  switch (kind.panel) {
    case PanelKind::Geometry: readAndDraw(ui, kind, file, recordNumber, state.geometry, drawGeometryPanel); break;
    case PanelKind::Levelling: readAndDraw(ui, kind, file, recordNumber, state.levelling, drawLevellingPanel); break;
    case PanelKind::AxisLevel: readAndDraw(ui, kind, file, recordNumber, state.axisLevel, drawAxisLevelPanel); break;
    case PanelKind::Regularization:
      readAndDraw(ui, kind, file, recordNumber, state.regularization, drawRegularizationPanel);
      break;
    case PanelKind::IntermediateRegularization:
      readAndDraw(ui, kind, file, recordNumber, intermediate, drawIntermediateRegularizationPanel);
      break;
    case PanelKind::Longitudinal: readAndDraw(ui, kind, file, recordNumber, longitudinal, drawLongitudinalPanel); break;
    case PanelKind::Thickness: readAndDraw(ui, kind, file, recordNumber, state.thickness, drawThicknessPanel); break;
    case PanelKind::None: break;
  }
}
