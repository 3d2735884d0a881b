#include "platform/whole_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/drives.h"
#include "platform/file_faults.h"

namespace {

// The scratch copy while it is being written: closed and removed on every way
// out but the rename, an unwinding hook included.
struct ScratchFile {
  std::string path;
  int fd = -1;
  bool renamed = false;
  ~ScratchFile() {
    if (fd >= 0) ::close(fd);
    if (!renamed) ::unlink(path.c_str());
  }
};

// A scratch copy that cannot be made is reported again with its cause, as
// the write into it would: the file to replace must never be left as it was
// without a word.
bool openScratch(ScratchFile& scratch) {
  int skipped = 0;
  const bool opened = runOperation(
      FileOp::Open,
      [&] {
        for (;;) {
          // O_TRUNC: a scratch copy left by a killed run holds nothing of value.
          scratch.fd = ::open(scratch.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
          if (scratch.fd >= 0) return 0;
          if (errno != EINTR) return errno;
        }
      },
      &skipped);
  if (!opened) reportNeverOpened(skipped);
  return opened;
}

bool writeAll(ScratchFile& scratch, std::string_view bytes) {
  return runOperation(FileOp::Write, [&](std::size_t limit) {
    const std::size_t end = std::min(bytes.size(), limit);
    std::size_t total = 0;
    while (total < end) {
      const ssize_t put = ::pwrite(scratch.fd, bytes.data() + total, end - total, static_cast<off_t>(total));
      if (put < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (put == 0) return ENOSPC;
      total += static_cast<std::size_t>(put);
    }
    return 0;
  });
}

bool flushScratch(ScratchFile& scratch) {
  return runOperation(FileOp::Flush, [&] {
    while (::fsync(scratch.fd) != 0)
      if (errno != EINTR) return errno;
    return 0;
  });
}

bool closeScratch(ScratchFile& scratch) {
  return runOperation(FileOp::Close, [&] {
    // The bytes were flushed already; the descriptor is released even when
    // close reports an error, so that a retry has nothing left to do.
    if (scratch.fd < 0) return 0;
    const int result = ::close(scratch.fd);
    scratch.fd = -1;
    return result != 0 && errno != EINTR ? errno : 0;
  });
}

bool renameOver(ScratchFile& scratch, const std::string& path) {
  return runOperation(FileOp::Rename, [&] {
    if (::rename(scratch.path.c_str(), path.c_str()) != 0) return errno;
    scratch.renamed = true;
    return 0;
  });
}

bool writeThroughScratch(const std::string& path, std::string_view bytes, const std::string& scratchPath) {
  ScratchFile scratch{scratchPath};
  return openScratch(scratch) && writeAll(scratch, bytes) && flushScratch(scratch) && closeScratch(scratch) &&
         renameOver(scratch, path);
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
