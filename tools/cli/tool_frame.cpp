/*
 * Runs a tool's body and turns whatever ends it early into text on standard error and an exit
 * status. Refusals and disk errors are thrown as ToolExit from any depth and caught in runTool,
 * next to the program's own EndProgram and a failed allocation.
 */
#include "tools/cli/tool_frame.h"

#include <cstdio>
#include <new>

#include "platform/cp850.h"
#include "platform/file_system.h"
#include "platform/memory.h"
#include "platform/unwind.h"
#include "tools/cli/typed_values.h"

void refuse(std::string line) { throw ToolExit{kRefusedStatus, std::move(line)}; }
void refuseUsage() { throw ToolExit{kRefusedStatus, {}, true}; }

std::string diskErrorLine(int number, const std::string& description) {
  return "ERROR " + std::to_string(number) + " " + fileOperationText(currentFileOperation()) + ": " + description;
}

namespace {

int endWith(const ToolFrame& frame, int status, std::string_view line) {
  std::fprintf(stderr, "%s: %s\n", std::string(frame.name).c_str(), withoutControls(line).c_str());
  return status;
}

}  // namespace

int runTool(const ToolFrame& frame, int argc, char** argv,
            const std::function<int(const std::vector<std::string>& words)>& run) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  for (const std::string& w : words) {
    // Help is looked for before the hook is installed and before run is called, so it works beside
    // arguments that would be refused.
    if (w != "--help" && w != "-h") continue;
    std::printf("%s\n%s", std::string(frame.usage).c_str(), std::string(frame.help).c_str());
    return 0;
  }
  returnLargeBlocksWhenFreed();
  // Nobody to ask: a disk error ends the run, naming the file.
  installDeviceErrorHook([](int number, const std::string& description) -> ErrorAction {
    throw ToolExit{kDiskErrorStatus, diskErrorLine(number, description)};
  });
  try {
    return run(words);
  } catch (const ToolExit& exit) {
    if (exit.usage) {
      // The usage spans several lines, so it bypasses endWith, whose escaping would turn each line
      // break into \x0a.
      std::fprintf(stderr, "%s\n", std::string(frame.usage).c_str());
      return exit.status;
    }
    return endWith(frame, exit.status, exit.line);
  } catch (const EndProgram& end) {
    // The message is in code page 850 and must become UTF-8 before endWith, which lets bytes from
    // 0x80 up through unchanged.
    return endWith(frame, end.exitStatus, cp850::toUtf8(end.message));
  } catch (const std::bad_alloc&) {
    return endWith(frame, kDiskErrorStatus, "not enough memory");
  }
}
