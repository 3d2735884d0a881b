#pragma once
// What the calculation steps need from the entry steps: the indexes of the
// stretch, its kilometre lengths, and whether the entered data are complete.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/file_scope.h"
#include "store/index.h"
#include "store/km_lengths.h"

// From the first to the last profile.
StretchBounds boundsOfStretch(const IndexArray& profiles);
// The entries of a sorted index that lie within the bounds, as
// keepStretchRecords keeps them.
IndexArray withinStretch(const IndexArray& index, const StretchBounds& bounds);
// Drops the records outside the bounds from a change file of the scope's
// directory, as the entry steps do with keepStretchRecords (the file is
// rewritten only when one is dropped). A missing file stays missing.
void keepChangesInStretch(FileScope& files, std::string_view name, int recordLength, const StretchBounds& bounds);

// A data file read whole in one read, with its sorted index. The room for
// the bytes is kept from one file to the next read into it; the bytes of
// the last may become a data file's copy (openDataFileWithCopy).
struct RecordsRead {
  std::vector<std::uint8_t> bytes;
  std::size_t capacity = 0;
  std::size_t size = 0;  // bytes read, a trailing partial record included
  int recordLength = 0;
  IndexArray index;
  // The bytes of record number (1-based), or nullptr when the read ended before it.
  const std::uint8_t* record(std::int32_t number) const;
};
// Room for files of up to bytes, taken at once for the files to come.
void makeRoom(RecordsRead& file, std::uint64_t bytes);
// Opens the file (creating it if missing), reads it and closes it again. A
// record the read did not reach keeps the default key, as loadIndex leaves it.
void readRecords(const std::string& path, int recordLength, RecordsRead& file);

// Opens the file, loads its sorted index and closes it again.
void loadKeyIndex(const std::string& path, int recordLength, IndexArray& index);

// For each entry of one sorted index of distinct keys, in order, the entry of
// another such index that holds its key, or nullptr: one walk of both.
template <class Visit>
void forEachMatch(const IndexArray& of, const IndexArray& in, Visit visit) {
  std::size_t j = 0;
  for (const IndexEntry& e : of) {
    while (j < in.size() && in[j].key < e.key) ++j;
    visit(e, j < in.size() && in[j].key == e.key ? &in[j] : nullptr);
  }
}

// Entries first..last kilometre of the profiles: each length as given, the last
// one the distance of the last profile from its milestone. Returns the first
// kilometre whose length is missing; the table is then incomplete.
std::optional<int> buildKmLengthTable(const IndexArray& profiles, const std::map<int, double>& lengths,
                                      KmLengthTable& table);

// The first profile without a levelling; both indexes sorted, their keys distinct.
std::optional<ProfileKey> profileWithoutLevelling(const IndexArray& levellings, const IndexArray& profiles);

// g such that profile g < key < profile g + 1 (0-based, in road order), or
// nothing when the key is a profile or lies outside the stretch.
std::optional<std::size_t> intervalAround(const ProfileKey& key, const IndexArray& profiles);

// Axis points must lie strictly between consecutive profiles, two in each
// interval; both indexes sorted. The first point outside, or else the first
// interval without two.
struct AxisPointProblem {
  enum class Kind { None, Outside, NotTwo } kind = Kind::None;
  ProfileKey key;       // the point outside, or the interval's first profile
  ProfileKey next;      // the interval's second profile
  int count = 0;        // points in that interval
};
AxisPointProblem checkAxisPoints(const IndexArray& points, const IndexArray& profiles);
