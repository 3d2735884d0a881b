#pragma once
// The one handler of disk and printer errors. The file layer and the printer
// channel hand it every failure, at the point of failure; it tells the user
// on rows 24 and 25 and retries, skips, restarts at the main menu
// (RestartAtMainMenu) or ends the program (EndProgram).

#include <cstdint>
#include <string>

#include "platform/console.h"
#include "platform/file_system.h"
#include "store/program_state.h"

// Silent retries of a printer timeout (24) in a row for one operation before
// it is handled as a device error (57), so that a printer that never answers
// cannot hang the program. A new operation starts the count again.
inline constexpr int kSilentTimeoutRetries = 20;

struct DeviceErrorHandler {
  Ui& ui;
  ProgramState& state;
  std::uint64_t timedOutOperation = 0;  // deviceOperationSerial of the last 24
  int timeoutsInARow = 0;
  ErrorAction operator()(int number, const std::string& description);
};

void installDeviceErrorHandler(Ui& ui, ProgramState& state);
