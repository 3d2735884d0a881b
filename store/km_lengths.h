#pragma once
// Real length of each kilometre of the stretch and the road distance between keys.

#include <cstdint>
#include <optional>
#include <vector>

#include "store/index.h"
#include "store/profile_key.h"

struct KmLengthEntry {
  std::int16_t km = 0;
  double length = 0.0;
};

// Entries for kilometres firstKm .. firstKm + entries.size() - 1. Empty when the
// stretch lies on one kilometre.
struct KmLengthTable {
  int firstKm = 0;
  std::vector<KmLengthEntry> entries;
  double lengthOf(int km) const;
};

// Metres along the road from a to b (a not after b).
double profileDistance(const KmLengthTable& table, const ProfileKey& a, const ProfileKey& b);

// A kilometre too short for its profiles: the kilometre of the earlier key of
// the first pair of consecutive profiles (index order) that the lengths put
// at no positive distance apart. Every later distance would be wrong.
std::optional<int> shortKilometre(const KmLengthTable& table, const IndexArray& profiles);
