#include "app/run_program.h"

#include "app/device_error_handler.h"
#include "app/startup.h"
#include "platform/file_system.h"
#include "platform/folder_lock.h"

namespace {
// The handler refers to this Ui and state: it must not outlive the run.
struct ErrorHandlerInstalled {
  ErrorHandlerInstalled(Ui& ui, ProgramState& state) { installDeviceErrorHandler(ui, state); }
  ~ErrorHandlerInstalled() { installDeviceErrorHook({}); }
};
// The working folder is the program's until it ends, however it ends.
struct FolderReleased {
  ProgramState& state;
  ~FolderReleased() { unlockFolder(state.folderLock); }
};
}  // namespace

EndProgram runProgram(Ui& ui, ProgramState& state, MainMenuChoiceRunner runChoice) {
  try {
    resetProgramState(state);
    ErrorHandlerInstalled handler(ui, state);
    FolderReleased released{state};
    startUp(ui, state);
    mainMenuLoop(ui, state, runChoice);
  } catch (const EndProgram& end) {
    return end;
  }
}
