#include "store/profile_key.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

// The numeric value of a text the way the key's parts are read back: leading
// blanks skipped, an optional sign, digits, an optional point and digits;
// reading stops at the first other character.
double numericValue(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  std::int64_t digits = 0;
  int decimals = 0;
  bool point = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.' && !point) {
      point = true;
    } else if (c >= '0' && c <= '9') {
      digits = digits * 10 + (c - '0');
      if (point) ++decimals;
    } else {
      break;
    }
  }
  // One division of two exact numbers: the nearest double to the text.
  double value = static_cast<double>(digits) / std::pow(10.0, decimals);
  return negative ? -value : value;
}

ProfileKey filledKey(char byte) {
  ProfileKey k;
  k.bytes.fill(byte);
  return k;
}

}  // namespace

ProfileKey makeKey(std::string_view elevenBytes) {
  ProfileKey k;
  k.bytes.fill(' ');
  elevenBytes.copy(k.bytes.data(), k.bytes.size());
  return k;
}

// For kilometres 0-999 and metres 0-9999.99; the metres are rounded to the cent.
ProfileKey keyOf(int km, double metres) {
  long long cents = std::llround(metres * 100.0);
  std::string whole = std::to_string(cents / 100);
  while (whole.size() < 3) whole.insert(0, 1, '0');
  if (whole.size() < 4) whole.insert(0, 1, ' ');
  char text[32];
  std::snprintf(text, sizeof text, "%3d+%s.%02lld", km, whole.c_str(), cents % 100);
  return makeKey(text);
}

int keyKilometre(const ProfileKey& key) {
  return static_cast<int>(std::lround(numericValue(key.text().substr(0, 3))));
}

double keyMetres(const ProfileKey& key) { return numericValue(key.text().substr(4, 7)); }

ProfileKey lowestKey() { return filledKey('\x00'); }
ProfileKey highestKey() { return filledKey('\xFF'); }
ProfileKey deletedKey() { return filledKey('\xFF'); }
