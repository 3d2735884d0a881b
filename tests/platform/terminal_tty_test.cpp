// The real binary refuses to run without a terminal on both sides.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temp_dir.h"

namespace {
struct Outcome {
  int status = -1;
  std::string stderrText;
};

// Runs the program in cwd with standard input from /dev/null and standard
// output and error into pipes.
Outcome runWithoutTerminal(const std::string& cwd) {
  int err[2], out[2];
  if (pipe(err) != 0 || pipe(out) != 0) return {};
  const pid_t pid = fork();
  if (pid == 0) {
    const int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(err[1], STDERR_FILENO);
    close(err[0]);
    close(out[0]);
    if (chdir(cwd.c_str()) != 0) _exit(126);
    execl(CAPAVIAL_BINARY, CAPAVIAL_BINARY, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(err[1]);
  close(out[1]);
  Outcome o;
  char buffer[512];
  for (ssize_t n; (n = read(err[0], buffer, sizeof buffer)) > 0;) o.stderrText.append(buffer, static_cast<std::size_t>(n));
  close(err[0]);
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  o.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return o;
}
}  // namespace

TEST(TerminalRequired, WithoutATerminalOneLineOnStandardErrorAndStatus2) {
  TempDir cwd;
  const Outcome o = runWithoutTerminal(cwd.path);
  EXPECT_EQ(o.status, 2);
  ASSERT_FALSE(o.stderrText.empty());
  EXPECT_EQ(o.stderrText.find('\n'), o.stderrText.size() - 1) << o.stderrText;
  EXPECT_NE(o.stderrText.find("terminal"), std::string::npos) << o.stderrText;
  EXPECT_TRUE(std::filesystem::is_empty(cwd.path));
}
