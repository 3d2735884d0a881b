// Steps 11 and 13: the preparation of the longitudinal regularization, and
// the regularization with the raised thicknesses.

#include <string>

#include "app/entry_step.h"
#include "app/guided_steps.h"
#include "app/step_table.h"
#include "calc/grade_line.h"
#include "calc/steps.h"
#include "screen/field_editor.h"
#include "screen/primitives.h"
#include "store/folder_state.h"
#include "view/record_browser.h"

namespace {

constexpr std::string_view kSlopeHint = " INTRODUZCA LA PENDIENTE CON SU SIGNO (+ Subiendo / - Bajando) "_cp;
constexpr std::string_view kPavementTitle = "PAVIMENTO  REGULARIZADO  LONGITUDINALMENTE"_cp;

// "PENDIENTE DEL EJE (%) A LA ENTRADA DEL TRAMO" and its field, signed, two
// integer digits and two decimals.
// The folder's remembered slope is offered in the field: Enter keeps it.
float slopeAt(Ui& ui, int row, std::string_view end, const std::optional<std::string>& remembered) {
  const Text label = Text("PENDIENTE DEL EJE ("_cp) + "%" + Text(") A LA "_cp) + Text(end);
  moveCursor(ui.screen, row, 16);
  // A remembered text is first fitted to the field's shape. With nothing remembered, or a text
  // that yields no field text, the user gets the plain field without an offer.
  const std::optional<Text> offered = remembered ? shapeFieldText(*remembered, shapes::AxisSlope) : std::nullopt;
  const Text typed = offered ? readNumberOffered(ui, FieldEnd::NextLine, label, shapes::AxisSlope, *offered)
                             : readNumber(ui, FieldEnd::NextLine, label, shapes::AxisSlope);
  return slopeFromPercent(fieldValue(typed));
}

SlopeEnds typeSlopes(Ui& ui, const FolderState& remembered) {
  showCentred(ui, kSlopeHint, 1, 25);
  SlopeEnds slopes;
  slopes.entrySlope = slopeAt(ui, 12, "ENTRADA DEL TRAMO"_cp, remembered.entrySlope);
  slopes.exitSlope = slopeAt(ui, 14, "SALIDA DEL TRAMO"_cp, remembered.exitSlope);
  showCentred(ui, std::string(62, ' '), 0, 25);
  return slopes;
}

}  // namespace

bool runLongitudinalPreparationStep(PassContext& pass) {
  Ui& ui = pass.ui;
  ProgramState& state = pass.state;
  showStepBanner(ui, state.activityTitle, 9);
  // The stage lives in the pass, not in this function, because steps 12 to 14 go on with its files
  // and slopes. Its presence is also what lets their rows run.
  pass.longitudinal = std::make_unique<LongitudinalStage>(state);
  LongitudinalStage& stage = *pass.longitudinal;
  LongitudinalFiles& f = stage.files;
  buildLongitudinalRecords(stage.scope, f);
  // The slopes are kept in the stage: step 13 needs them again to raise the points, and step 14
  // stores them as percent texts with the folder's results.
  stage.slopes = typeSlopes(ui, readFolderState(state.workingDirectory));
  slopesBeforeRegularization(f, state.kmLengths, stage.slopes);
  viewRecords(ui, state, f.longitudinal, kinds::LongitudinalShort, f.longitudinalIndex, state.activityTitle);
  return true;
}

bool runLongitudinalRegularizationStep(PassContext& pass) {
  Ui& ui = pass.ui;
  ProgramState& state = pass.state;
  LongitudinalStage& stage = *pass.longitudinal;
  LongitudinalFiles& f = stage.files;
  showStepBanner(ui, state.activityTitle, 12);
  regularizeGradeLine(f.longitudinal, f.longitudinalIndex, state.kmLengths);
  // The title of the second part comes from the row that runStep left in pass.step, so this
  // function has to be called through runStep.
  state.activityTitle = Text(pass.step->partTitle);
  showStepBanner(ui, state.activityTitle, 12);
  // Set before the first thickness is raised, so that an error halfway through the raising already
  // counts as raised in abandonLongitudinalStage.
  stage.raising = true;
  raiseRegularizedPoints(f, state.kmLengths, stage.slopes);
  viewRecords(ui, state, f.longitudinal, kinds::LongitudinalMedium, f.longitudinalIndex, kPavementTitle);
  return true;
}

// Does nothing without a stage, so a second call is harmless. The current file is given up before
// the files are closed, and the reset then makes the conditions of steps 12 to 14 false.
void closeLongitudinalStage(PassContext& pass) {
  if (!pass.longitudinal) return;
  pass.longitudinal->scope.noCurrent();
  closeLongitudinalFiles(pass.longitudinal->files);
  pass.longitudinal.reset();
}

// Only clears flags; the stage itself stays in the pass. The layers are always calculated again,
// since step 11 consumed their file. The regularization thicknesses are redone only if raising had
// begun, as a second raise would otherwise be added to the first.
void abandonLongitudinalStage(PassContext& pass) {
  if (!pass.longitudinal) return;
  clearFlags(pass.state, guidedStep(11).undoClears);
  if (pass.longitudinal->raising) clearFlags(pass.state, guidedStep(13).undoClears);
}
