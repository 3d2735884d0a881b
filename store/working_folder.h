#pragma once
// Entering a working folder: its lock taken (platform/folder_lock.h) and,
// for a writer, what a killed run left cleared before anything is read.

#include <string>

#include "platform/folder_lock.h"

// workingDirectory in DOS form (C:\OBRAS\, or "" for the start directory).
// A reader in a folder that a killed import left half replaced takes the
// lock for writing, since it must complete the replacement before it reads.
FolderLockOutcome enterWorkingFolder(FolderLock& lock, const std::string& workingDirectory, FolderAccess access,
                                     const std::string& program);

// The one line a tool prints when the folder was not entered: who holds it,
// or why its lock file could not be used.
std::string folderRefusalLine(const std::string& folder, const FolderLockOutcome& outcome);
