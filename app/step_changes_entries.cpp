// Steps 2 and 6: the points where the geometry of the new platform changes,
// and those where the structural design changes.

#include "app/entry_step.h"
#include "app/guided_steps.h"
#include "forms/help_screens.h"
#include "store/file_names.h"

void runGeometryChangesStep(PassContext& pass) {
  pass.state.activityFlags[geometryChangesComplete] =
      runChangesEntry(pass.ui, pass.state, helpGeometryChanges, kGeometryChangesFile, kinds::GeometricMedium);
}

void runThicknessChangesStep(PassContext& pass) {
  pass.state.activityFlags[thicknessChangesComplete] =
      runChangesEntry(pass.ui, pass.state, helpStructuralChanges, kThicknessChangesFile, kinds::Structural);
}
