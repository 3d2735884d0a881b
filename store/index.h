#pragma once
// Sorted in-memory indexes of the data files: key plus 1-based record number.
// Entry p of a 1-based index (as the algorithms count them) is element p - 1; the
// vector's size is the entry count.

#include <cstdint>
#include <string>
#include <vector>

#include "store/file_writes.h"
#include "store/profile_key.h"

struct IndexEntry {
  ProfileKey key;
  std::int32_t record = 0;
};

using IndexArray = std::vector<IndexEntry>;

struct DataFile;

// Entry r = (key of record r, r) for every record, then sorted.
void loadIndex(DataFile& file, IndexArray& index);
// Opens the data file (creating it if missing) and loads its index.
void openIndexedFile(DataFile& file, IndexArray& index, const std::string& path, int recordLength,
                     FileWrites writes = FileWrites::Through);
// Ascending by key, as the gap-halving exchange sort leaves it (which decides
// where equal keys land); input already in order is left as it is.
void sortIndex(IndexArray& index);
// The entry added where sortIndex would put it after an append.
void insertInOrder(IndexArray& index, const IndexEntry& entry);
// Entry position (0-based) deleted: marked with the deleted key, sorted last
// and dropped.
void dropEntry(IndexArray& index, std::size_t position);
// Binary search; the record number of the equal key, or 0.
std::int32_t findRecord(const ProfileKey& key, const IndexArray& index);

// findRecord for keys asked mostly in ascending order: each search walks on
// from where the one before ended. A key asked out of order, or held twice,
// is searched as findRecord searches it.
struct IndexWalk {
  const IndexArray& index;
  std::size_t at = 0;
  bool started = false;
  std::int32_t find(const ProfileKey& key);
};
