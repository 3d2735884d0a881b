/*
 * Replaces several files through copies and a journal, with renameCopy doing the final step both
 * in the normal run and in recovery. Recovery can repeat that step freely, because a copy that no
 * longer exists counts as already renamed. The journal is deleted only once no named copy remains,
 * and leftover copies are discarded only when no journal stands.
 */
#include "store/file_group.h"

#include <string_view>

#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/scratch_file.h"
#include "platform/whole_file.h"
#include "store/file_names.h"
#include "store/folder_state.h"

namespace {

// An empty string when the file does not open; otherwise cut to the count that readAt returns.
std::string readWholeFile(const std::string& path) {
  RandomFile file;
  if (!openRandomFile(file, path)) return {};
  std::string bytes(static_cast<std::size_t>(fileLength(file)), '\0');
  bytes.resize(readAt(file, 0, bytes.data(), bytes.size()));
  closeFile(file);
  return bytes;
}

void deleteIfPresent(const std::string& path) {
  if (fileExists(path)) deleteFile(path);
}

// Renames the copy over its file; false when the copy is still there.
bool renameCopy(const std::string& workingDirectory, const std::string& name) {
  const std::string copy = dataFilePath(workingDirectory, newCopyName(name));
  if (!fileExists(copy)) return true;  // renamed before the interruption
  // Success is judged by the copy having gone from its own name.
  renameFile(copy, dataFilePath(workingDirectory, name));
  return !fileExists(copy);
}

// Each name ends in a newline, so "A\nB\n" gives A and B: the view is empty after the last newline
// and the loop stops without an extra name.
std::vector<std::string> journalNames(std::string_view journal) {
  std::vector<std::string> names;
  while (!journal.empty()) {
    const std::size_t end = journal.find('\n');
    names.emplace_back(journal.substr(0, end));
    if (end == std::string_view::npos) break;
    journal.remove_prefix(end + 1);
  }
  return names;
}

// What a kill before the journal leaves: copies, none of which belongs to a
// decided replacement. (The scratch files they were written through are
// private ones, removed by clearKillLeftovers.)
void discardUndecided(const std::string& workingDirectory) {
  for (const DataFileSpec& file : kDataFiles)
    deleteIfPresent(dataFilePath(workingDirectory, newCopyName(std::string(file.name))));
}

}  // namespace

std::string newCopyName(const std::string& name) { return name + ".NEW"; }

bool replaceFilesTogether(const std::string& workingDirectory, const std::vector<ReplacementFile>& files) {
  if (!files.empty()) beforeDataFileChange(dataFilePath(workingDirectory, files[0].name));
  // An earlier journal would otherwise rename this call's copies before they are decided.
  finishInterruptedReplacement(workingDirectory);
  if (files.size() == 1) return writeWholeFile(dataFilePath(workingDirectory, files[0].name), files[0].bytes);
  // A failure here leaves the copies already written. No journal names them, so the next
  // finishInterruptedReplacement discards those of the files in kDataFiles.
  for (const ReplacementFile& f : files)
    if (!writeWholeFileLike(dataFilePath(workingDirectory, newCopyName(f.name)), f.bytes,
                            dataFilePath(workingDirectory, f.name)))
      return false;
  std::string names;
  for (const ReplacementFile& f : files) names += f.name + "\n";
  const std::string journal = dataFilePath(workingDirectory, kReplacementJournal);
  if (!writeWholeFile(journal, names)) return false;
  bool renamed = true;
  // renameCopy stands before the && so that one failed rename does not keep the remaining copies
  // from being tried.
  for (const ReplacementFile& f : files) renamed = renameCopy(workingDirectory, f.name) && renamed;
  if (!renamed) return false;
  deleteFile(journal);
  return true;
}

void clearKillLeftovers(const std::string& workingDirectory) {
  finishInterruptedReplacement(workingDirectory);
  removeLeftoverScratchFiles(hostPath(workingDirectory));
}

void finishInterruptedReplacement(const std::string& workingDirectory) {
  const std::string journal = dataFilePath(workingDirectory, kReplacementJournal);
  if (fileExists(journal)) {
    bool renamed = true;
    for (const std::string& name : journalNames(readWholeFile(journal)))
      if (!name.empty()) renamed = renameCopy(workingDirectory, name) && renamed;
    // The copies still waiting hold decided content, so they must not reach discardUndecided; the
    // journal stays and the next call tries again.
    if (!renamed) return;
    deleteFile(journal);
  }
  discardUndecided(workingDirectory);
}
