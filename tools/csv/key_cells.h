#pragma once
// Profile keys as cells: written without their padding blanks ("12+980.00"),
// read by the rules of the key editor.

#include <string>
#include <string_view>

#include <optional>

#include "store/km_lengths.h"
#include "store/profile_key.h"

// The key's column, named as the records name the key.
inline constexpr std::string_view kKeyColumn = "profileKey";

std::string keyCell(const ProfileKey& key);

// The key, or the reason the cell is refused. Metres with more than two
// decimals are refused unless the extra ones are zeros: the key editor would
// cut them, and two profiles would become one.
struct KeyCell {
  ProfileKey key;
  std::string fault;
};
KeyCell keyFromCell(std::string_view cell);

// The key of the point at chainage metres (a decimal text, at most 2
// decimals) from the start of the kilometre system: the kilometres before the
// stretch's first one are taken as 1000 m each (no length of theirs is
// known), then each kilometre has its real length from the table (none when
// the stretch lies on one kilometre). Nothing when the metres of the key
// would not fit it.
std::optional<ProfileKey> keyAtChainage(std::string_view metres, const KmLengthTable& table, const ProfileKey& first);

// "12+980.00 - 13+060.00"
std::string rangeText(const ProfileKey& from, const ProfileKey& to);
