/*
 * Carries out disk work for DOS-style paths through POSIX calls, mapping each path with hostPath.
 * An operation is handed to runOperation as a lambda that gives 0 or an errno, so it must be fit
 * to run again from its start when a failure is retried. RandomFile carries the descriptor and the
 * errno of a skipped open from one call to the next. Reads and writes take explicit offsets, so no
 * file position is shared between them.
 */
#include "platform/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/drives.h"
#include "platform/file_faults.h"
#include "platform/scratch_file.h"

namespace {

void releaseQuietly(RandomFile& file) {
  if (file.fd >= 0) ::close(file.fd);
  file.fd = -1;
}

// An operation on a file whose open was skipped: reported with the open's
// cause, and skipped itself whatever the hook answers.
bool reportedNeverOpened(const RandomFile& file, FileOp op) {
  // With no descriptor and no openError, as in a default-made file, this answers false and the
  // system call itself fails on fd -1.
  if (file.fd >= 0 || file.openError == 0) return false;
  reportNeverOpened({op, file.hostPath}, file.openError);
  return true;
}

bool& readOnlyFiles() {
  static bool readOnly = false;
  return readOnly;
}

}  // namespace

RandomFile::RandomFile(RandomFile&& other) noexcept
    : fd(other.fd), dosPath(std::move(other.dosPath)), hostPath(std::move(other.hostPath)), openError(other.openError) {
  // The descriptor has one owner: left in place, it would be closed by both destructors.
  other.fd = -1;
}

RandomFile& RandomFile::operator=(RandomFile&& other) noexcept {
  if (this != &other) {
    releaseQuietly(*this);
    fd = other.fd;
    dosPath = std::move(other.dosPath);
    hostPath = std::move(other.hostPath);
    openError = other.openError;
    other.fd = -1;
  }
  return *this;
}

// Destructors run while an error unwinds to the main menu: no hook here.
RandomFile::~RandomFile() { releaseQuietly(*this); }

