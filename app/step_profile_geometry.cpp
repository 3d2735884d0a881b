// Step 3: the geometry of every profile, interpolated along the road between
// the change points, once a missing origin or end has been typed.

#include "app/damaged_values.h"
#include "app/entry_step.h"
#include "app/guided_steps.h"
#include "store/file_scope.h"
#include "app/stretch_ends.h"
#include "calc/profile_geometry.h"
#include "forms/record_forms.h"
#include "store/file_names.h"

namespace {

constexpr StretchEndMessages kMissingGeometry{"NO EXISTEN DATOS GEOMETRICOS DEL ORIGEN DEL TRAMO"_cp, 50,
                                              "NO EXISTEN DATOS GEOMETRICOS DEL FINAL DEL TRAMO"_cp, 50, 8};

}  // namespace

void runProfileGeometryStep(PassContext& pass) {
  Ui& ui = pass.ui;
  ProgramState& state = pass.state;
  showStepBanner(ui, state.activityTitle, 12);
  FileScope files(state.openScopes, state.workingDirectory);
  DataFile& platform = files.open(kPlatformFile, GeometryRecord::length, FileWrites::Gathered);
  IndexArray changeIndex;
  DataFile& changes =
      openChangesWithEnds(ui, files, kGeometryChangesFile, kMissingGeometry, state.profileIndex, state.geometry,
                          changeIndex, [](Ui& u, GeometryRecord& r) { geometryForm(u, kinds::GeometricMedium, r); });

  refuseDamagedChanges<GeometryRecord>(ui, state, changes, changeIndex, kGeometryChangesFile, geometryChangesComplete);
  files.makeCurrent(platform);
  sweepProfileGeometry(platform, state.profileIndex, changes, changeIndex, state.kmLengths);
  files.close(platform);
  state.activityFlags[profileGeometryDone] = true;
}
