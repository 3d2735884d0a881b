#pragma once
// The record named by an index position, read once while a walk stays on it.

#include <cstdint>

#include "store/data_file.h"
#include "store/index.h"

template <class Record>
struct IndexedRecord {
  DataFile& file;
  const IndexArray& index;
  int position = -1;
  Record record{};

  const Record& at(int p) {
    if (p != position) {
      record = Record{};
      readRecord(file, index[p].record, record);
      position = p;
    }
    return record;
  }
};
