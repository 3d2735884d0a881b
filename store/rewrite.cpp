#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "store/data_file.h"

namespace {

// The new contents: record r := the record named by index entry r.
bool copyInIndexOrder(DataFile& file, const IndexArray& index, std::vector<std::uint8_t>& out) {
  const auto size = static_cast<std::size_t>(file.recordLength);
  out.resize(index.size() * size);
  auto to = out.begin();
  for (const IndexEntry& entry : index) {
    if (entry.record < 1) return false;
    const std::uint8_t* record = bytesInCopy(file, static_cast<std::uint64_t>(entry.record - 1) * size, size);
    if (record == nullptr) return false;
    to = std::copy_n(record, size, to);
  }
  return true;
}

}  // namespace

void keepStretchRecords(DataFile& file, IndexArray& index, const StretchBounds& bounds) {
  std::size_t kept = 0;
  for (std::size_t j = 0; j < index.size(); ++j) {
    if (keyWithin(index[j].key, bounds)) std::swap(index[kept++], index[j]);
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
  std::vector<std::uint8_t> records;
  if (!copyInIndexOrder(file, index, records)) return;
  if (file.writes == FileWrites::Gathered) {
    replaceGatheredBytes(file, std::move(records));
    return;
  }
  if (!replaceWhole(file.path, records)) return;
  closeDataFile(file);
  openDataFile(file, file.path, length);
}
