// Step 4: the levelling of every profile, each reduced at once to its
// regularization. Levellings of earlier runs are kept and recomputed; only
// the profiles without one are asked.

#include "app/entry_step.h"
#include "app/guided_steps.h"
#include "calc/profile_regularization.h"
#include "calc/record_checks.h"
#include "calc/steps.h"
#include "forms/help_screens.h"
#include "forms/record_forms.h"
#include "screen/primitives.h"
#include "store/file_names.h"
#include "store/file_scope.h"
#include "view/record_browser.h"

namespace {

void levelEveryProfile(Ui& ui, ProgramState& state, DataFile& platform, const LevellingPair& pair,
                       const IndexArray& levellingIndex) {
  LevellingRecord& levelling = state.levelling;
  RegularizationRecord& regularization = state.regularization;
  std::int32_t next = pair.levelling->count;
  for (const IndexEntry& profile : state.profileIndex) {
    GeometryRecord geometry;
    readRecord(platform, profile.record, geometry);
    const std::int32_t r = findRecord(geometry.profileKey, levellingIndex);
    if (r != 0 && readRecord(*pair.levelling, r, levelling) && !untypableValue(levelling)) {
      // Levelled before: computed again only, from its own levelling.
      computeProfileRegularization(levelling, geometry, regularization);
      writeRecord(*pair.regularization, r, regularization);
      continue;
    }
    // Typed: a new profile's levelling at the next record number, or a
    // damaged one (a value no form can type) again in its place.
    const std::int32_t number = r != 0 ? r : ++next;
    profileLevellingForm(ui, state.references, geometry, levelling, regularization);
    writeRecord(*pair.levelling, number, levelling);
    writeRecord(*pair.regularization, number, regularization);
    clearWindow(ui.screen);
  }
}

}  // namespace

bool runProfileLevellingStep(PassContext& pass) {
  Ui& ui = pass.ui;
  ProgramState& state = pass.state;
  helpProfileLevelling(ui, state.activityTitle);
  FileScope files(state.openScopes, state.workingDirectory);
  DataFile& platform = files.open(kPlatformFile, GeometryRecord::length);
  LevellingPair pair = openLevellingPair(files);
  IndexArray levellingIndex = keepProfileLevellings(files, pair, state.profileIndex);
  waitUnderHelpScreen(ui);

  // The levelling form's 13 inner rows and its frame, under the title.
  drawTitledWindow(ui, state.activityTitle, 18);
  levelEveryProfile(ui, state, platform, pair, levellingIndex);
  setWindow(ui.screen, 1, Screen::Rows);
  if (levellingIndex.size() != static_cast<std::size_t>(pair.levelling->count)) loadIndex(*pair.levelling, levellingIndex);

  browseLevellings(ui, state, LevellingFiles{*pair.levelling, platform, *pair.regularization}, levellingIndex,
                   BrowseMode::LockAdds, state.activityTitle);
  return true;
}
