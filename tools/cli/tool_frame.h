#pragma once
// The frame every command-line tool runs in: --help, one line on standard
// error for whatever ends the run early, and the exit status.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kDiskErrorStatus = 1;
inline constexpr int kRefusedStatus = 2;

// Ends a tool's run: the line (without the tool's name) on standard error
// and the status. Thrown by a refusal, a malformed command line or the
// disk-error hook.
struct ToolExit {
  int status = kRefusedStatus;
  std::string line;
  bool usage = false;  // the usage lines instead of a line of its own
};
[[noreturn]] void refuse(std::string line);
// A command line that is not one: the usage on standard error, status 2.
[[noreturn]] void refuseUsage();

struct ToolFrame {
  std::string_view name;   // "capavial-batch"
  std::string_view usage;  // the usage lines, without the last line end
  std::string_view help;   // what --help prints after them; may be empty
};

// With --help anywhere: the usage and the help on standard output, status 0.
// Otherwise run gets the words after the program's name, with the hook
// installed that ends the run on a disk error with the file, what was being
// done to it and the system's reason. The status is run's, or that of the
// ToolExit it throws; the line goes out with every control byte escaped.
int runTool(const ToolFrame& frame, int argc, char** argv,
            const std::function<int(const std::vector<std::string>& words)>& run);

// The one line of a disk error: "ERROR 61 writing /x/PLATFORM.DAT: No space left on device".
std::string diskErrorLine(int number, const std::string& description);
