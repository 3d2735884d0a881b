#include "platform/terminal_capability.h"

#include <unistd.h>

// Alone in this file: term.h defines a macro for every capability name.
#include <curses.h>
#include <term.h>

bool terminalAddressesCursor() {
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK) return false;
  const char* cup = tigetstr("cup");
  const bool addressable = cup != nullptr && cup != reinterpret_cast<const char*>(-1) && *cup != '\0';
  del_curterm(cur_term);
  return addressable;
}
