#pragma once
// Inside the file layer: the injected fault, if any, for the call of op that
// is about to run. Every attempt of an operation (a retry too) is one call.

#include "platform/file_system.h"

// The errno to fail this call with, or 0 to run it for real.
int takeInjectedFault(FileOp op);
