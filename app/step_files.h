#pragma once
// The data files one step of the guided run owns. The step opens them here;
// the one it names current is the file a full disk closes before the main
// menu comes back. Every way out of the step, an unwinding by the error
// handler included, closes them.

#include <list>
#include <optional>
#include <string>
#include <string_view>

#include "store/current_file.h"
#include "store/data_file.h"
#include "store/index.h"

class StepFiles {
 public:
  explicit StepFiles(std::string workingDirectory);
  ~StepFiles();
  StepFiles(const StepFiles&) = delete;
  StepFiles& operator=(const StepFiles&) = delete;

  // Opens a file of the working directory, creating it if missing. A file
  // a calculation writes whole is opened gathered: it reaches the disk, whole,
  // only when close() is called at the step's end (an unwinding drops it).
  DataFile& open(std::string_view name, int recordLength, FileWrites writes = FileWrites::Through);
  // Opens it emptied, as a calculation's output.
  DataFile& openEmpty(std::string_view name, int recordLength, FileWrites writes = FileWrites::Through);
  // Opens it and loads its sorted index.
  DataFile& openIndexed(std::string_view name, int recordLength, IndexArray& index);
  void makeCurrent(DataFile& file);
  // Closes one file before the step ends; a gathered one is written out,
  // and a disk error in that goes to the error handler from here.
  void close(DataFile& file);

  std::string pathOf(std::string_view name) const;

 private:
  std::string directory_;
  std::list<DataFile> files_;  // stable addresses for the references handed out
  std::optional<CurrentFileRegistration> current_;
  DataFile* currentFile_ = nullptr;
};
