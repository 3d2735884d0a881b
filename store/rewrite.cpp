#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "store/data_file.h"

namespace {

// TEMPORAL.DAT in the directory of the data file.
std::string scratchPathBeside(const std::string& path) {
  std::size_t end = path.find_last_of("\\:");
  return (end == std::string::npos ? std::string() : path.substr(0, end + 1)) + "TEMPORAL.DAT";
}

// Opens the scratch file empty; one left over from an interrupted run is
// emptied first, a trailing partial record included.
bool openEmptyScratch(DataFile& scratch, const std::string& path, int recordLength) {
  openDataFile(scratch, path, recordLength);
  if (fileLength(scratch.handle) == 0) return true;
  closeDataFile(scratch);
  deleteFile(path);
  openDataFile(scratch, path, recordLength);
  return fileLength(scratch.handle) == 0;
}

// Record r of the scratch file := the record named by index entry r.
bool copyInIndexOrder(DataFile& file, const IndexArray& index, DataFile& scratch) {
  const auto length = static_cast<std::size_t>(scratch.recordLength);
  std::vector<std::uint8_t> buffer(length);
  std::int32_t r = 0;
  for (const IndexEntry& entry : index) {
    if (entry.record < 1) return false;
    std::uint64_t offset = static_cast<std::uint64_t>(entry.record - 1) * length;
    if (readAt(file.handle, offset, buffer.data(), length) != length) return false;
    if (!writeRecordBytes(scratch, ++r, buffer.data())) return false;
  }
  return true;
}

}  // namespace

void keepStretchRecords(DataFile& file, IndexArray& index, const StretchBounds& bounds) {
  std::size_t kept = 0;
  for (std::size_t j = 0; j < index.size(); ++j) {
    if (index[j].key >= bounds.low && index[j].key <= bounds.high) std::swap(index[kept++], index[j]);
  }
  if (kept == index.size()) return;
  index.resize(kept);
  rewriteInKeyOrder(file, index);
}

// The data file is replaced only once its new copy is whole and flushed, by
// a rename, so one complete copy is on disk at every instant. When a step is
// skipped the data file is left as it was (and open); the incomplete scratch
// file stays behind until the next rewrite empties it.
// The file's own record length sizes the copy: every file is opened with
// the length of its kind, so no kind can reach here without one.
void rewriteInKeyOrder(DataFile& file, const IndexArray& index) {
  const int length = file.recordLength;
  if (length <= 0) throw std::logic_error("rewrite of a file opened without a record length");
  const std::string scratchPath = scratchPathBeside(file.path);
  DataFile scratch;
  if (!openEmptyScratch(scratch, scratchPath, length)) return;
  if (!copyInIndexOrder(file, index, scratch)) return;
  if (!flushFile(scratch.handle)) return;
  closeDataFile(scratch);
  closeDataFile(file);
  renameFile(scratchPath, file.path);
  openDataFile(file, file.path, length);
}
