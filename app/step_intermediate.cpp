// Steps 9 and 10: the geometry and the regularization thicknesses of the intermediate points.

#include "app/guided_steps.h"

// Not built yet: the flags stay clear and the steps that need them wait.
void runIntermediateGeometryStep(PassContext&) {}
void runIntermediateRegularizationStep(PassContext&) {}
