#pragma once
// The main menu: the program's main loop.

#include "platform/console.h"
#include "store/program_state.h"

// Runs choice 1, 2 or 3 of the main menu (the fourth ends the program in the loop).
using MainMenuChoiceRunner = void (*)(Ui& ui, ProgramState& state, int choice);
void runMainMenuChoice(Ui& ui, ProgramState& state, int choice);

// Draws the main menu and returns the choice, 1 to 4. passSkipped: the
// guided run was chosen after a complete run, and the menu says so.
int showMainMenu(Ui& ui, ProgramState& state, bool passSkipped = false);

// Shows the menu, runs the choice and shows the menu again, also after the
// error handler abandoned an activity (RestartAtMainMenu). Ends only by
// EndProgram.
[[noreturn]] void mainMenuLoop(Ui& ui, ProgramState& state, MainMenuChoiceRunner runChoice = runMainMenuChoice);
