#pragma once
// Data files that must change together (LEVELING.DAT and REGTRANS.DAT pair
// record for record) replaced so that a kill at any moment never leaves one
// changed without the others once the next run has begun.
//
// Each new copy is written whole beside its file as NAME.NEW. Then the
// journal REPLACE.JRN, naming them, is written whole: from the moment it is
// on disk the replacement is decided. Then each copy is renamed over its file
// and the journal is deleted. A kill before the journal leaves every file as
// it was; a kill after it leaves whole files, some renamed and some not, and
// the journal; finishInterruptedReplacement, run before anything reads the
// files, then renames the rest. Every step goes through the file layer.

#include <string>
#include <vector>

struct ReplacementFile {
  std::string name;   // file name in the working directory
  std::string bytes;  // the whole new content
};

// false when the error hook skipped a step: nothing changed if it was before
// the journal, otherwise the journal stays for finishInterruptedReplacement.
// A single file is written whole over itself, without a journal. A journal
// left by an earlier run is finished first.
bool replaceFilesTogether(const std::string& workingDirectory, const std::vector<ReplacementFile>& files);

// Completes a decided replacement, or discards the copies of an undecided one.
void finishInterruptedReplacement(const std::string& workingDirectory);
// The same, and the private scratch files a kill left: for a process that
// has just taken the folder's exclusive lock, before anything reads a file.
void clearKillLeftovers(const std::string& workingDirectory);

inline constexpr const char* kReplacementJournal = "REPLACE.JRN";
// The name a new copy is written under before it is renamed over the file.
std::string newCopyName(const std::string& name);
