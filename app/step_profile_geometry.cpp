// Step 3: the geometry of every profile, interpolated along the road between
// the change points, once a missing origin or end has been typed.

#include "app/entry_step.h"
#include "app/guided_steps.h"
#include "app/step_files.h"
#include "calc/profile_geometry.h"
#include "forms/record_forms.h"
#include "screen/primitives.h"
#include "store/file_names.h"

namespace {

// The origin or the end of the stretch, typed on the full geometry form
// under its blinking message and appended to PERALTES.DAT.
void typeMissingChange(Ui& ui, std::string_view message, const ProfileKey& key, GeometryRecord& record,
                       DataFile& changes, IndexArray& changeIndex) {
  Screen& s = ui.screen;
  setWindow(s, 1, Screen::Rows);
  clearWindow(s);
  errorBeep(ui);
  showCentred(ui, message, 1, 25);
  record.profileKey = key;
  moveCursor(s, 8, 1);
  geometryForm(ui, kinds::GeometricMedium, record);
  showCentred(ui, std::string(50, ' '), 0, 25);
  writeRecord(changes, changes.count + 1, record);
  loadIndex(changes, changeIndex);
}

// The change record of an index entry; the held record when there is none.
GeometryRecord changeAt(ProgramState& state, DataFile& changes, const IndexArray& index, std::size_t entry) {
  GeometryRecord record = state.geometry;
  if (entry < index.size()) readRecord(changes, index[entry].record, record);
  return record;
}

}  // namespace

void runProfileGeometryStep(PassContext& pass) {
  Ui& ui = pass.ui;
  ProgramState& state = pass.state;
  showStepBanner(ui, state.activityTitle, 12);
  StepFiles files(state.workingDirectory);
  DataFile& platform = files.open(kPlatformFile, GeometryRecord::length);
  DataFile& changes = files.open(kGeometryChangesFile, GeometryRecord::length);
  files.makeCurrent(changes);
  IndexArray changeIndex;
  loadIndex(changes, changeIndex);

  const IndexArray& profiles = state.profileIndex;
  GeometryRecord origin = changeAt(state, changes, changeIndex, 0);
  if (changeIndex.empty() || origin.profileKey != profiles.front().key)
    typeMissingChange(ui, "NO EXISTEN DATOS GEOMETRICOS DEL ORIGEN DEL TRAMO"_cp, profiles.front().key, origin,
                      changes, changeIndex);
  GeometryRecord end = changeAt(state, changes, changeIndex, changeIndex.size() - 1);
  if (end.profileKey != profiles.back().key)
    typeMissingChange(ui, "NO EXISTEN DATOS GEOMETRICOS DEL FINAL DEL TRAMO"_cp, profiles.back().key, end, changes,
                      changeIndex);

  files.makeCurrent(platform);
  sweepProfileGeometry(platform, profiles, changes, changeIndex, state.kmLengths);
  state.activityFlags[profileGeometryDone] = true;
}
