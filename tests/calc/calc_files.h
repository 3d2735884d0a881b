#pragma once
// Test helpers: keys, a working directory under a temporary folder, and whole
// files of records written and read back through the store.

#include <string>
#include <vector>

#include "platform/drives.h"
#include "store/data_file.h"
#include "store/file_scope.h"
#include "store/profile_key.h"
#include "store/records.h"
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

// A file scope of its own on the working directory "": a step given
// StepScope().files() has closed what it opened when its statement ends.
struct StepScope {
  OpenScopes scopes;
  FileScope scope{scopes, ""};
  FileScope& files() { return scope; }
};

// An index of the given keys in road order, record r for the r-th key.
inline IndexArray indexOf(const std::vector<ProfileKey>& keys) {
  IndexArray index;
  for (std::size_t i = 0; i < keys.size(); ++i) index.push_back({keys[i], static_cast<std::int32_t>(i) + 1});
  return index;
}

// Existing carriageway -4.00 .. +4.00 of a crowned pavement, every reading
// taken, reference reading 1.5 (the cross section worked in the profile
// regularization test: 7, 5, 0, 15, 10, 15, 21 mm under a 3.00 + 3.00, -2 %
// carriageway, area 0.05575 m2, regularized axis 15 mm above the existing).
inline LevellingRecord wideCrownedLevelling(const ProfileKey& k, float referenceLevel) {
  LevellingRecord l;
  l.profileKey = k;
  l.referenceLevel = referenceLevel;
  l.referenceReading = 1.5f;
  l.leftEdgeOffset = -4.0f;
  l.leftEdgeReading = 1.64f;
  l.rightEdgeOffset = 4.0f;
  l.rightEdgeReading = 1.66f;
  l.readingLeft375 = 1.63f;
  l.readingLeft250 = 1.60f;
  l.readingLeft125 = 1.57f;
  l.axisReading = 1.56f;
  l.readingRight125 = 1.58f;
  l.readingRight250 = 1.61f;
  l.readingRight375 = 1.65f;
  return l;
}
