#pragma once
// Record access for the walks of the calculations: each record decoded once
// where it is used, the key of an index entry taken instead of read again,
// and the record named by an index position kept while a walk stays on it.

#include <cstdint>
#include <cstring>

#include "store/data_file.h"
#include "store/index.h"
#include "store/record_codec.h"

// The record an index entry names, as readRecord reads it.
template <class Record>
bool readEntry(DataFile& file, const IndexEntry& entry, Record& record) {
  const std::uint8_t* bytes = recordInCopy(file, entry.record);
  if (bytes == nullptr) return false;
  decodeWithKey(bytes, entry.key, record);
  return true;
}

// The record's bytes put at in place; whether they differ from those there.
template <class Record>
bool storeInPlace(const Record& record, std::uint8_t* at) {
  std::uint8_t bytes[Record::length];
  encodeInline(record, bytes);
  if (std::memcmp(bytes, at, Record::length) == 0) return false;
  std::memcpy(at, bytes, Record::length);
  return true;
}

template <class Record>
struct IndexedRecord {
  DataFile& file;
  const IndexArray& index;
  int position = -1;
  Record record{};

  const Record& at(int p) {
    if (p != position) {
      record = Record{};
      readEntry(file, index[p], record);
      position = p;
    }
    return record;
  }
};
