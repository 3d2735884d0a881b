#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "platform/cp850.h"
#include "platform/file_system.h"
#include "platform/unwind.h"

// Here because every program links the file layer. ncurses keeps its terminal
// description, and fontconfig every font pattern it matched for cairo, until
// the process ends: by design, not leaks worth a failed sanitizer run. Any
// object of our own left behind is still reported.
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libncursesw\nleak:libtinfo\nleak:libfontconfig\n";
}
// Without the list of what was suppressed on standard error, which is a
// command-line tool's channel for its one line.
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace {

DeviceErrorHook& installedHook() {
  static DeviceErrorHook hook;
  return hook;
}

// Refusals that only mean "this path cannot be made or opened here"; on any
// other operation they would hide a write that never happened.
bool isRefusal(int e) { return e == EACCES || e == EPERM || e == EROFS || e == EISDIR || e == ENOTDIR; }

std::uint64_t& serial() {
  static std::uint64_t current = 0;
  return current;
}

}  // namespace

int diskErrorNumber(FileOp op, int e) {
  switch (e) {
    case ENOSPC:
    case EDQUOT:
      return 61;
    case ENXIO:
    case ENODEV:
    case ENOMEDIUM:
    case ESTALE:
    case ENOTCONN:
      return 71;
    case EIO:
      return 72;
    case ENOENT:
      return 76;
    case EEXIST:
      return 75;
    default:
      break;
  }
  if (isRefusal(e) && (op == FileOp::MakeDirectory || op == FileOp::Open)) return 75;
  return 0;
}

void installDeviceErrorHook(DeviceErrorHook hook) { installedHook() = std::move(hook); }

ErrorAction reportDeviceError(int number, const std::string& description) {
  if (installedHook()) return installedHook()(number, description);
  throw EndProgram{1, deviceErrorLine(number, description)};
}

ErrorAction reportSystemError(int classicNumber, int errnoValue) {
  const int number = classicNumber != 0 ? classicNumber : otherErrorNumber(errnoValue);
  return reportDeviceError(number, std::strerror(errnoValue));
}

std::string deviceErrorLine(int number, const std::string& description) {
  return "ERROR " + std::to_string(number) + " " + cp850::fromUtf8(description);
}

void beginDeviceOperation() { ++serial(); }

namespace {
FileOperation& current() {
  static FileOperation operation;
  return operation;
}
}  // namespace

const FileOperation& currentFileOperation() { return current(); }
void setCurrentFileOperation(FileOperation operation) { current() = std::move(operation); }

const char* fileOperationVerb(FileOp op) {
  switch (op) {
    case FileOp::Open:
      return "opening";
    case FileOp::Length:
    case FileOp::Read:
      return "reading";
    case FileOp::Write:
    case FileOp::Flush:
      return "writing";
    case FileOp::Close:
      return "closing";
    case FileOp::Delete:
      return "deleting";
    case FileOp::Rename:
      return "renaming";
    case FileOp::MakeDirectory:
      return "creating the folder";
  }
  return "using";
}

std::string fileOperationText(const FileOperation& operation) {
  std::string text = std::string(fileOperationVerb(operation.op)) + " " + operation.path;
  if (!operation.target.empty()) text += " to " + operation.target;
  return text;
}

std::uint64_t deviceOperationSerial() { return serial(); }
