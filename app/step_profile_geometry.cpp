// Step 3: the geometry of every profile, interpolated along the road between
// the change points, once a missing origin or end has been typed.

#include "app/entry_step.h"
#include "app/guided_steps.h"
#include "app/stretch_ends.h"
#include "calc/steps.h"
#include "forms/record_forms.h"
#include "store/file_names.h"

namespace {

constexpr StretchEndMessages kMissingGeometry{"NO EXISTEN DATOS GEOMETRICOS DEL ORIGEN DEL TRAMO"_cp, 50,
                                              "NO EXISTEN DATOS GEOMETRICOS DEL FINAL DEL TRAMO"_cp, 50, 8};

}  // namespace

bool runProfileGeometryStep(PassContext& pass) {
  Ui& ui = pass.ui;
  ProgramState& state = pass.state;
  showStepBanner(ui, state.activityTitle, 12);
  FileScope files(state.openScopes, state.workingDirectory);
  profileGeometryStep(files, state.profileIndex, state.kmLengths,
                      stretchEndsCompleted(ui, state, files, kGeometryChangesFile, kMissingGeometry, state.geometry,
                                           geometryChangesComplete, [](Ui& u, GeometryRecord& r) {
                                             geometryForm(u, kinds::GeometricMedium, r);
                                           }));
  return true;
}
