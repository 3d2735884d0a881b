#pragma once
// What the calculation steps need from the entry steps: the indexes of the
// stretch, its kilometre lengths, and whether the entered data are complete.

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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

// Opens the file, loads its sorted index and closes it again.
void loadKeyIndex(const std::string& path, int recordLength, IndexArray& index);

// Entries first..last kilometre of the profiles: each length as given, the last
// one the distance of the last profile from its milestone. Returns the first
// kilometre whose length is missing; the table is then incomplete.
std::optional<int> buildKmLengthTable(const IndexArray& profiles, const std::map<int, double>& lengths,
                                      KmLengthTable& table);

// The first profile without a levelling.
std::optional<ProfileKey> profileWithoutLevelling(const IndexArray& levellings, const IndexArray& profiles);

// g such that profile g < key < profile g + 1 (0-based, in road order), or
// nothing when the key is a profile or lies outside the stretch.
std::optional<std::size_t> intervalAround(const ProfileKey& key, const IndexArray& profiles);

// Axis points must lie strictly between consecutive profiles, two in each interval.
struct AxisPointProblem {
  enum class Kind { None, Outside, NotTwo } kind = Kind::None;
  ProfileKey key;       // the point outside, or the interval's first profile
  ProfileKey next;      // the interval's second profile
  int count = 0;        // points in that interval
};
AxisPointProblem checkAxisPoints(const IndexArray& points, const IndexArray& profiles);
