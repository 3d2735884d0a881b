// Step 1: the index of the cross-section profiles, then the real length of
// each kilometre of the stretch.

#include "app/entry_step.h"
#include "app/guided_steps.h"
#include "app/kilometre_lengths.h"
#include "forms/help_screens.h"
#include "store/file_names.h"
#include "store/file_scope.h"

bool runProfileIndexStep(PassContext& pass) {
  Ui& ui = pass.ui;
  ProgramState& state = pass.state;
  FileScope files(state.openScopes, state.workingDirectory);
  helpIndexOfProfiles(ui, state.activityTitle);
  DataFile& platform = files.open(kPlatformFile, GeometryRecord::length);
  // From here the platform file is the one a full disk closes before the main menu comes back.
  files.makeCurrent(platform);
  waitUnderHelpScreen(ui);
  IndexArray index;
  // The user's answer becomes indexComplete: after a no, the flag stays false and the next pass
  // offers this entry again.
  return enterFileAndConfirm(ui, state, platform, kinds::GeometricShort, index, state.activityTitle);
}

// Opens the platform file in a scope of its own, so it does not depend on the index entry having
// run in the same pass.
bool runKilometreLengthsStep(PassContext& pass) {
  ProgramState& state = pass.state;
  FileScope files(state.openScopes, state.workingDirectory);
  DataFile& platform = files.open(kPlatformFile, GeometryRecord::length);
  return runKilometrePart(pass.ui, state, platform);
}
