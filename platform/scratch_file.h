#pragma once
// The new copy of a file is made beside it under a name of this process's
// own ("~CAPAVIAL-4242-1.TMP"), created exclusively and never through a
// symbolic link, so that two processes never write into one scratch file and
// a link planted in the folder never leads a write outside it. A kill leaves
// such a file behind; the next writer of the folder removes it by its name.

#include <string>
#include <string_view>

// Creates the new empty copy of hostTarget beside it under a private name
// (its path set in scratchPath): with the permission bits of the file it will
// replace, and its owner where this process may set it (only root may give a
// file away; a group it is not in is refused too, and then left as made).
// The descriptor, or -1 with errno.
// model, when given, is the file whose mode and owner the copy takes instead
// (a copy that will be renamed over another file in its turn).
int createScratchFor(const std::string& hostTarget, std::string& scratchPath, const std::string& model = {});
// The folder part of a host path ("" for a bare name).
std::string hostFolderOf(const std::string& hostPath);

// True for the names createScratchIn makes.
bool isScratchName(std::string_view name);
// Removes the scratch files a killed process left in the folder. Only for
// the holder of the folder's exclusive lock: nobody else can be writing one.
void removeLeftoverScratchFiles(const std::string& hostDirectory);

// A symbolic link at hostPath is refused before anything is written through
// it or renamed over it: reported through the error hook naming the path.
// true when it is refused (the hook skipped it); a Retry looks again.
bool refusedSymbolicLink(const std::string& hostPath);
