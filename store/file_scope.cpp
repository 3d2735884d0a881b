#include "store/file_scope.h"

#include <algorithm>
#include <utility>

#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/scratch_file.h"
#include "store/file_names.h"
#include "store/folder_state.h"

FileScope::FileScope(OpenScopes& scopes, std::string directory, FileHolding holding)
    : scopes_(scopes), outer_(scopes.innermost), directory_(std::move(directory)), holding_(holding) {
  scopes_.innermost = this;
}

FileScope::~FileScope() {
  // Scopes end in the order they began, but one that outlives a later one
  // (a step's files held across steps) unlinks itself wherever it stands.
  for (FileScope** link = &scopes_.innermost; *link != nullptr; link = &(*link)->outer_) {
    if (*link == this) {
      *link = outer_;
      break;
    }
  }
  // The descriptors close themselves; nothing may throw from here.
  files_.clear();
  for (const std::string& scratch : scratches_) discardFileQuietly(scratch);
}

std::string FileScope::pathOf(std::string_view name) const { return dataFilePath(directory_, name); }

DataFile* FileScope::held(std::string_view name) {
  if (holding_ != FileHolding::AcrossSteps) return nullptr;
  const std::string path = pathOf(name);
  for (DataFile& file : files_)
    if (file.path == path) return &file;
  return nullptr;
}

void FileScope::forget(DataFile& file) {
  if (current_ == &file) current_ = nullptr;
  owed_.remove(&file);
  files_.remove_if([&](const DataFile& f) { return &f == &file; });
}

DataFile& FileScope::open(std::string_view name, int recordLength, FileWrites writes) {
  if (DataFile* file = held(name)) return *file;
  if (holding_ == FileHolding::AcrossSteps) writes = FileWrites::Gathered;
  DataFile& file = files_.emplace_back();
  openDataFile(file, pathOf(name), recordLength, writes);
  return file;
}

DataFile& FileScope::openEmpty(std::string_view name, int recordLength, FileWrites writes) {
  if (holding_ == FileHolding::AcrossSteps) writes = FileWrites::Gathered;
  DataFile* file = held(name);
  if (file == nullptr) file = &files_.emplace_back();
  openEmptyDataFile(*file, pathOf(name), recordLength, writes);
  return *file;
}

void FileScope::openInto(DataFile& into, std::string_view name, int recordLength, FileWrites writes) {
  if (DataFile* file = held(name)) {
    into = std::move(*file);
    forget(*file);
    return;
  }
  if (holding_ == FileHolding::AcrossSteps) writes = FileWrites::Gathered;
  openDataFile(into, pathOf(name), recordLength, writes);
}

DataFile& FileScope::openScratch(std::string_view name, int recordLength) {
  DataFile& file = files_.emplace_back();
  openScratchDataFile(file, pathOf(name), recordLength);
  scratches_.push_back(file.path);
  return file;
}

DataFile& FileScope::openIndexed(std::string_view name, int recordLength, IndexArray& index, FileWrites writes) {
  DataFile& file = open(name, recordLength, writes);
  loadIndex(file, index);
  return file;
}

DataFile& FileScope::hold(DataFile&& file) {
  DataFile& held = files_.emplace_back(std::move(file));
  held.writes = FileWrites::Gathered;
  return held;
}

void FileScope::makeCurrent(DataFile& file) { current_ = &file; }

void FileScope::close(DataFile& file) {
  if (current_ == &file) current_ = nullptr;
  if (holding_ == FileHolding::AcrossSteps) {
    if (std::find(owed_.begin(), owed_.end(), &file) == owed_.end()) owed_.push_back(&file);
    return;
  }
  closeDataFile(file);
}

void FileScope::discard(DataFile& file) {
  abandonDataFile(file);
  if (holding_ == FileHolding::AcrossSteps) forget(file);
}

void FileScope::remove(DataFile& file) {
  const std::string path = file.path;
  if (holding_ == FileHolding::AcrossSteps) {
    // What the steps gathered for it never reached the disk. A link at its
    // name is refused, as writing it out would have been.
    discard(file);
    if (!fileExists(path) || refusedSymbolicLink(hostPath(path))) return;
  } else {
    close(file);
  }
  beforeDataFileChange(path);
  deleteFile(path);
}

void FileScope::writeOut(const std::vector<DataFile*>& callersFiles) {
  // None is current: a full disk while they are written drops none of them
  // half-way, and the files not yet renamed stay as they were.
  current_ = nullptr;
  std::vector<DataFile*> all(owed_.begin(), owed_.end());
  all.insert(all.end(), callersFiles.begin(), callersFiles.end());
  closeDataFilesTogether(all);
  owed_.clear();
  // What a step gathered and did not close is dropped, as a step's own scope drops it.
  for (DataFile& file : files_) abandonDataFile(file);
  files_.clear();
}

DataFile* currentFile(const OpenScopes& scopes) {
  for (const FileScope* scope = scopes.innermost; scope != nullptr; scope = scope->outer_)
    if (scope->current_ != nullptr) return scope->current_;
  return nullptr;
}

void closeCurrentFile(OpenScopes& scopes) {
  for (FileScope* scope = scopes.innermost; scope != nullptr; scope = scope->outer_) {
    if (scope->current_ == nullptr) continue;
    // Forgotten first: if closing fails as well, the nested report does not close it again.
    DataFile* file = std::exchange(scope->current_, nullptr);
    // What it gathered for a bulk write is not written out onto the full disk:
    // the file stays as it was.
    abandonDataFile(*file);
    return;
  }
}
