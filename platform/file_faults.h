#pragma once
// Inside the file layer: the injected fault, if any, for the call of op that
// is about to run. Every attempt of an operation (a retry too) is one call.

#include "platform/file_system.h"

// The errno to fail this call with, or 0 to run it for real.
int takeInjectedFault(FileOp op);

// Runs one operation of the layer: attempt() returns 0 or the errno it failed
// with; a failure goes to the hook, which retries it (the next call) or skips
// it (false).
template <class Attempt>
bool runOperation(FileOp op, Attempt attempt) {
  beginDeviceOperation();
  for (;;) {
    int e = takeInjectedFault(op);
    if (e == 0) e = attempt();
    if (e == 0) return true;
    if (reportSystemError(diskErrorNumber(op, e), e) == ErrorAction::Skip) return false;
  }
}
