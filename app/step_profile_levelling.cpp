// Step 4: the levelling of every profile, each reduced at once to its
// regularization. Levellings of earlier runs are kept and recomputed; only
// the profiles without one are asked.

#include <algorithm>
#include <string>
#include <vector>

#include "app/entry_step.h"
#include "app/guided_steps.h"
#include "store/file_scope.h"
#include "calc/record_checks.h"
#include "forms/help_screens.h"
#include "forms/record_forms.h"
#include "screen/primitives.h"
#include "store/file_group.h"
#include "store/file_names.h"
#include "view/record_browser.h"

namespace {

struct LevellingPair {
  DataFile* levelling;
  DataFile* regularization;
};

LevellingPair openPair(FileScope& files) {
  DataFile& regularization = files.open(kRegularizationFile, RegularizationRecord::length);
  DataFile& levelling = files.open(kLevellingFile, LevellingRecord::length);
  files.makeCurrent(levelling);
  return {&levelling, &regularization};
}

// The records the index names, in its order; a record the file lacks (a
// REGTRANS.DAT shorter than its levellings) as zeros, to be recomputed.
std::string recordsInIndexOrder(DataFile& file, const IndexArray& index) {
  std::string bytes;
  std::vector<std::uint8_t> record(static_cast<std::size_t>(file.recordLength));
  for (const IndexEntry& entry : index) {
    if (!readRecordBytes(file, entry.record, record.data())) std::fill(record.begin(), record.end(), 0);
    bytes.append(record.begin(), record.end());
  }
  return bytes;
}

// The levellings whose keys are profiles of the index, in key order in both
// files at the same record numbers (both empty when none is kept). The two
// files are replaced together, so that a kill never leaves them unpaired.
// Returns the levelling index over what is left.
IndexArray keepProfileLevellings(FileScope& files, const std::string& directory, LevellingPair& pair,
                                 const IndexArray& profiles) {
  IndexArray index;
  if (pair.levelling->count == 0) return index;
  loadIndex(*pair.levelling, index);
  std::size_t kept = 0;
  for (std::size_t i = 0; i < index.size(); ++i)
    if (findRecord(index[i].key, profiles) != 0) std::swap(index[kept++], index[i]);
  if (kept == index.size()) return index;
  index.resize(kept);
  const std::vector<ReplacementFile> replacement = {
      {std::string(kLevellingFile), recordsInIndexOrder(*pair.levelling, index)},
      {std::string(kRegularizationFile), recordsInIndexOrder(*pair.regularization, index)}};
  files.close(*pair.regularization);
  files.close(*pair.levelling);
  replaceFilesTogether(directory, replacement);
  pair = openPair(files);
  index.clear();
  if (pair.levelling->count > 0) loadIndex(*pair.levelling, index);
  return index;
}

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
      regularization.profileKey = lowestKey();
      profileLevellingForm(ui, state.references, geometry, levelling, regularization);
      writeRecord(*pair.regularization, r, regularization);
      continue;
    }
    // Typed: a new profile's levelling at the next record number, or a
    // damaged one (a value no form can type) again in its place.
    const std::int32_t number = r != 0 ? r : ++next;
    regularization.profileKey = geometry.profileKey;
    profileLevellingForm(ui, state.references, geometry, levelling, regularization);
    writeRecord(*pair.levelling, number, levelling);
    writeRecord(*pair.regularization, number, regularization);
    clearWindow(ui.screen);
  }
}

}  // namespace

void runProfileLevellingStep(PassContext& pass) {
  Ui& ui = pass.ui;
  ProgramState& state = pass.state;
  helpProfileLevelling(ui, state.activityTitle);
  FileScope files(state.openScopes, state.workingDirectory);
  DataFile& platform = files.open(kPlatformFile, GeometryRecord::length);
  LevellingPair pair = openPair(files);
  IndexArray levellingIndex = keepProfileLevellings(files, state.workingDirectory, pair, state.profileIndex);
  waitUnderHelpScreen(ui);

  // The levelling form's 13 inner rows and its frame, under the title.
  drawTitledWindow(ui, state.activityTitle, 18);
  levelEveryProfile(ui, state, platform, pair, levellingIndex);
  setWindow(ui.screen, 1, Screen::Rows);
  if (levellingIndex.size() != static_cast<std::size_t>(pair.levelling->count)) loadIndex(*pair.levelling, levellingIndex);

  browseLevellings(ui, state, LevellingFiles{*pair.levelling, platform, *pair.regularization}, levellingIndex,
                   BrowseMode::LockAdds, state.activityTitle);
  state.activityFlags[profileLevellingDone] = true;
}
