// Steps 11 and 13: the preparation of the longitudinal regularization, and
// the regularization with the raised thicknesses.

#include "app/guided_steps.h"

// Not built yet: without step 11's files the pass ends after step 10.
void runLongitudinalPreparationStep(PassContext&) {}
void runLongitudinalRegularizationStep(PassContext&) {}

void closeLongitudinalStage(PassContext& pass) {
  if (!pass.longitudinal) return;
  pass.longitudinal->current.reset();
  closeLongitudinalFiles(pass.longitudinal->files);
  pass.longitudinal.reset();
}
