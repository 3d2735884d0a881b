#pragma once
// The whole program on a console: the real terminal from main, the scripted
// console from the tests.

#include "app/main_menu.h"
#include "platform/console.h"
#include "platform/unwind.h"
#include "store/program_state.h"

// Resets the state, installs the error handler, runs the start-up screen and
// the main menu until the program ends; returns how it ended.
EndProgram runProgram(Ui& ui, ProgramState& state, MainMenuChoiceRunner runChoice = runMainMenuChoice);
