/*
 * Adds up road distances from the real kilometre lengths and finds the first pair of profiles
 * those lengths do not keep apart.
 */
#include "store/km_lengths.h"

// 0 for a kilometre outside the table.
double KmLengthTable::lengthOf(int km) const {
  long i = static_cast<long>(km) - firstKm;
  if (i < 0 || i >= static_cast<long>(entries.size())) return 0.0;
  return entries[static_cast<std::size_t>(i)].length;
}

double profileDistance(const KmLengthTable& table, const ProfileKey& a, const ProfileKey& b) {
  int kmA = keyKilometre(a);
  int kmB = keyKilometre(b);
  double d = keyMetres(b) - keyMetres(a);
  // From 12+900 to 13+050 with kilometre 12 at 1002.50: 50 - 900 + 1002.50 = 152.50.
  for (int k = kmA; k < kmB; ++k) d += table.lengthOf(k);
  return d;
}

std::optional<int> shortKilometre(const KmLengthTable& table, const IndexArray& profiles) {
  for (std::size_t i = 1; i < profiles.size(); ++i) {
    const ProfileKey& a = profiles[i - 1].key;
    // The negated test also catches a NaN distance, besides equal keys, which lie 0 apart.
    if (!(profileDistance(table, a, profiles[i].key) > 0)) return keyKilometre(a);
  }
  return std::nullopt;
}