bool openRandomFile(RandomFile& file, const std::string& dosPath) {
  releaseQuietly(file);
  file.dosPath = dosPath;
  file.openError = 0;
  const std::string host = hostPath(dosPath);
  file.hostPath = host;
  if (refusedSymbolicLink(host)) {
    // No open is attempted, and the kept ELOOP is what a later read or write on this file reports.
    file.openError = ELOOP;
    return false;
  }
  return runOperation(
      {FileOp::Open, host},
      [&] {
        if (readOnlyFiles()) {
          for (;;) {
            // Without O_CREAT a missing file fails with ENOENT instead of being created.
            file.fd = ::open(host.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (file.fd >= 0) break;
            if (errno != EINTR) return errno;
          }
          // Read-only, a folder opens too; read-write it would not.
          struct stat st {};
          if (::fstat(file.fd, &st) == 0 && S_ISDIR(st.st_mode)) {
            releaseQuietly(file);
            return EISDIR;
          }
          return 0;
        }
        ensureDriveFolder(dosPath);
        for (;;) {
          // There is no O_TRUNC, so an existing file keeps its contents. O_NOFOLLOW also refuses a
          // link that appears after the check above.
          file.fd = ::open(host.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
          if (file.fd >= 0) return 0;
          if (errno != EINTR) return errno;
        }
      },
      &file.openError);
}

bool openScratchRandomFile(RandomFile& file, const std::string& besideDosPath) {
  releaseQuietly(file);
  file.openError = 0;
  ensureDriveFolder(besideDosPath);
  // The folder part keeps its separator: C:\OBRAS\PLATFORM.DAT gives C:\OBRAS\, C:A.DAT gives C:,
  // and a bare name gives an empty folder.
  const std::size_t end = besideDosPath.find_last_of("\\:");
  const std::string dosFolder = end == std::string::npos ? std::string() : besideDosPath.substr(0, end + 1);
  const std::string beside = hostPath(besideDosPath);
  return runOperation(
      {FileOp::Open, beside},
      [&] {
        std::string scratch;
        file.fd = createScratchFor(beside, scratch);
        if (file.fd < 0) return errno;
        // Joins the DOS folder to the last part of the scratch path. Without a slash, npos + 1
        // wraps to 0 and the whole name is taken.
        file.dosPath = dosFolder + scratch.substr(scratch.find_last_of('/') + 1);
        file.hostPath = beside;  // its failures name the file it is the new copy of
        return 0;
      },
      &file.openError);
}

std::uint64_t fileLength(RandomFile& file) {
  std::uint64_t length = 0;
  if (reportedNeverOpened(file, FileOp::Length)) return length;
  runOperation({FileOp::Length, file.hostPath}, [&] {
    struct stat st {};
    if (::fstat(file.fd, &st) != 0) return errno;
    length = static_cast<std::uint64_t>(st.st_size);
    return 0;
  });
  return length;
}

std::size_t readAt(RandomFile& file, std::uint64_t offset, void* buffer, std::size_t n) {
  auto* bytes = static_cast<unsigned char*>(buffer);
  std::size_t total = 0;
  if (reportedNeverOpened(file, FileOp::Read)) return 0;
  bool done = runOperation({FileOp::Read, file.hostPath}, [&] {
    // A retry fills the buffer again from its first byte, so the count of the failed attempt must
    // not remain.
    total = 0;
    while (total < n) {
      // One call may return less than asked. With n 100 and 40 bytes left in the file, the first
      // call gives 40, the next 0, and the result is 40.
      ssize_t got = ::pread(file.fd, bytes + total, n - total, static_cast<off_t>(offset + total));
      if (got < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (got == 0) break;  // end of the file
      total += static_cast<std::size_t>(got);
    }
    return 0;
  });
  // After a skipped failure the count is 0, even if part of the buffer was already overwritten.
  return done ? total : 0;
}

bool writeAt(RandomFile& file, std::uint64_t offset, const void* buffer, std::size_t n) {
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  if (reportedNeverOpened(file, FileOp::Write)) return false;
  return runOperation({FileOp::Write, file.hostPath}, [&](std::size_t limit) {
    // The limit can cut the write short: n 512 with limit 100 stops after 100 bytes.
    const std::size_t end = std::min(n, limit);
    // Being local, it restarts at 0 on a retry, which writes the same bytes at the same offsets
    // again.
    std::size_t total = 0;
    while (total < end) {
      ssize_t put = ::pwrite(file.fd, bytes + total, end - total, static_cast<off_t>(offset + total));
      if (put < 0) {
        if (errno == EINTR) continue;
        return errno;
      }
      if (put == 0) return ENOSPC;  // nothing taken: no room left
      total += static_cast<std::size_t>(put);
    }
    return 0;
  });
}

bool flushFile(RandomFile& file) {
  if (reportedNeverOpened(file, FileOp::Flush)) return false;
  return runOperation({FileOp::Flush, file.hostPath}, [&] {
    while (::fsync(file.fd) != 0) {
      if (errno != EINTR) return errno;
    }
    return 0;
  });
}

bool closeFile(RandomFile& file) {
  return runOperation({FileOp::Close, file.hostPath}, [&] {
    // A retry after a failed close arrives here with fd -1 and succeeds, as does closing a file
    // that is not open.
    if (file.fd < 0) return 0;
    int result = ::close(file.fd);
    file.fd = -1;  // released even on failure; never close it twice
    // EINTR counts as closed, because Linux has already released the descriptor by then.
    if (result != 0 && errno != EINTR) return errno;
    return 0;
  });
}

void deleteFile(const std::string& dosPath) {
  runOperation({FileOp::Delete, hostPath(dosPath)}, [&] {
    // A missing file is a failure here (ENOENT), unlike in discardFileQuietly, which ignores the
    // result.
    if (::unlink(hostPath(dosPath).c_str()) != 0) return errno;
    return 0;
  });
}

void renameFile(const std::string& fromDosPath, const std::string& toDosPath) {
  runOperation({FileOp::Rename, hostPath(fromDosPath), hostPath(toDosPath)}, [&] {
    // An existing file under the new name is replaced in one step, so a reader finds either the
    // old file or the new one.
    if (::rename(hostPath(fromDosPath).c_str(), hostPath(toDosPath).c_str()) != 0) return errno;
    return 0;
  });
}

void makeDirectory(const std::string& dosPath) {
  runOperation({FileOp::MakeDirectory, hostPath(dosPath)}, [&] {
    ensureDriveFolder(dosPath);
    // A folder that already exists gives EEXIST and counts as a failure.
    if (::mkdir(hostPath(dosPath).c_str(), 0777) != 0) return errno;
    return 0;
  });
}

// openRandomFile looks at this flag on each attempt, so files already open keep the mode they were
// opened with.
void setFilesReadOnly(bool readOnly) { readOnlyFiles() = readOnly; }

void discardFileQuietly(const std::string& dosPath) { ::unlink(hostPath(dosPath).c_str()); }

bool fileExists(const std::string& dosPath) {
  struct stat st {};
  // stat follows links and accepts folders: a folder counts as existing, a link to nothing does
  // not.
  return ::stat(hostPath(dosPath).c_str(), &st) == 0;
}
