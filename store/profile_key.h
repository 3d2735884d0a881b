#pragma once
// The 11-byte key that names a point of the road: kilometre milestone,
// "+", metres from it (" 12+ 045.67"). Byte order is road order.

#include <array>
#include <compare>
#include <cstring>
#include <string>
#include <string_view>

struct ProfileKey {
  std::array<char, 11> bytes{};

  std::string_view text() const { return {bytes.data(), bytes.size()}; }
  bool operator==(const ProfileKey&) const = default;
  // Byte by byte, unsigned.
  std::strong_ordering operator<=>(const ProfileKey& other) const {
    int c = std::memcmp(bytes.data(), other.bytes.data(), bytes.size());
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
  }
};

// From exactly 11 bytes (shorter text is padded with blanks, longer cut).
ProfileKey makeKey(std::string_view elevenBytes);
// Builds the key of kilometre km and metres m (two decimals) in the stored form.
ProfileKey keyOf(int km, double metres);
// Numeric value of the first 3 characters, rounded.
int keyKilometre(const ProfileKey& key);
// Numeric value of the last 7 characters.
double keyMetres(const ProfileKey& key);

ProfileKey lowestKey();   // 11 bytes of 0x00
ProfileKey highestKey();  // 11 bytes of 0xFF
ProfileKey deletedKey();  // 11 bytes of code 255: marks a record deleted in its index

struct StretchBounds {
  ProfileKey low = lowestKey();
  ProfileKey high = highestKey();
};
// The key lies within the bounds, both ends included.
inline bool keyWithin(const ProfileKey& key, const StretchBounds& bounds) {
  return key >= bounds.low && key <= bounds.high;
}
