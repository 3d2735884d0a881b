/*
 * Leaves by throwing rather than exiting, so destructors up to runProgram still run before the
 * status is returned.
 */
#include "app/program_end.h"

#include "platform/cp850.h"

void endProgramClearingScreen(Ui& ui) {
  clearWholeScreen(ui.screen);
  ui.console.present(ui.screen);
  throw EndProgram{0, ""};
}

int reportProgramEnd(const EndProgram& end, std::ostream& err) {
  if (!end.message.empty()) err << cp850::toUtf8(end.message) << '\n' << std::flush;
  return end.exitStatus;
}
