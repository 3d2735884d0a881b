#pragma once
// The print menu: the port is chosen once per run, the channel is open while
// the menu is, and the printer is put back to normal on leaving.

#include "platform/printer.h"

#include "platform/console.h"
#include "store/program_state.h"

// The whole print menu; returns to the main menu.
void printFiles(Ui& ui, ProgramState& state);
// Asks for one of the installed ports, the report file or the PDF files.
PrinterPort choosePrinterPort(Ui& ui);
