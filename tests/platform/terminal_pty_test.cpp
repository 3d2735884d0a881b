// The real binary in a pseudo-terminal of 80 x 25, as a user would start it.

#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>

#include "support/temp_dir.h"

namespace {
// xterm's sequences, as the terminfo entry of TERM=xterm gives them.
constexpr std::string_view kDown = "\x1bOB";
constexpr std::string_view kLeaveAlternateScreen = "\x1b[?1049l";
constexpr std::string_view kCursorNormal = "\x1b[?12l\x1b[?25h";

struct PtyProgram {
  pid_t pid = -1;
  int master = -1;
  std::string output;  // everything the terminal received

  explicit PtyProgram(const std::string& cwd, unsigned short rows = 25, unsigned short cols = 80) {
    winsize size{};
    size.ws_row = rows;
    size.ws_col = cols;
    pid = forkpty(&master, nullptr, nullptr, &size);
    if (pid == 0) {
      if (chdir(cwd.c_str()) != 0) _exit(126);
      setenv("TERM", "xterm", 1);
      setenv("LC_ALL", "C.UTF-8", 1);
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
    return true;
  }
  // Reads until the text has arrived since offset `from`; a safety limit, not a timing check.
  bool waitFor(std::string_view text, std::size_t from = 0) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (output.find(text, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > limit) return false;
      readSome(100);
    }
    return true;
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
  void send(std::string_view bytes) { ASSERT_EQ(write(master, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size())); }
  // The exit status, or 128 + the signal that ended it.
  int wait() {
    // Keep reading so that the program never blocks on a full terminal.
    for (;;) {
      int status = 0;
      const pid_t done = waitpid(pid, &status, WNOHANG);
      if (done == pid) {
        pid = -1;
        drain(50);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      readSome(50);
    }
  }
};
}  // namespace

TEST(TerminalPty, StartsChoosesTheDirectoryAndEndsOnTheFourthChoice) {
  TempDir start;
  PtyProgram program(start.path);
  ASSERT_GT(program.pid, 0);
  ASSERT_TRUE(program.waitFor("   Revisión  2.0   ")) << program.output;
  EXPECT_NE(program.output.find("CCCCCC"), std::string::npos);
  EXPECT_NE(program.output.find("LLLLLLLL"), std::string::npos);
  ASSERT_TRUE(program.waitFor("UNIDAD Y DIRECTORIO DE TRABAJO ="));
  program.drain(200);

  program.send("c:\\obras\r");
  ASSERT_TRUE(program.waitFor("ES CORRECTA ESTA ESPECIFICACION")) << program.output;
  program.drain(200);
  program.send("S");
  ASSERT_TRUE(program.waitFor("BITUMINOSAS"));
  ASSERT_TRUE(program.waitFor("F  I  N  A  L  I  Z  A  R"));
  program.drain(300);
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(start.path) / "C" / "OBRAS"));

  // One line down: only the two changed bars travel, not the screen.
  const std::size_t before = program.output.size();
  program.send(kDown);
  program.drain(300);
  const std::size_t moveBytes = program.output.size() - before;
  RecordProperty("bytes_for_one_menu_line", static_cast<int>(moveBytes));
  std::cout << "[ bytes sent when the menu bar moves one line: " << moveBytes << " ]\n";
  EXPECT_GT(moveBytes, 34u * 2);  // at least the two bars of 34 characters
  EXPECT_LT(moveBytes, 400u);     // a full screen would be about 2000 characters and more

  program.send(kDown);
  program.send(kDown);
  program.drain(200);
  const std::size_t beforeEnd = program.output.size();
  program.send("\r");
  EXPECT_EQ(program.wait(), 0);
  const std::string tail = program.output.substr(beforeEnd);
  EXPECT_NE(tail.find(kLeaveAlternateScreen), std::string::npos);
  EXPECT_NE(tail.find(kCursorNormal), std::string::npos);
}

TEST(TerminalPty, EndingSignalsRestoreTheTerminal) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(strsignal(sig));
    TempDir start;
    PtyProgram program(start.path);
    ASSERT_TRUE(program.waitFor("UNIDAD Y DIRECTORIO DE TRABAJO ="));
    program.drain(100);
    const std::size_t before = program.output.size();
    kill(program.pid, sig);
    EXPECT_EQ(program.wait(), 128 + sig);
    EXPECT_NE(program.output.find(kLeaveAlternateScreen, before), std::string::npos);
    EXPECT_TRUE(std::filesystem::is_empty(start.path));
  }
}

TEST(TerminalPty, ASmallWindowIsAskedToGrowAndRedrawnWhenItDoes) {
  TempDir start;
  PtyProgram program(start.path, 20, 70);
  ASSERT_TRUE(program.waitFor("Agrande la ventana")) << program.output;
  EXPECT_EQ(program.output.find("Revisi"), std::string::npos);
  program.drain(100);
  program.resize(25, 80);
  ASSERT_TRUE(program.waitFor("   Revisión  2.0   ")) << program.output;
  ASSERT_TRUE(program.waitFor("UNIDAD Y DIRECTORIO DE TRABAJO ="));
}
