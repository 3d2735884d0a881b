#pragma once
// Inside the file layer: the injected fault, if any, for the call of op that
// is about to run. Every attempt of an operation (a retry too) is one call.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "platform/file_system.h"

struct InjectedFault {
  int errnoValue = 0;          // 0: run the call for real
  std::size_t afterBytes = 0;  // a write puts this many bytes before it fails
};

InjectedFault takeInjectedFault(FileOp op);
// Whether a fault waits to be injected: work that the layer would otherwise
// do outside its counted calls (several files written side by side) then
// takes the counted way, one call after the other.
bool faultsWaiting();

// A file whose open the hook skipped (a read-only or vanished working
// directory) is used next: the open's own cause goes to the hook as an error
// of no number of its own, since its number would only be skipped again, so
// that the program ends saying why instead of going on as if the file had
// been read or written.
void reportNeverOpened(FileOperation operation, int openErrno);

// A write's attempt takes the most bytes it may put, so that an injected
// fault can cut it short; the other attempts take nothing.
template <class Attempt>
int attemptUpTo(Attempt& attempt, std::size_t limit) {
  if constexpr (std::is_invocable_v<Attempt&, std::size_t>) {
    return attempt(limit);
  } else {
    return attempt();
  }
}

// Runs one operation of the layer: attempt() returns 0 or the errno it failed
// with; a failure goes to the hook, which retries it (the next call) or skips
// it (false, and the errno in skippedWith when given).
template <class Attempt>
bool runOperation(FileOperation what, Attempt attempt, int* skippedWith = nullptr) {
  const FileOp op = what.op;
  beginDeviceOperation();
  setCurrentFileOperation(std::move(what));
  for (;;) {
    const InjectedFault fault = takeInjectedFault(op);
    int e = fault.errnoValue;
    if (e == 0) {
      e = attemptUpTo(attempt, SIZE_MAX);
    } else if (fault.afterBytes > 0) {
      attemptUpTo(attempt, fault.afterBytes);
    }
    if (e == 0) return true;
    if (reportSystemError(diskErrorNumber(op, e), e) == ErrorAction::Skip) {
      if (skippedWith != nullptr) *skippedWith = e;
      return false;
    }
  }
}
