#pragma once
// The real binary (CAPAVIAL_BINARY) in a pseudo-terminal, as a user would
// start it: keys go in as the terminal sends them, and everything the
// program writes is kept and played onto a small xterm.

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "support/pty_screen.h"

struct PtyProgram {
  pid_t pid = -1;
  int master = -1;
  std::string output;  // everything the terminal received
  PtyScreen screen;    // and what it shows

  // inChild runs in the child just before the program starts (a limit on
  // its files, say).
  explicit PtyProgram(const std::string& cwd, unsigned short rows = 25, unsigned short cols = 80,
                      const char* locale = "C.UTF-8", const char* term = "xterm",
                      const std::function<void()>& inChild = {}) {
    winsize size{};
    size.ws_row = rows;
    size.ws_col = cols;
    pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
      if (chdir(cwd.c_str()) != 0) _exit(126);
      if (inChild) inChild();
      setenv("TERM", term, 1);
      setenv("LC_ALL", locale, 1);
      execl(CAPAVIAL_BINARY, CAPAVIAL_BINARY, static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~PtyProgram() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (master >= 0) close(master);
  }

  // Reads what arrives within waitMs; false when nothing did (or the program ended).
  bool readSome(int waitMs) {
    pollfd p{master, POLLIN, 0};
    if (poll(&p, 1, waitMs) <= 0) return false;
    char buffer[4096];
    const ssize_t n = read(master, buffer, sizeof buffer);
    if (n <= 0) return false;
    output.append(buffer, static_cast<std::size_t>(n));
    screen.feed(std::string_view(buffer, static_cast<std::size_t>(n)));
    return true;
  }
  // Reads until the condition holds, looking again at least every stepMs;
  // the limit is a safety net, not a timing check.
  template <class Condition>
  bool waitUntil(Condition done, int stepMs = 100) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
      if (std::chrono::steady_clock::now() > limit) return false;
      readSome(stepMs);
    }
    return true;
  }

  // When the program waits for a key, from /proc, so that a test types an
  // answer only then however slowly the program runs: keys typed earlier
  // would be discarded by the field editor or a menu, or read as part of an
  // Esc. Right after an answer is sent the program may still show as asleep
  // in the same wait, so it must also have read the answer.
  std::string procFile(const char* name) const { return "/proc/" + std::to_string(pid) + "/" + name; }
  // Bytes the program has read so far, files and terminal alike; -1 when
  // /proc does not say.
  long long bytesRead() const {
    std::ifstream io(procFile("io"));
    std::string name;
    long long value = 0;
    while (io >> name >> value)
      if (name == "rchar:") return value;
    return -1;
  }
  // Asleep in the wait for a key: in poll on one descriptor with a timeout
  // longer than the 50 ms in which the terminal tells a lone Esc from the
  // start of a key's sequence (its arguments are in hexadecimal).
  bool waitsForKey() const {
#ifdef SYS_poll
    std::ifstream in(procFile("syscall"));
    long long number = 0;
    std::string fds, count, timeout;
    if (!(in >> number >> fds >> count >> timeout)) return false;  // "running"
    return number == SYS_poll && std::stoll(count, nullptr, 16) == 1 && std::stoll(timeout, nullptr, 16) > 50;
#else
    return false;
#endif
  }
  // Whether /proc may be read for this (it may not be under some sandboxes).
  bool tellsKeyWaits() const {
#ifdef SYS_poll
    std::ifstream in(procFile("syscall"));
    std::string first;
    return bytesRead() >= 0 && static_cast<bool>(in >> first);
#else
    return false;
#endif
  }
  // Reads until the program has read `sent` more bytes than `readBefore`
  // and waits for a key, then what of its output has reached the terminal.
  bool waitUntilWaitingForKey(long long readBefore, std::size_t sent) {
    const long long wanted = readBefore + static_cast<long long>(sent);
    if (!waitUntil([&] { return bytesRead() >= wanted && waitsForKey(); }, 1)) return false;
    while (readSome(0)) {
    }
    return true;
  }
  bool waitForRow(int r, std::string_view text) {
    return waitUntil([&] { return screen.text(r).find(text) != std::string::npos; });
  }
  // Reads until the terminal has been quiet for quietMs.
  void drain(int quietMs) {
    while (readSome(quietMs)) {
    }
  }
  // The user drags the window to another size; the program gets SIGWINCH.
  void resize(unsigned short rows, unsigned short cols) {
    winsize size{};
    size.ws_row = rows;
    size.ws_col = cols;
    ioctl(master, TIOCSWINSZ, &size);
  }
  void send(std::string_view bytes) {
    ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  }
  // The exit status, or 128 + the signal that ended it.
  int wait() {
    for (;;)
      if (const std::optional<int> status = waitFor(std::chrono::hours(1))) return *status;
  }
  // The same, or nothing when the program is still running after the limit.
  std::optional<int> waitFor(std::chrono::milliseconds limit) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < end) {
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        drain(50);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      readSome(50);  // never let the program block on a full terminal
    }
    return std::nullopt;
  }
  std::string dump() const { return screen.dump(); }
};
