#include "store/file_scope.h"

#include <utility>

#include "platform/file_system.h"
#include "store/file_names.h"

FileScope::FileScope(OpenScopes& scopes, std::string directory)
    : scopes_(scopes), outer_(scopes.innermost), directory_(std::move(directory)) {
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

DataFile& FileScope::open(std::string_view name, int recordLength, FileWrites writes) {
  DataFile& file = files_.emplace_back();
  openDataFile(file, pathOf(name), recordLength, writes);
  return file;
}

DataFile& FileScope::openEmpty(std::string_view name, int recordLength, FileWrites writes) {
  DataFile& file = files_.emplace_back();
  openEmptyDataFile(file, pathOf(name), recordLength, writes);
  return file;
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

void FileScope::makeCurrent(DataFile& file) { current_ = &file; }

void FileScope::close(DataFile& file) {
  if (current_ == &file) current_ = nullptr;
  closeDataFile(file);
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
