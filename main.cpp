// Builds the program state, installs the terminal and runs the frame.

#include <exception>
#include <iostream>
#include <memory>

#include "app/program_end.h"
#include "app/run_program.h"
#include "platform/terminal.h"
#include "platform/terminal_guard.h"
#include "platform/tty_check.h"

int main() {
  if (const std::string why = terminalRequirementMessage(); !why.empty()) {
    std::cerr << why << '\n';
    return 2;
  }
  auto state = std::make_unique<ProgramState>();
  EndProgram end;
  try {
    TerminalConsole terminal;  // restores the terminal however the block is left
    Ui ui(terminal);
    end = runProgram(ui, *state);
  } catch (const std::exception& e) {
    std::cerr << "capavial: " << e.what() << '\n';
    return 1;
  }
  if (const int sig = pendingSignal()) dieOfSignal(sig);
  return reportProgramEnd(end, std::cerr);
}
