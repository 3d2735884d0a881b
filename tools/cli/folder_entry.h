#pragma once
// A tool enters the working folder it was given under the folder's lock
// (store/working_folder.h): a writer alone, readers together.

#include <string>
#include <string_view>

#include "platform/folder_lock.h"

// Sets the start directory to directory and takes its lock, or ends the run
// (status 1) with the line naming who holds the folder.
void enterToolFolder(FolderLock& lock, const std::string& directory, FolderAccess access, std::string_view program);
