#pragma once
// The raise of the grade line added to the regularization thicknesses.

#include "calc/longitudinal_preparation.h"
#include "store/records.h"

// raise in mm: added to every non-blank thickness; no level or offset changes.
void recalculateThicknesses(float raise, RegularizationRecord& record);
void recalculateThicknesses(float raise, IntermediateRegularizationRecord& record);

// Every raised point of LONREGUL.DAT: its REGTRANS.DAT record (area
// recomputed) or its INTERREG.DAT record, rewritten in place.
void recalculateRaisedPoints(LongitudinalFiles& files);
