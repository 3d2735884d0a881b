#pragma once
// The data files one step of the guided run, one view or one tool holds
// open, and which of them is current: the file a full disk closes, dropping
// what it gathered, before the main menu comes back. Every way out of the
// scope, an unwinding by the error handler included, closes its files.
//
// Scopes nest (step 11's files stay open while steps 12 to 14 run); the
// current file is that of the innermost scope that names one. The open
// scopes are found through OpenScopes, which the program state holds, so
// that the error handler reaches them.

#include <list>
#include <string>
#include <string_view>
#include <vector>

#include "store/data_file.h"
#include "store/file_writes.h"
#include "store/index.h"

class FileScope;

// How long a scope keeps a file: until the step that opened it closes it, or
// across the steps of a calculation chain, so that each file is read once
// and each computed file written out once, when the chain ends.
enum class FileHolding { PerStep, AcrossSteps };

struct OpenScopes {
  FileScope* innermost = nullptr;
};

class FileScope {
 public:
  // directory: the working directory in its DOS form ("C:\OBRA\", or empty
  // for the start directory).
  FileScope(OpenScopes& scopes, std::string directory, FileHolding holding = FileHolding::PerStep);
  ~FileScope();
  FileScope(const FileScope&) = delete;
  FileScope& operator=(const FileScope&) = delete;

  // Opens a file of the working directory, creating it if missing. A file
  // a calculation writes whole is opened gathered: it reaches the disk, whole,
  // only when close() is called (an unwinding drops it). Holding across
  // steps, a file the scope holds already is handed out again as it is, and
  // every file is gathered.
  DataFile& open(std::string_view name, int recordLength, FileWrites writes = FileWrites::Through);
  // Opens it emptied, as a calculation's output.
  DataFile& openEmpty(std::string_view name, int recordLength, FileWrites writes = FileWrites::Through);
  // Opens it into a handle the caller keeps; a file the scope holds moves
  // there with its copy.
  void openInto(DataFile& into, std::string_view name, int recordLength, FileWrites writes = FileWrites::Through);
  // Opens the new copy of a file under a private scratch name (its path in
  // the DataFile), to be renamed over the file; removed if the scope ends
  // without that.
  DataFile& openScratch(std::string_view name, int recordLength);
  // Opens it and loads its sorted index.
  DataFile& openIndexed(std::string_view name, int recordLength, IndexArray& index,
                        FileWrites writes = FileWrites::Through);
  // Holding across steps: a file the caller opened and read (for its checks)
  // is held from now on as if a step had opened it, gathered.
  DataFile& hold(DataFile&& file);
  void makeCurrent(DataFile& file);
  // None of its files is current any more (it is about to close them).
  void noCurrent() { current_ = nullptr; }
  // Closes one file before the scope ends; a gathered one is written out,
  // and a disk error in that goes to the error handler from here. Holding
  // across steps, the file stays held and owes its write-out to writeOut().
  void close(DataFile& file);
  // Drops the file and what it gathered: the caller replaces it on disk itself.
  void discard(DataFile& file);
  // Drops the file and deletes it from the disk, if it is there.
  void remove(DataFile& file);
  // Holding across steps: writes out the files the steps closed, in the
  // order they closed them, then the caller's own (files it took with
  // openInto), side by side, and closes every file held.
  void writeOut(const std::vector<DataFile*>& callersFiles = {});

  std::string pathOf(std::string_view name) const;
  const std::string& directory() const { return directory_; }
  DataFile* current() const { return current_; }

 private:
  friend DataFile* currentFile(const OpenScopes& scopes);
  friend void closeCurrentFile(OpenScopes& scopes);
  OpenScopes& scopes_;
  FileScope* outer_;
  std::string directory_;
  DataFile* held(std::string_view name);
  void forget(DataFile& file);
  FileHolding holding_;
  std::list<DataFile> files_;  // stable addresses for the references handed out
  std::list<DataFile*> owed_;  // closed by their steps, held for writeOut()
  std::list<std::string> scratches_;
  DataFile* current_ = nullptr;
};

// The current file of the innermost scope that names one, or none.
DataFile* currentFile(const OpenScopes& scopes);
// Closes it, dropping what it gathered, and forgets it.
void closeCurrentFile(OpenScopes& scopes);
