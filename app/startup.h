#pragma once
// From the start of the program to the moment the main menu is shown.

#include "platform/console.h"
#include "store/program_state.h"

// Every flag clear, every table empty, every text empty.
void resetProgramState(ProgramState& state);
// The banner, its box with the version line, and the box of the prompt.
void drawStartScreen(Ui& ui);
// The line naming the program that holds the folder asked for.
Text folderHolderLine(const FolderHolder& holder);
// Asks for the working directory (Esc offers to leave), creates it and takes
// its lock; a folder another program holds is named and asked again. Throws
// EndProgram when the user leaves.
void startUp(Ui& ui, ProgramState& state);
