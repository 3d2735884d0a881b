#pragma once
// Signals while the terminal is in full-screen mode. SIGINT, SIGTERM,
// SIGHUP, SIGQUIT and SIGPIPE only set a flag: the key loop (and a printer
// write that waits on its device) sees it and ends the program through the
// normal way out, which restores the terminal. A crash (SIGSEGV, SIGBUS,
// SIGFPE, SIGILL, SIGABRT) writes the terminal's reset sequence with write(2),
// puts back the terminal modes and dies of its own signal.

#include <string>
#include <termios.h>

// resetSequence: the bytes that leave full-screen mode (rmcup, sgr0, cnorm...);
// original: the terminal modes to put back after a crash.
void installSignalHandlers(const std::string& resetSequence, const termios& original);
void removeSignalHandlers();
// The ending signal received, 0 when none.
int pendingSignal();
// Ends the program (EndProgram, status 128 + the signal) when an ending
// signal is waiting; for the loops that block in a system call.
void endIfSignalled();
// After the terminal is restored: dies of sig as if it had never been caught.
[[noreturn]] void dieOfSignal(int sig);
