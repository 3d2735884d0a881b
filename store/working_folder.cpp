/*
 * Picks the access from what is on disk, takes the lock and only then clears leftovers; a refused
 * outcome becomes one printable line.
 */
#include "store/working_folder.h"

#include <cstring>

#include "platform/drives.h"
#include "platform/file_system.h"
#include "store/file_group.h"
#include "store/file_names.h"

FolderLockOutcome enterWorkingFolder(FolderLock& lock, const std::string& workingDirectory, FolderAccess access,
                                     const std::string& program) {
  if (access == FolderAccess::Read && fileExists(dataFilePath(workingDirectory, kReplacementJournal)))
    access = FolderAccess::Write;
  const FolderLockOutcome outcome = lockFolder(lock, hostPath(workingDirectory), access, program);
  // Needs the lock held for writing, which includes a reader promoted above; a plain reader clears
  // nothing.
  if (outcome.taken && access == FolderAccess::Write) clearKillLeftovers(workingDirectory);
  return outcome;
}

std::string folderRefusalLine(const std::string& folder, const FolderLockOutcome& outcome) {
  // A known holder takes precedence; the error number is used only without one.
  if (outcome.holder) return folder + " is in use by " + holderText(*outcome.holder) + "; try again when it ends";
  return "cannot lock " + folder + "/" + kFolderLockFile + ": " + std::strerror(outcome.error);
}
