#include "platform/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/drives.h"
#include "platform/file_faults.h"
#include "platform/file_system.h"

namespace {

// The scratch copy while it is being written: closed and removed on every way
// out but the rename, an unwinding hook included. Written, flushed and closed
// through the file layer's own calls.
struct ScratchFile {
  std::string path;
  RandomFile file;
  bool renamed = false;
  ~ScratchFile() {
    if (!renamed) ::unlink(path.c_str());
  }
};

// A scratch copy that cannot be made is reported again with its cause, as
// the write into it would: the file to replace must never be left as it was
// without a word.
bool openScratch(ScratchFile& scratch) {
  int skipped = 0;
  scratch.file.hostPath = scratch.path;
  const bool opened = runOperation(
      {FileOp::Open, scratch.path},
      [&] {
        for (;;) {
          // O_TRUNC: a scratch copy left by a killed run holds nothing of value.
          scratch.file.fd = ::open(scratch.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
          if (scratch.file.fd >= 0) return 0;
          if (errno != EINTR) return errno;
        }
      },
      &skipped);
  if (!opened) reportNeverOpened({FileOp::Write, scratch.path}, skipped);
  return opened;
}

bool renameOver(ScratchFile& scratch, const std::string& path) {
  return runOperation({FileOp::Rename, scratch.path, path}, [&] {
    if (::rename(scratch.path.c_str(), path.c_str()) != 0) return errno;
    scratch.renamed = true;
    return 0;
  });
}

bool writeThroughScratch(const std::string& path, std::string_view bytes, const std::string& scratchPath) {
  ScratchFile scratch;
  scratch.path = scratchPath;
  return openScratch(scratch) && writeAt(scratch.file, 0, bytes.data(), bytes.size()) && flushFile(scratch.file) &&
         closeFile(scratch.file) && renameOver(scratch, path);
}

}  // namespace

std::string scratchPathOf(const std::string& path) { return path + ".tmp"; }

bool writeWholeHostFile(const std::string& hostPath, std::string_view bytes) {
  return writeThroughScratch(hostPath, bytes, scratchPathOf(hostPath));
}

bool writeWholeFile(const std::string& dosPath, std::string_view bytes) {
  ensureDriveFolder(dosPath);
  return writeWholeHostFile(hostPath(dosPath), bytes);
}

bool writeWholeFile(const std::string& dosPath, std::string_view bytes, const std::string& scratchDosPath) {
  ensureDriveFolder(dosPath);
  return writeThroughScratch(hostPath(dosPath), bytes, hostPath(scratchDosPath));
}
