/*
 * Repeats passes until one reports completion; any exception goes through abandonLongitudinalStage
 * before travelling on.
 */
#include "app/guided_execution.h"

#include "app/step_table.h"

void guidedExecution(Ui& ui, ProgramState& state) {
  state.stretchBounds = StretchBounds{};
  PassContext pass{ui, state, nullptr};
  try {
    while (!runPass(pass)) pass.restartPass = false;
  } catch (...) {
    abandonLongitudinalStage(pass);
    throw;
  }
}
