/*
 * Keeps the data files of a step in a list and closes them when it ends. The open functions each
 * add an entry and hand out a reference to it. makeCurrent registers one of them, and close or the
 * destructor drops that registration before the file itself goes.
 */
#include "app/step_files.h"

#include <utility>

#include "store/file_names.h"

StepFiles::StepFiles(std::string workingDirectory) : directory_(std::move(workingDirectory)) {}

StepFiles::~StepFiles() {
  current_.reset();
  // The descriptors close themselves; nothing may throw from here.
  files_.clear();
}

std::string StepFiles::pathOf(std::string_view name) const { return dataFilePath(directory_, name); }

DataFile& StepFiles::open(std::string_view name, int recordLength, FileWrites writes) {
  DataFile& file = files_.emplace_back();
  openDataFile(file, pathOf(name), recordLength, writes);
  return file;
}

DataFile& StepFiles::openEmpty(std::string_view name, int recordLength, FileWrites writes) {
  DataFile& file = files_.emplace_back();
  openEmptyDataFile(file, pathOf(name), recordLength, writes);
  return file;
}

DataFile& StepFiles::openIndexed(std::string_view name, int recordLength, IndexArray& index) {
  DataFile& file = open(name, recordLength);
  loadIndex(file, index);
  return file;
}

void StepFiles::makeCurrent(DataFile& file) {
  current_.reset();
  current_.emplace(file);
  currentFile_ = &file;
}

// The closed entry stays in the list, so a reference handed out earlier still points to a live
// DataFile.
void StepFiles::close(DataFile& file) {
  if (currentFile_ == &file) {
    current_.reset();
    currentFile_ = nullptr;
  }
  closeDataFile(file);
}
