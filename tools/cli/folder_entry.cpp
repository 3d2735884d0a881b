/*
 * Sets the start directory before asking for its lock, and throws a ToolExit with the disk error
 * status when the lock is not taken, so a normal return means it is held.
 */
#include "tools/cli/folder_entry.h"

#include "platform/drives.h"
#include "store/working_folder.h"
#include "tools/cli/tool_frame.h"
#include "tools/cli/typed_values.h"

void enterToolFolder(FolderLock& lock, const std::string& directory, FolderAccess access, std::string_view program) {
  setStartDirectory(directory);
  const FolderLockOutcome entered = enterWorkingFolder(lock, "", access, std::string(program));
  if (!entered.taken) throw ToolExit{kDiskErrorStatus, folderRefusalLine(printable(directory), entered)};
}
