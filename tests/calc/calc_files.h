#pragma once
// Test helpers: keys, a working directory under a temporary folder, and whole
// files of records written and read back through the store.

#include <string>
#include <vector>

#include "platform/drives.h"
#include "store/data_file.h"
#include "store/profile_key.h"
#include "support/temp_dir.h"

inline ProfileKey key(int km, double metres) { return keyOf(km, metres); }

// The temporary folder is the start directory; the working directory is "".
struct WorkingDirectory {
  TempDir dir;
  WorkingDirectory() { setStartDirectory(dir.path); }

  template <class Record>
  void writeAll(const std::string& name, const std::vector<Record>& records) const {
    DataFile file;
    openEmptyDataFile(file, name, Record::length);
    for (std::size_t i = 0; i < records.size(); ++i) writeRecord(file, static_cast<std::int32_t>(i) + 1, records[i]);
    closeDataFile(file);
  }

  template <class Record>
  std::vector<Record> readAll(const std::string& name) const {
    DataFile file;
    openDataFile(file, name, Record::length);
    std::vector<Record> records(static_cast<std::size_t>(file.count));
    for (std::size_t i = 0; i < records.size(); ++i) readRecord(file, static_cast<std::int32_t>(i) + 1, records[i]);
    closeDataFile(file);
    return records;
  }
};

// An index of the given keys in road order, record r for the r-th key.
inline IndexArray indexOf(const std::vector<ProfileKey>& keys) {
  IndexArray index;
  for (std::size_t i = 0; i < keys.size(); ++i) index.push_back({keys[i], static_cast<std::int32_t>(i) + 1});
  return index;
}
