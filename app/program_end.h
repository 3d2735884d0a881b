#pragma once
// The ways the program ends, and what is left to say once the terminal is back.

#include <ostream>

#include "platform/console.h"
#include "platform/unwind.h"

// The fourth choice of the main menu and the exit question: the screen is
// cleared and the program ends with status 0.
[[noreturn]] void endProgramClearingScreen(Ui& ui);

// Writes the end's message (CP850) on err as UTF-8, when it has one; returns
// the exit status.
int reportProgramEnd(const EndProgram& end, std::ostream& err);
