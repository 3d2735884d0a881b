#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/drives.h"
#include "platform/file_faults.h"
#include "platform/file_system.h"
#include "platform/scratch_file.h"

namespace {

// The scratch copy while it is being written: closed and removed on every way
// out but the rename, an unwinding hook included. Written, flushed and closed
// through the file layer's own calls.
struct ScratchFile {
  std::string path;
  RandomFile file;
  bool renamed = false;
  ~ScratchFile() {
    if (!renamed && !path.empty()) ::unlink(path.c_str());
  }
};

// A scratch copy that cannot be made is reported again with its cause, as
// the write into it would: the file to replace must never be left as it was
// without a word.
bool openScratch(ScratchFile& scratch, const std::string& path, const std::string& model) {
  int skipped = 0;
  const bool opened = runOperation(
      {FileOp::Open, path},
      [&] {
        scratch.file.fd = createScratchFor(path, scratch.path, model);
        // Its failures name the file being replaced, which the user knows.
        scratch.file.hostPath = path;
        return scratch.file.fd < 0 ? errno : 0;
      },
      &skipped);
  if (!opened) reportNeverOpened({FileOp::Write, path}, skipped);
  return opened;
}

bool renameOver(ScratchFile& scratch, const std::string& path) {
  return runOperation({FileOp::Rename, scratch.path, path}, [&] {
    if (::rename(scratch.path.c_str(), path.c_str()) != 0) return errno;
    scratch.renamed = true;
    return 0;
  });
}

bool writeThroughScratch(const std::string& path, std::string_view bytes, const std::string& model = {}) {
  if (refusedSymbolicLink(path)) return false;
  ScratchFile scratch;
  return openScratch(scratch, path, model) && writeAt(scratch.file, 0, bytes.data(), bytes.size()) &&
         flushFile(scratch.file) && closeFile(scratch.file) && renameOver(scratch, path);
}

}  // namespace

bool writeWholeHostFile(const std::string& hostPath, std::string_view bytes) {
  return writeThroughScratch(hostPath, bytes);
}

bool writeWholeFile(const std::string& dosPath, std::string_view bytes) {
  ensureDriveFolder(dosPath);
  return writeWholeHostFile(hostPath(dosPath), bytes);
}

bool writeWholeFileLike(const std::string& dosPath, std::string_view bytes, const std::string& modelDosPath) {
  ensureDriveFolder(dosPath);
  return writeThroughScratch(hostPath(dosPath), bytes, hostPath(modelDosPath));
}

std::optional<std::string> readSmallHostFile(const std::string& hostPath, std::size_t limit) {
  const int fd = ::open(hostPath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string bytes;
  char buffer[4096];
  bool whole = false;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got == 0) whole = true;
    if (got <= 0) break;
    bytes.append(buffer, static_cast<std::size_t>(got));
    if (bytes.size() > limit) break;
  }
  ::close(fd);
  if (!whole) return std::nullopt;
  return bytes;
}

std::optional<std::string> outputRefusal(const std::string& outputHostPath, const std::string& inputHostPath) {
  struct stat out {};
  if (::lstat(outputHostPath.c_str(), &out) != 0) return std::nullopt;
  if (S_ISLNK(out.st_mode)) return "is a symbolic link";
  struct stat in {};
  if (!inputHostPath.empty() && ::stat(inputHostPath.c_str(), &in) == 0 && in.st_dev == out.st_dev &&
      in.st_ino == out.st_ino)
    return "is the input file";
  if (!S_ISREG(out.st_mode)) return "is not a regular file";
  if (::access(outputHostPath.c_str(), W_OK) != 0) return std::string("may not be written: ") + std::strerror(errno);
  return std::nullopt;
}
