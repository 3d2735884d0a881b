#pragma once
// The first choice of the main menu: one pass over the fourteen steps.

#include "app/guided_steps.h"

void guidedExecution(Ui& ui, ProgramState& state);
