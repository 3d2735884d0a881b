#include "store/profile_key.h"

#include <cmath>
#include <cstdint>
#include <string>

namespace {

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11};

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
  double value = static_cast<double>(digits) / kPowersOfTen[decimals];
  return negative ? -value : value;
}

// The digit's value, or 10 or more for any other byte.
unsigned digitOf(char c) { return static_cast<unsigned>(static_cast<unsigned char>(c)) - '0'; }

// The kilometre of "%3d" for 0-999 (blanks, then digits without a leading
// zero), or -1.
int editorKilometre(const char* b) {
  const unsigned d0 = digitOf(b[0]), d1 = digitOf(b[1]), d2 = digitOf(b[2]);
  if (d2 > 9) return -1;
  if (b[0] == ' ') {
    if (b[1] == ' ') return static_cast<int>(d2);
    return d1 >= 1 && d1 <= 9 ? static_cast<int>(d1 * 10 + d2) : -1;
  }
  return d0 >= 1 && d0 <= 9 && d1 <= 9 ? static_cast<int>(d0 * 100 + d1 * 10 + d2) : -1;
}

// The cents of " ddd.dd" (under 1000 m, zero-padded) or "dddd.dd" (no
// leading zero), or -1.
std::int64_t editorCents(const char* b) {
  const unsigned d4 = digitOf(b[4]), d5 = digitOf(b[5]), d6 = digitOf(b[6]), d7 = digitOf(b[7]);
  const unsigned d9 = digitOf(b[9]), d10 = digitOf(b[10]);
  if (d5 > 9 || d6 > 9 || d7 > 9 || d9 > 9 || d10 > 9 || b[8] != '.') return -1;
  const unsigned rest = (d5 * 100 + d6 * 10 + d7) * 100 + d9 * 10 + d10;
  if (b[4] == ' ') return rest;
  return d4 >= 1 && d4 <= 9 ? std::int64_t{d4} * 100000 + rest : -1;
}

ProfileKey filledKey(char byte) {
  char bytes[11];
  std::memset(bytes, byte, sizeof bytes);
  return ProfileKey::fromBytes(bytes);
}

}  // namespace

ProfileKey ProfileKey::fromBytes(const char* elevenBytes) {
  ProfileKey k;
  std::memcpy(k.bytes_.data(), elevenBytes, k.bytes_.size());
  const char* b = k.bytes_.data();
  const int km = editorKilometre(b);
  const std::int64_t cents = b[3] == '+' && km >= 0 ? editorCents(b) : -1;
  k.wellFormed_ = cents >= 0;
  if (k.wellFormed_) {
    k.km_ = km;
    k.roadCents_ = std::int64_t{km} * 1000000 + cents;
  } else {
    k.km_ = static_cast<int>(std::lround(numericValue(k.text().substr(0, 3))));
    k.metres_ = numericValue(k.text().substr(4, 7));
  }
  return k;
}

ProfileKey makeKey(std::string_view elevenBytes) {
  char bytes[11];
  std::memset(bytes, ' ', sizeof bytes);
  elevenBytes.copy(bytes, sizeof bytes);
  return ProfileKey::fromBytes(bytes);
}

// For kilometres 0-999 and metres 0-9999.99; the metres are rounded to the cent.
ProfileKey keyOf(int km, double metres) {
  const long long cents = std::llround(metres * 100.0);
  std::string whole = std::to_string(cents / 100);
  while (whole.size() < 3) whole.insert(0, 1, '0');
  if (whole.size() < 4) whole.insert(0, 1, ' ');
  std::string text = std::to_string(km);
  if (text.size() < 3) text.insert(0, 3 - text.size(), ' ');
  const long long hundredths = cents % 100;
  text += '+';
  text += whole;
  text += '.';
  if (hundredths >= 0 && hundredths < 10) text += '0';
  text += std::to_string(hundredths);
  return makeKey(text);
}

ProfileKey lowestKey() { return filledKey('\x00'); }
ProfileKey highestKey() { return filledKey('\xFF'); }
ProfileKey deletedKey() { return filledKey('\xFF'); }
