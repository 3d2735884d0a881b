#include "store/index.h"

#include <algorithm>
#include <utility>

#include "store/data_file.h"

void loadIndex(DataFile& file, IndexArray& index) {
  index.clear();
  index.reserve(static_cast<std::size_t>(file.count));
  for (std::int32_t r = 1; r <= file.count; ++r) {
    IndexEntry entry;
    entry.record = r;
    // A record whose read was skipped keeps the default key, as before.
    if (const std::uint8_t* bytes = recordInCopy(file, r))
      std::copy_n(bytes, entry.key.bytes.size(), entry.key.bytes.begin());
    index.push_back(entry);
  }
  sortIndex(index);
}

void openIndexedFile(DataFile& file, IndexArray& index, const std::string& path, int recordLength,
                     FileWrites writes) {
  openDataFile(file, path, recordLength, writes);
  loadIndex(file, index);
}

// Written with the 1-based positions of the original so that every exchange
// happens in the same order: the order of equal keys depends on it.
void sortIndex(IndexArray& index) {
  const long count = static_cast<long>(index.size());
  if (count < 1) return;
  auto at = [&](long position) -> IndexEntry& { return index[static_cast<std::size_t>(position - 1)]; };
  for (long gap = count / 2; gap > 0; gap /= 2) {
    long limit = count - gap;
    long lastSwap;
    do {
      lastSwap = 0;
      for (long i = 1; i <= limit; ++i) {
        if (at(i).key > at(i + gap).key) {
          std::swap(at(i), at(i + gap));
          lastSwap = i;
        }
      }
      limit = lastSwap;
    } while (lastSwap != 0);
  }
}

std::int32_t findRecord(const ProfileKey& key, const IndexArray& index) {
  long lo = 1;
  long hi = static_cast<long>(index.size());
  while (lo <= hi) {
    long mid = (lo + hi) / 2;
    const IndexEntry& entry = index[static_cast<std::size_t>(mid - 1)];
    if (key == entry.key) return entry.record;
    if (key > entry.key) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return 0;
}
