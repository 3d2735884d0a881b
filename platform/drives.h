#pragma once
// Drives of the PC on this machine: drive X: is the folder X/ of the directory
// the program was started in, and a path without a drive is relative to that
// directory. A '/' typed inside a name is part of the name, never a separator.

#include <string>

// The start directory (the process's working directory unless a test sets another).
void setStartDirectory(const std::string& hostDirectory);
const std::string& startDirectory();
// C:\OBRAS\N340\PLATFORM.DAT -> <start>/C/OBRAS/N340/PLATFORM.DAT.
std::string hostPath(const std::string& dosPath);
// Creates the drive's folder if it is missing (the drive is "inserted" when first used).
void ensureDriveFolder(const std::string& dosPath);
