#pragma once
// One open data file of fixed-length records, addressed by 1-based number.
//
// An open file keeps its records in memory once read: the first read (or
// index load) reads the file whole, and later reads are served from that copy.
// How its writes reach the disk is the opener's choice:
// - Through (the default): every write goes to the disk at once, as a record
//   typed on a form or in the browser must.
// - Gathered: for a file a calculation writes whole. Writes change the copy
//   only; closing the file writes the copy out in one piece, through
//   a private scratch copy renamed over the file, so that a kill or an error leaves
//   either the file as it was or the whole new one. A disk error is reported
//   then, when the copy is written out.
// One DataFile is the only handle of its file while it is open: a second
// handle would neither see the copy nor survive the rename.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "store/file_writes.h"
#include "store/index.h"
#include "store/offset_points.h"
#include "store/records.h"

// The file layer's own: the copy of the file's bytes and what is owed to the disk.
struct FileCopy {
  std::vector<std::uint8_t> bytes;  // the whole file, a trailing partial record included
  std::uint64_t size = 0;           // bytes on disk (or, gathered, in the copy)
  bool loaded = false;
  bool pending = false;  // gathered writes not yet written out
  bool changed = false;  // the copy differs from the file on disk
};

struct DataFile {
  std::string path;  // DOS form: working directory + file name
  int recordLength = 0;
  RandomFile handle;
  std::int32_t count = 0;
  FileWrites writes = FileWrites::Through;
  FileCopy copy;
};

// Opens, creating the file if missing; count = length / record length.
void openDataFile(DataFile& file, const std::string& path, int recordLength,
                  FileWrites writes = FileWrites::Through);
// Opens it gathered, with the copy a caller has just read of it whole: the
// first size bytes of bytes. A copy of another size than the file's is
// dropped, and the file read again when asked.
void openDataFileWithCopy(DataFile& file, const std::string& path, int recordLength, std::vector<std::uint8_t> bytes,
                          std::size_t size);
// Opens the new, empty copy of the file at besidePath under a private scratch
// name beside it (file.path names it), to be renamed over that file when whole.
void openScratchDataFile(DataFile& file, const std::string& besidePath, int recordLength);
// Opens the file emptied (a calculation's output). Gathered, the disk is not
// touched until the close writes the new file over the old one.
void openEmptyDataFile(DataFile& file, const std::string& path, int recordLength,
                       FileWrites writes = FileWrites::Through);
// Closes; a gathered file is written out first, and a disk error in that goes
// to the error hook here, which may unwind from this call: close on the way
// out of a step, not in a destructor that must not throw. While an exception
// unwinds (an error abandoned the activity) the gathered records are dropped
// instead: the file stays as it was.
void closeDataFile(DataFile& file);
// Closes them all, the gathered ones written out side by side and renamed
// over their files in the order given.
void closeDataFilesTogether(const std::vector<DataFile*>& files);
// Closes without writing out what was gathered, for the disk-full handling.
void abandonDataFile(DataFile& file);

// Raw record bytes (recordLength of them); false if the record is not in the file.
bool readRecordBytes(DataFile& file, std::int32_t number, std::uint8_t* out);
// Writing record count + 1 appends and raises the count. false when the
// error hook skipped the write (nothing written, count unchanged).
bool writeRecordBytes(DataFile& file, std::int32_t number, const std::uint8_t* in);
// The bytes of record number in the copy, read whole first if need be;
// nullptr if the record is not there (or the read was skipped).
const std::uint8_t* recordInCopy(DataFile& file, std::int32_t number);
// The same for n bytes at a byte offset.
const std::uint8_t* bytesInCopy(DataFile& file, std::uint64_t offset, std::size_t n);
// The file read whole into its copy, if it was not; false if the read was
// skipped. Walks side by side then only read the copy.
bool readWhole(DataFile& file);
// Room in the copy for count records, so that writing them up to that
// count moves nothing already there.
void reserveRecords(DataFile& file, std::int32_t count);
// The copy's bytes from record 1 to record last of a gathered file, grown to
// hold them (new records zero) and counted as written: for a calculation
// that fills its records in place, several threads each on records of its
// own. nullptr for a file whose writes go through, or whose copy was not read.
std::uint8_t* gatheredRecordBytes(DataFile& file, std::int32_t last);
// Records already there were changed in place: the file is to be written out.
void noteGatheredChange(DataFile& file);
// A gathered file's whole new contents, written out when it is closed.
void replaceGatheredBytes(DataFile& file, std::vector<std::uint8_t> bytes);
// Replaces the file at path by the bytes through a private scratch copy beside it:
// written whole, flushed, renamed over. false when the hook skipped a step:
// the file is then as it was.
bool replaceWhole(const std::string& path, const std::vector<std::uint8_t>& bytes);

template <class Record>
bool readRecord(DataFile& file, std::int32_t number, Record& record) {
  const std::uint8_t* bytes = recordInCopy(file, number);
  if (bytes == nullptr) return false;
  decodeRecord(bytes, record);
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
// through a private scratch copy in the same directory (written whole, flushed, renamed
// over the file); a gathered file is rewritten in its copy and reaches the
// disk when it is closed. The index still names the old records: reload or
// discard it. If a step of the copy is skipped the data file stays as it was, open.
void rewriteInKeyOrder(DataFile& file, const IndexArray& index);
