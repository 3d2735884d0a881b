#include "app/run_program.h"

#include "app/device_error_handler.h"
#include "app/startup.h"
#include "platform/file_system.h"

namespace {
// The handler refers to this Ui and state: it must not outlive the run.
struct ErrorHandlerInstalled {
  ErrorHandlerInstalled(Ui& ui, ProgramState& state) { installDeviceErrorHandler(ui, state); }
  ~ErrorHandlerInstalled() { installDeviceErrorHook({}); }
};
}  // namespace

EndProgram runProgram(Ui& ui, ProgramState& state, MainMenuChoiceRunner runChoice) {
  try {
    resetProgramState(state);
    ErrorHandlerInstalled handler(ui, state);
    startUp(ui, state);
    mainMenuLoop(ui, state, runChoice);
  } catch (const EndProgram& end) {
    return end;
  }
}
