// Steps 9 and 10: the geometry and the regularization thicknesses of the
// intermediate points of the axis.

#include "app/damaged_values.h"
#include "app/entry_step.h"
#include "app/guided_steps.h"
#include "calc/steps.h"
#include "store/file_names.h"

bool runIntermediateGeometryStep(PassContext& pass) {
  ProgramState& state = pass.state;
  showStepBanner(pass.ui, state.activityTitle, 12);
  FileScope files(state.openScopes, state.workingDirectory);
  // The check of the change points goes in as a callback because intermediateGeometryStep supplies
  // their file and index; the flag of step 2 goes with it.
  intermediateGeometryStep(files, state.intermediateIndex, state.kmLengths, [&](DataFile& changes, IndexArray& index) {
    refuseDamagedChanges<GeometryRecord>(pass.ui, state, changes, index, kGeometryChangesFile, geometryChangesComplete);
  });
  // An exception skips this return, so runStep sets the step's flag only after the calculation has
  // come to its end.
  return true;
}

bool runIntermediateRegularizationStep(PassContext& pass) {
  ProgramState& state = pass.state;
  showStepBanner(pass.ui, state.activityTitle, 12);
  FileScope files(state.openScopes, state.workingDirectory);
  intermediateRegularizationStep(files, state.intermediateIndex, state.kmLengths);
  return true;
}
