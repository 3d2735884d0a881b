#include "platform/terminal_guard.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include "platform/unwind.h"

namespace {
// SIGQUIT (Ctrl-\ in cbreak mode) and SIGPIPE would otherwise end the
// program with the terminal left in full-screen mode.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE};
constexpr int kCrashSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

volatile sig_atomic_t g_pending = 0;
// Filled before the handlers are installed; only read inside them.
char g_reset[512];
std::size_t g_resetLength = 0;
termios g_original{};
bool g_haveOriginal = false;

void resetTerminalFromSignal() {
  std::size_t done = 0;
  while (done < g_resetLength) {
    const ssize_t n = ::write(STDOUT_FILENO, g_reset + done, g_resetLength - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (g_haveOriginal) ::tcsetattr(STDIN_FILENO, TCSANOW, &g_original);
}

void onCrash(int sig) {
  resetTerminalFromSignal();
  ::signal(sig, SIG_DFL);
  ::raise(sig);
}

void onEndingSignal(int sig) {
  // A second one while the first is still waiting for the key loop: the
  // program is busy elsewhere, so end at once.
  if (g_pending != 0) onCrash(sig);
  g_pending = sig;
}

void setHandler(int sig, void (*handler)(int), int flags) {
  struct sigaction sa {};
  sa.sa_handler = handler;
  sigemptyset(&sa.sa_mask);
  sa.sa_flags = flags;
  ::sigaction(sig, &sa, nullptr);
}
}  // namespace

void installSignalHandlers(const std::string& resetSequence, const termios& original) {
  g_resetLength = std::min(resetSequence.size(), sizeof g_reset);
  std::memcpy(g_reset, resetSequence.data(), g_resetLength);
  g_original = original;
  g_haveOriginal = true;
  // No SA_RESTART: a blocking read returns at once with EINTR.
  for (int sig : kEndingSignals) setHandler(sig, onEndingSignal, 0);
  for (int sig : kCrashSignals) setHandler(sig, onCrash, SA_RESETHAND | SA_NODEFER);
}

void removeSignalHandlers() {
  for (int sig : kEndingSignals) ::signal(sig, SIG_DFL);
  for (int sig : kCrashSignals) ::signal(sig, SIG_DFL);
  g_haveOriginal = false;
}

int pendingSignal() { return g_pending; }

void endIfSignalled() {
  if (const int sig = g_pending) throw EndProgram{128 + sig, ""};
}

void dieOfSignal(int sig) {
  ::signal(sig, SIG_DFL);
  ::raise(sig);
  ::_exit(128 + sig);
}
