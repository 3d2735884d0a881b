#pragma once
// The two ways the device-error handler leaves the operation that failed.

#include <string>

// Abandons the activity in progress; the main-menu loop catches it.
struct RestartAtMainMenu {};

// Ends the program; main catches it, restores the terminal, and writes the
// message (CP850) again on standard error when there is one.
struct EndProgram {
  int exitStatus = 0;
  std::string message;
};
