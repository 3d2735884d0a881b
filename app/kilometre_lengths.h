#pragma once
// The real length of each kilometre of the stretch, typed after the index of
// profiles is confirmed.

#include "platform/console.h"
#include "store/km_lengths.h"
#include "store/program_state.h"

// The lengths from milestone km1 to kmN - 1, one line each; kmN holds lastMetres.
// Asked again whole until the user confirms them.
KmLengthTable enterKilometreLengths(Ui& ui, int km1, int kmN, double lastMetres);

// The kilometre part of step 1: ProfileIndex from PLATFORM.DAT, the lengths
// (none when the stretch lies on one kilometre), the bounds of the stretch.
// False when PLATFORM.DAT holds no profile.
bool runKilometrePart(Ui& ui, ProgramState& state, DataFile& platform);
