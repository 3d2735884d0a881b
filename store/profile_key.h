#pragma once
// The 11-byte key that names a point of the road: kilometre milestone,
// "+", metres from it (" 12+ 045.67"). Byte order is road order.
//
// A key is read once, when it is made: it keeps its bytes exactly as stored
// (for writing and showing) beside its kilometre and metres as numbers.

#include <array>
#include <compare>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

class ProfileKey {
 public:
  ProfileKey() = default;  // 11 bytes of 0x00
  // From exactly 11 stored bytes.
  static ProfileKey fromBytes(const char* elevenBytes);

  std::string_view text() const { return {bytes_.data(), bytes_.size()}; }
  const char* data() const { return bytes_.data(); }
  // Numeric value of the first 3 characters, rounded.
  int kilometre() const { return km_; }
  // Numeric value of the last 7 characters.
  double metres() const {
    // cents / 100 is what the text reads as: one division of two exact numbers.
    return wellFormed_ ? static_cast<double>(roadCents_ - std::int64_t{km_} * 1000000) / 100.0 : metres_;
  }
  // In the key editor's form: the one keyOf builds from the key's own numbers.
  bool wellFormed() const { return wellFormed_; }

  // Two keys in the editor's form compare by their numbers, which is their
  // byte order; any other key by its bytes, unsigned.
  bool operator==(const ProfileKey& other) const {
    if (wellFormed_ & other.wellFormed_) return roadCents_ == other.roadCents_;
    return bytes_ == other.bytes_;
  }
  std::strong_ordering operator<=>(const ProfileKey& other) const {
    if (wellFormed_ & other.wellFormed_) return roadCents_ <=> other.roadCents_;
    const int c = std::memcmp(bytes_.data(), other.bytes_.data(), bytes_.size());
    return c < 0 ? std::strong_ordering::less : c > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
  }

 private:
  std::array<char, 11> bytes_{};
  bool wellFormed_ = false;
  int km_ = 0;
  union {
    std::int64_t roadCents_ = 0;  // km * 1,000,000 + cents from the milestone, in the editor's form
    double metres_;               // of a key in any other form
  };
};

// From exactly 11 bytes (shorter text is padded with blanks, longer cut).
ProfileKey makeKey(std::string_view elevenBytes);
// Builds the key of kilometre km and metres m (two decimals) in the stored form.
ProfileKey keyOf(int km, double metres);
inline int keyKilometre(const ProfileKey& key) { return key.kilometre(); }
inline double keyMetres(const ProfileKey& key) { return key.metres(); }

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
