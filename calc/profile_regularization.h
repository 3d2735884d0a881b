#pragma once
// The new cross-section fitted on the levelled existing pavement of one profile.

#include "store/records.h"

// Fills the usable ends of the levelling record and the whole regularization record.
void computeProfileRegularization(LevellingRecord& levelling, const GeometryRecord& geometry,
                                  RegularizationRecord& regularization);
