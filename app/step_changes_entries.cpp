// Steps 2 and 6: the points where the geometry of the new platform changes,
// and those where the structural design changes.

#include "app/entry_step.h"
#include "app/guided_steps.h"
#include "forms/help_screens.h"
#include "store/file_names.h"

bool runGeometryChangesStep(PassContext& pass) {
  return runChangesEntry(pass.ui, pass.state, helpGeometryChanges, kGeometryChangesFile, kinds::GeometricMedium);
}

bool runThicknessChangesStep(PassContext& pass) {
  return runChangesEntry(pass.ui, pass.state, helpStructuralChanges, kThicknessChangesFile, kinds::Structural);
}
