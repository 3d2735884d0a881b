#pragma once
// The new folder of the optimal grade: built under a private name beside it
// from a copy of the finished run's files, and renamed into place only when
// it is complete, so that it appears whole or not at all.

#include <optional>
#include <string>

// Why the folder cannot be made there: DIR2 is a file, holds something, lies
// inside DIR (which is never written), or its parent folder is missing.
std::optional<std::string> intoRefusal(const std::string& directory, const std::string& into);
// The same for the table of --csv: anywhere but inside DIR.
std::optional<std::string> csvRefusal(const std::string& directory, const std::string& csv);

// A new empty folder beside into, under a name of its own, removed with
// everything in it unless it is published.
struct ScratchFolder {
  explicit ScratchFolder(const std::string& into);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  // Renamed to into (an empty into is replaced).
  void publish(const std::string& into);

  std::string path;
  bool published = false;
};

// The regular files of directory (a link is copied as the file it names)
// but its lock file; its subfolders are other works and stay where they are.
void copyFolderFiles(const std::string& directory, const std::string& scratch);
