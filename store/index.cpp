#include "store/index.h"

#include <algorithm>
#include <utility>

#include "store/data_file.h"
#include "store/record_chunks.h"

void loadIndex(DataFile& file, IndexArray& index) {
  index.clear();
  index.resize(static_cast<std::size_t>(std::max<std::int32_t>(file.count, 0)));
  const bool read = readWhole(file);
  auto keys = [&](std::size_t begin, std::size_t end) {
    for (std::size_t j = begin; j < end; ++j) {
      IndexEntry& entry = index[j];
      entry.record = static_cast<std::int32_t>(j) + 1;
      // A record whose read was skipped keeps the default key, as before.
      if (const std::uint8_t* bytes = recordInCopy(file, entry.record))
        entry.key = ProfileKey::fromBytes(reinterpret_cast<const char*>(bytes));
    }
  };
  if (read)
    forChunks(index.size(), keys, 32768);
  else
    keys(0, index.size());
  sortIndex(index);
}

void openIndexedFile(DataFile& file, IndexArray& index, const std::string& path, int recordLength,
                     FileWrites writes) {
  openDataFile(file, path, recordLength, writes);
  loadIndex(file, index);
}

namespace {

bool byKey(const IndexEntry& a, const IndexEntry& b) { return a.key < b.key; }

// Written with the 1-based positions of the original so that every exchange
// happens in the same order: the order of equal keys depends on it.
void gapHalvingSort(IndexArray& index) {
  const long count = static_cast<long>(index.size());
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

bool sameKeys(const IndexEntry& a, const IndexEntry& b) { return a.key == b.key; }

}  // namespace

// Keys all different have one order, whichever sort makes it; only equal
// keys need the exchanges of the original to land where they did. Input in
// order is left as it is, and two runs in order (profiles, then the points
// between them) are merged.
void sortIndex(IndexArray& index) {
  const auto descent = std::is_sorted_until(index.begin(), index.end(), byKey);
  if (descent == index.end()) return;
  IndexArray sorted;
  if (std::is_sorted(descent, index.end(), byKey)) {
    sorted.resize(index.size());
    std::merge(index.begin(), descent, descent, index.end(), sorted.begin(), byKey);
  } else {
    sorted = index;
    std::sort(sorted.begin(), sorted.end(), byKey);
  }
  if (std::adjacent_find(sorted.begin(), sorted.end(), sameKeys) == sorted.end()) {
    index = std::move(sorted);
  } else {
    gapHalvingSort(index);
  }
}

void insertInOrder(IndexArray& index, const IndexEntry& entry) {
  const auto at = std::upper_bound(index.begin(), index.end(), entry, byKey);
  if (at != index.begin() && std::prev(at)->key == entry.key) {
    // An equal key lands where the original's exchanges put it.
    index.push_back(entry);
    gapHalvingSort(index);
    return;
  }
  index.insert(at, entry);
}

void dropEntry(IndexArray& index, std::size_t position) {
  // The deleted key sorts last, unless another entry already holds those bytes.
  const std::size_t last = index.size() - 1;
  const bool another = last > 0 && index[position == last ? last - 1 : last].key == deletedKey();
  index[position].key = deletedKey();
  if (another) {
    sortIndex(index);
    index.pop_back();
    return;
  }
  index.erase(index.begin() + static_cast<long>(position));
  sortIndex(index);
}

std::int32_t findRecord(const ProfileKey& key, const IndexArray& index) {
  long lo = 1;
  long hi = static_cast<long>(index.size());
  while (lo <= hi) {
    long mid = (lo + hi) / 2;
    const IndexEntry& entry = index[static_cast<std::size_t>(mid - 1)];
    const auto order = key <=> entry.key;
    if (order == 0) return entry.record;
    if (order > 0) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return 0;
}

std::int32_t IndexWalk::find(const ProfileKey& key) {
  // A walk starts where its first key lies, not at the first entry.
  if (!started) {
    started = true;
    at = static_cast<std::size_t>(std::lower_bound(index.begin(), index.end(), IndexEntry{key, 0}, byKey) - index.begin());
  }
  if (at > 0 && !(index[at - 1].key < key)) return findRecord(key, index);
  while (at < index.size() && index[at].key < key) ++at;
  if (at == index.size() || index[at].key != key) return 0;
  const bool twice = (at + 1 < index.size() && index[at + 1].key == key) || (at > 0 && index[at - 1].key == key);
  return twice ? findRecord(key, index) : index[at].record;
}
