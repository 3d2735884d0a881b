#include "platform/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <system_error>
#include <thread>
#include <utility>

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

// Everything written and flushed, or the errno of the step that failed.
int writeAndFlush(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t put = ::pwrite(fd, bytes.data() + done, bytes.size() - done, static_cast<off_t>(done));
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) return errno;
    if (put == 0) return EIO;
    done += static_cast<std::size_t>(put);
  }
  return ::fsync(fd) == 0 ? 0 : errno;
}

bool writeOneAfterTheOther(const std::vector<WholeFile>& files, std::size_t from = 0) {
  for (std::size_t i = from; i < files.size(); ++i)
    if (!writeWholeFile(files[i].dosPath, files[i].bytes)) return false;
  return true;
}

// The copies made, written and flushed side by side; false (nothing left
// behind) when one of them could not be.
bool copiesSideBySide(const std::vector<WholeFile>& files, std::vector<std::string>& hosts,
                      std::vector<ScratchFile>& scratches, const std::function<void()>& meanwhile) {
  for (std::size_t i = 0; i < files.size(); ++i) {
    ensureDriveFolder(files[i].dosPath);
    hosts[i] = hostPath(files[i].dosPath);
    struct stat st {};
    if (::lstat(hosts[i].c_str(), &st) == 0 && S_ISLNK(st.st_mode)) return false;
    scratches[i].file.fd = createScratchFor(hosts[i], scratches[i].path);
    if (scratches[i].file.fd < 0) return false;
  }
  std::vector<int> errors(files.size(), 0);
  {
    std::vector<std::jthread> writers;
    for (std::size_t i = 0; i < files.size(); ++i) {
      const auto write = [&, i] { errors[i] = writeAndFlush(scratches[i].file.fd, files[i].bytes); };
      try {
        writers.emplace_back(write);
      } catch (const std::system_error&) {
        write();  // no thread to be had: this one here
      }
    }
    meanwhile();
  }
  bool whole = true;
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (::close(std::exchange(scratches[i].file.fd, -1)) != 0 && errors[i] == 0) errors[i] = errno;
    whole = whole && errors[i] == 0;
  }
  return whole;
}

}  // namespace

bool writeWholeFiles(const std::vector<WholeFile>& files, const std::function<void()>& beforeAny) {
  if (files.size() < 2 || faultsWaiting()) {
    beforeAny();
    return writeOneAfterTheOther(files);
  }
  std::vector<std::string> hosts(files.size());
  std::vector<ScratchFile> scratches(files.size());
  bool before = false;
  const auto once = [&] {
    before = true;
    beforeAny();
  };
  if (!copiesSideBySide(files, hosts, scratches, once)) {
    if (!before) beforeAny();
    scratches.clear();  // removed before the files are written the counted way
    return writeOneAfterTheOther(files);
  }
  for (std::size_t i = 0; i < files.size(); ++i)
    if (!renameOver(scratches[i], hosts[i])) return false;
  return true;
}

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
