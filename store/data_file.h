#pragma once
// One open data file of fixed-length records, addressed by 1-based number.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/file_system.h"
#include "store/index.h"
#include "store/offset_points.h"
#include "store/records.h"

struct DataFile {
  std::string path;  // DOS form: working directory + file name
  int recordLength = 0;
  RandomFile handle;
  std::int32_t count = 0;
};

// Opens, creating the file if missing; count = length / record length.
void openDataFile(DataFile& file, const std::string& path, int recordLength);
// Opens and empties the file (a calculation's output).
void openEmptyDataFile(DataFile& file, const std::string& path, int recordLength);
void closeDataFile(DataFile& file);

// Raw record bytes (recordLength of them); false if the record is not in the file.
bool readRecordBytes(DataFile& file, std::int32_t number, std::uint8_t* out);
// Writing record count + 1 appends and raises the count. false when the
// error hook skipped the write (nothing written, count unchanged).
bool writeRecordBytes(DataFile& file, std::int32_t number, const std::uint8_t* in);

template <class Record>
bool readRecord(DataFile& file, std::int32_t number, Record& record) {
  std::uint8_t buffer[Record::length];
  if (!readRecordBytes(file, number, buffer)) return false;
  decodeRecord(buffer, record);
  return true;
}

template <class Record>
void writeRecord(DataFile& file, std::int32_t number, const Record& record) {
  std::uint8_t buffer[Record::length];
  encodeRecord(record, buffer);
  writeRecordBytes(file, number, buffer);
}

// Drops index entries outside the bounds; rewrites the file only if one was dropped.
void keepStretchRecords(DataFile& file, IndexArray& index, const StretchBounds& bounds);
// Rewrites the file so that record r is the one named by index entry r,
// through TEMPORAL.DAT in the same directory (written whole, flushed, renamed
// over the file). The index still names the old records: reload or discard it.
// If a step of the copy is skipped the data file stays as it was, open.
void rewriteInKeyOrder(DataFile& file, const IndexArray& index);
