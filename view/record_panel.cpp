#include "view/record_panel.h"

#include "view/panel_drawing.h"

namespace {
// The record is read into `record` and shown; a number past the file shows nothing.
template <class Record, class Draw>
void readAndDraw(Ui& ui, std::string_view tag, DataFile& file, std::int32_t number, Record& record, Draw draw) {
  if (readRecord(file, number, record)) draw(ui, tag, record);
}
}  // namespace

void showRecordPanel(Ui& ui, ProgramState& state, DataFile& file, std::int32_t recordNumber) {
  const std::string_view tag = state.kindTag;
  // Kinds without a working record in the program state are read into a local one.
  IntermediateRegularizationRecord intermediate;
  LongitudinalRecord longitudinal;
  switch (recordKindOfTag(tag)) {
    case RecordKind::Geometry: readAndDraw(ui, tag, file, recordNumber, state.geometry, drawGeometryPanel); break;
    case RecordKind::Levelling: readAndDraw(ui, tag, file, recordNumber, state.levelling, drawLevellingPanel); break;
    case RecordKind::AxisLevel: readAndDraw(ui, tag, file, recordNumber, state.axisLevel, drawAxisLevelPanel); break;
    case RecordKind::Regularization:
      readAndDraw(ui, tag, file, recordNumber, state.regularization, drawRegularizationPanel);
      break;
    case RecordKind::IntermediateRegularization:
      readAndDraw(ui, tag, file, recordNumber, intermediate, drawIntermediateRegularizationPanel);
      break;
    case RecordKind::Longitudinal: readAndDraw(ui, tag, file, recordNumber, longitudinal, drawLongitudinalPanel); break;
    case RecordKind::Thickness: readAndDraw(ui, tag, file, recordNumber, state.thickness, drawThicknessPanel); break;
    case RecordKind::None: break;
  }
}
