#include "platform/folder_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr int kLooksForTheHolder = 50;
constexpr useconds_t kLookPauseMicroseconds = 2000;

struct FolderId {
  dev_t device;
  ino_t inode;
  bool operator==(const FolderId&) const = default;
};

std::uint64_t& lockSerial() {
  static std::uint64_t serial = 0;
  return serial;
}

// The folders this process holds for writing.
std::vector<FolderId>& writingFolders() {
  static std::vector<FolderId> folders;
  return folders;
}

std::optional<FolderId> folderId(const std::string& hostDirectory) {
  struct stat st {};
  if (::stat(hostDirectory.empty() ? "." : hostDirectory.c_str(), &st) != 0) return std::nullopt;
  return FolderId{st.st_dev, st.st_ino};
}

// A lock file made here may be locked by whoever may write the folder: it
// takes the folder's permission bits (a team's group-writable folder gives a
// group-writable lock file), whatever the umask of its first user.
int createLockFile(const std::string& path, const std::string& folder) {
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
  struct stat st {};
  if (fd >= 0 && ::stat(folder.c_str(), &st) == 0) (void)::fchmod(fd, st.st_mode & 0666);
  return fd;
}

int openLockFile(const std::string& path, const std::string& folder, FolderAccess access) {
  for (;;) {
    int fd = createLockFile(path, folder);
    if (fd < 0 && errno == EEXIST) fd = ::open(path.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && access == FolderAccess::Read && (errno == EACCES || errno == EROFS))
      fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0 || errno != EINTR) return fd;
  }
}

// 0, or the errno: EAGAIN when another holds a lock in the way.
int placeLock(int fd, FolderAccess access) {
  struct flock request {};
  request.l_type = access == FolderAccess::Write ? F_WRLCK : F_RDLCK;
  request.l_whence = SEEK_SET;
  request.l_start = 0;
  request.l_len = 0;  // the whole file
  int result = ::fcntl(fd, F_OFD_SETLK, &request);
  if (result != 0 && errno == EINVAL) {
    request.l_pid = 0;
    result = ::fcntl(fd, F_SETLK, &request);
  }
  if (result == 0) return 0;
  return errno == EACCES ? EAGAIN : errno;
}

std::string readHolderLine(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return {};
  char buffer[256];
  const ssize_t got = ::pread(fd, buffer, sizeof buffer, 0);
  ::close(fd);
  if (got <= 0) return {};
  std::string line(buffer, static_cast<std::size_t>(got));
  return line.substr(0, line.find('\n'));
}

FolderHolder parseHolder(std::string_view line) {
  FolderHolder holder;
  const std::size_t first = line.find(' ');
  holder.program = std::string(line.substr(0, first));
  if (first == std::string_view::npos) return holder;
  line.remove_prefix(first + 1);
  const std::size_t second = line.find(' ');
  holder.pid = std::string(line.substr(0, second));
  if (second != std::string_view::npos) holder.since = std::string(line.substr(second + 1));
  return holder;
}

std::string nowText() {
  const std::time_t now = std::time(nullptr);
  std::tm local {};
  ::localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// Written over the start and then cut to its length, so that a reader never
// finds the file empty between the two.
void writeHolderLine(int fd, const std::string& program) {
  const std::string line = program + " " + std::to_string(::getpid()) + " " + nowText() + "\n";
  if (::pwrite(fd, line.data(), line.size(), 0) == static_cast<ssize_t>(line.size()))
    (void)::ftruncate(fd, static_cast<off_t>(line.size()));
}

// The folder of a lock is remembered by the folder's own identity, kept when
// the lock is taken: the lock file's directory.
std::vector<std::pair<int, FolderId>>& lockFolders() {
  static std::vector<std::pair<int, FolderId>> locks;
  return locks;
}

void release(FolderLock& lock) {
  if (lock.fd < 0) return;
  auto& locks = lockFolders();
  const auto at = std::find_if(locks.begin(), locks.end(), [&](const auto& l) { return l.first == lock.fd; });
  if (at != locks.end()) {
    auto& folders = writingFolders();
    const auto held = std::find(folders.begin(), folders.end(), at->second);
    if (held != folders.end()) folders.erase(held);
    locks.erase(at);
  }
  // A writer's line goes with it, so that nobody is named after it left (a
  // killed holder's stays until the next one writes its own).
  if (lock.access == FolderAccess::Write) (void)::ftruncate(lock.fd, 0);
  ::close(lock.fd);
  lock.fd = -1;
}

}  // namespace

FolderLock::FolderLock(FolderLock&& other) noexcept : fd(other.fd), access(other.access) { other.fd = -1; }

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    release(*this);
    fd = std::exchange(other.fd, -1);
    access = other.access;
  }
  return *this;
}

FolderLock::~FolderLock() { release(*this); }

FolderLockOutcome lockFolder(FolderLock& lock, const std::string& hostDirectory, FolderAccess access,
                             const std::string& program) {
  release(lock);
  const std::string folder = hostDirectory.empty() ? std::string(".") : hostDirectory;
  const std::string path = folder + "/" + kFolderLockFile;
  FolderLockOutcome outcome;
  const int fd = openLockFile(path, folder, access);
  if (fd < 0) {
    if (access == FolderAccess::Read && (errno == EACCES || errno == EROFS || errno == ENOENT)) {
      outcome.taken = true;
      return outcome;
    }
    outcome.error = errno;
    return outcome;
  }
  // A holder writes its line just after it has the lock: a line still empty
  // is looked at again for a moment (the lock is tried again too, the holder
  // may be gone) before the refusal names nobody.
  int refused = 0;
  for (int look = 0; look < kLooksForTheHolder; ++look) {
    refused = placeLock(fd, access);
    if (refused != EAGAIN) break;
    outcome.holder = parseHolder(readHolderLine(path));
    if (!outcome.holder->program.empty()) break;
    ::usleep(kLookPauseMicroseconds);
  }
  if (refused != 0) {
    ::close(fd);
    if (refused != EAGAIN) {
      outcome.holder.reset();
      outcome.error = refused;
    }
    return outcome;
  }
  outcome.holder.reset();
  lock.fd = fd;
  lock.access = access;
  ++lockSerial();
  if (const auto id = folderId(hostDirectory)) {
    lockFolders().emplace_back(fd, *id);
    if (access == FolderAccess::Write) writingFolders().push_back(*id);
  }
  if ((::fcntl(fd, F_GETFL) & O_ACCMODE) == O_RDWR) writeHolderLine(fd, program);
  outcome.taken = true;
  return outcome;
}

void unlockFolder(FolderLock& lock) { release(lock); }

bool holdsAnyFolderForWriting() { return !writingFolders().empty(); }

std::uint64_t folderLockSerial() { return lockSerial(); }

bool holdsFolderForWriting(const std::string& hostDirectory) {
  const auto& folders = writingFolders();
  if (folders.empty()) return false;
  const auto id = folderId(hostDirectory);
  return id && std::find(folders.begin(), folders.end(), *id) != folders.end();
}

std::string holderText(const FolderHolder& holder) {
  if (holder.program.empty()) return "another program";
  std::string text = holder.program;
  if (!holder.pid.empty()) text += " (process " + holder.pid + ")";
  if (!holder.since.empty()) text += " since " + holder.since;
  return text;
}
