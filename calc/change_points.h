#pragma once
// Whether the change records of a stretch start at its origin and end at its end.

#include "store/index.h"

enum class MissingChange { None, Origin, End };

// The first gap found, origin first; profiles must not be empty.
MissingChange missingChangePoint(const IndexArray& changes, const IndexArray& profiles);
