#pragma once
// From the start of the program to the moment the main menu is shown.

#include "platform/console.h"
#include "store/program_state.h"

// Every flag clear, every table empty, every text empty.
void resetProgramState(ProgramState& state);
// The banner, its box with the version line, and the box of the prompt.
void drawStartScreen(Ui& ui);
// Asks for the working directory (Esc offers to leave) and creates it; throws
// EndProgram when the user leaves.
void startUp(Ui& ui, ProgramState& state);
