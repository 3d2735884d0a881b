#pragma once
// One writer at a time in a working folder. A writer holds an exclusive
// advisory lock on the folder's lock file, a reader a shared one; the lock
// belongs to the open lock file, so the system drops it when the process
// dies, and a holder that was killed never blocks anyone.
//
// The lock is an open-file-description lock of fcntl (F_OFD_SETLK), with the
// classic per-process F_SETLK where the kernel has none: fcntl locks are the
// ones an NFS v4 client hands to the server (flock over NFS is only emulated
// by them), and an OFD lock, unlike the classic one, is not dropped when the
// same process closes some other descriptor of the lock file.
//
// The holder writes one line into the file once it has the lock: its program,
// its process number and since when, "capavial-batch 4242 2026-12-25 22:41:07".

#include <cstdint>
#include <optional>
#include <string>

inline constexpr const char* kFolderLockFile = "CAPAVIAL.LCK";

enum class FolderAccess { Read, Write };

// Who holds a folder, as its lock file says (fields empty when it says nothing).
struct FolderHolder {
  std::string program;
  std::string pid;
  std::string since;
};

struct FolderLock {
  int fd = -1;
  FolderAccess access = FolderAccess::Read;
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  ~FolderLock();
  bool held() const { return fd >= 0; }
};

struct FolderLockOutcome {
  bool taken = false;
  std::optional<FolderHolder> holder;  // set when another process holds the folder
  int error = 0;                       // errno when the lock file could not be used
};

// Takes the lock on hostDirectory's lock file without waiting. A reader in a
// folder where no lock file can be made (read-only, no writer possible from
// here) goes on unlocked: taken, with no lock held.
FolderLockOutcome lockFolder(FolderLock& lock, const std::string& hostDirectory, FolderAccess access,
                             const std::string& program);
// Gives the lock up (a writer leaving its folder).
void unlockFolder(FolderLock& lock);

// True while this process holds some folder for writing (cheap: no system call).
bool holdsAnyFolderForWriting();
// Counts the locks this process has taken: what it knew of a folder under an
// earlier lock may have been changed by another process since.
std::uint64_t folderLockSerial();

// True while this process holds the exclusive lock of the folder (the same
// folder however its path is spelt).
bool holdsFolderForWriting(const std::string& hostDirectory);

// "capavial-batch (process 4242) since 2026-12-25 22:41:07"; "another program"
// when the file says nothing.
std::string holderText(const FolderHolder& holder);
