// Step 1: the index of the cross-section profiles, then the real length of
// each kilometre of the stretch.

#include "app/entry_step.h"
#include "app/guided_steps.h"
#include "app/kilometre_lengths.h"
#include "store/file_scope.h"
#include "forms/help_screens.h"
#include "store/file_names.h"

void runProfileIndexStep(PassContext& pass) {
  Ui& ui = pass.ui;
  ProgramState& state = pass.state;
  FileScope files(state.openScopes, state.workingDirectory);
  // The index was confirmed in an earlier pass whose kilometre part an error
  // interrupted: only that part is left to do.
  if (state.activityFlags[indexComplete]) {
    DataFile& platform = files.open(kPlatformFile, GeometryRecord::length);
    runKilometrePart(ui, state, platform);
    return;
  }
  helpIndexOfProfiles(ui, state.activityTitle);
  DataFile& platform = files.open(kPlatformFile, GeometryRecord::length);
  files.makeCurrent(platform);
  waitUnderHelpScreen(ui);
  {
    IndexArray index;
    state.activityFlags[indexComplete] = enterFileAndConfirm(ui, state, platform, kinds::GeometricShort, index, state.activityTitle);
  }
  if (state.activityFlags[indexComplete] && !state.activityFlags[kmLengthsDone]) runKilometrePart(ui, state, platform);
}
