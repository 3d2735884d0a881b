// Steps 7-8: the structural thicknesses of the profiles and of the intermediate points.

#include "app/guided_steps.h"

// Not built yet: the flag stays clear and the steps that need it wait.
void runStructuralStep(PassContext&) {}
