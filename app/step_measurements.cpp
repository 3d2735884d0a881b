// Step 14: the total and the partial measurements.

#include "app/guided_steps.h"

// Not built yet.
void runMeasurementsStep(PassContext& pass) { closeLongitudinalStage(pass); }
