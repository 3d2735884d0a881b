/*
 * Makes the temporary copy that later takes a file's place, and clears away copies that were never
 * renamed. createScratchFor builds a name from the process number and a counter shared by all
 * calls, and opens it exclusively in the target's folder. isScratchName recognises that same
 * pattern, and removeLeftoverScratchFiles deletes by it, so the name format and the test must
 * change together. refusedSymbolicLink is a separate check on a path, repeated for as long as the
 * error hook does not answer Skip.
 */
#include "platform/scratch_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "platform/file_system.h"

namespace {

constexpr std::string_view kPrefix = "~CAPAVIAL-";
constexpr std::string_view kSuffix = ".TMP";

std::uint64_t& scratchSerial() {
  static std::uint64_t serial = 0;
  return serial;
}

bool allDigitsAndOneDash(std::string_view middle) {
  // For "4242-1" the dash is at 4 and both sides hold digits. "4242-" and "-1" fail here, and a
  // second dash fails the digit test below.
  const std::size_t dash = middle.find('-');
  if (dash == std::string_view::npos || dash == 0 || dash + 1 == middle.size()) return false;
  for (std::size_t i = 0; i < middle.size(); ++i)
    if (i != dash && (middle[i] < '0' || middle[i] > '9')) return false;
  return true;
}

}  // namespace

std::string hostFolderOf(const std::string& hostPath) {
  const std::size_t slash = hostPath.find_last_of('/');
  return slash == std::string::npos ? std::string() : hostPath.substr(0, slash);
}

int createScratchFor(const std::string& hostTarget, std::string& scratchPath, const std::string& model) {
  struct stat old {};
  // When stat fails there is nothing to copy from, and the new file keeps the mode that 0666 and
  // the umask give.
  const bool replacing = ::stat((model.empty() ? hostTarget : model).c_str(), &old) == 0;
  const std::string folder = hostFolderOf(hostTarget);
  for (int tries = 0; tries < 1000; ++tries) {
    // The counter moves on at every try, so a name that was taken is not tried again.
    const std::string name = std::string(kPrefix) + std::to_string(::getpid()) + "-" +
                             std::to_string(++scratchSerial()) + std::string(kSuffix);
    scratchPath = (folder.empty() ? std::string() : folder + "/") + name;
    const int fd = ::open(scratchPath.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd < 0) {
      // Taken: a leftover of an earlier process with this number, or a planted name.
      if (errno == EEXIST || errno == EINTR) continue;
      scratchPath.clear();
      return -1;
    }
    if (replacing) {
      // Owner and group together first, then the group alone. This comes before fchmod because a
      // change of owner can clear the set-user-ID and set-group-ID bits.
      if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // neither: the copy keeps this process's owner and group
      }
      (void)::fchmod(fd, old.st_mode & 07777);  // exactly, whatever the umask
    }
    return fd;
  }
  scratchPath.clear();
  // The last failed open may have left EINTR, so the caller gets one definite reason.
  errno = EEXIST;
  return -1;
}

bool isScratchName(std::string_view name) {
  if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return false;
  // Prefix and suffix cannot overlap, since one ends in "-" and the other starts with ".", so both
  // cuts stay inside the name.
  name.remove_prefix(kPrefix.size());
  name.remove_suffix(kSuffix.size());
  return allDigitsAndOneDash(name);
}

void removeLeftoverScratchFiles(const std::string& hostDirectory) {
  const std::string folder = hostDirectory.empty() ? std::string(".") : hostDirectory;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return;
  while (const dirent* entry = ::readdir(dir)) {
    if (isScratchName(entry->d_name)) ::unlinkat(::dirfd(dir), entry->d_name, 0);
  }
  ::closedir(dir);
}

bool refusedSymbolicLink(const std::string& hostPath) {
  for (;;) {
    struct stat st {};
    if (::lstat(hostPath.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return false;
    beginDeviceOperation();
    setCurrentFileOperation({FileOp::Open, hostPath});
    // For a bare name find_last_of gives npos, and npos + 1 wraps to 0: the whole name is shown.
    const std::string why = hostPath.substr(hostPath.find_last_of('/') + 1) +
                            " is a symbolic link: never written through nor replaced";
    if (reportDeviceError(otherErrorNumber(ELOOP), why) == ErrorAction::Skip) return true;
  }
}
