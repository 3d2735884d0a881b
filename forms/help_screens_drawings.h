#pragma once
// The two drawings of the explanatory screens, each at its fixed rows.

#include "platform/console.h"

// Rows 20 to 23: the new axis, the transverse direction and the signs of the cross slopes.
void drawSignConvention(Ui& ui);
// Rows 8 to 15: the levelling line with the offsets read on either side of the new axis.
void drawLevellingScheme(Ui& ui);
