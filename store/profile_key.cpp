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

bool digit(char c) { return c >= '0' && c <= '9'; }

// The value of digits b[from..to), or -1 when one of them is not a digit.
int digitsValue(const char* b, int from, int to) {
  int value = 0;
  for (int i = from; i < to; ++i) {
    if (!digit(b[i])) return -1;
    value = value * 10 + (b[i] - '0');
  }
  return value;
}

// The kilometre of "%3d" for 0-999: blanks, then digits without a leading zero.
int editorKilometre(const char* b) {
  int first = 0;
  while (first < 2 && b[first] == ' ') ++first;
  if (first < 2 && b[first] == '0') return -1;
  return digitsValue(b, first, 3);
}

// The cents of " ddd.dd" (under 1000 m, zero-padded) or "dddd.dd" (no leading zero).
std::int64_t editorCents(const char* b) {
  if (b[4] != ' ' && (b[4] == '0' || !digit(b[4]))) return -1;
  const int whole = digitsValue(b, b[4] == ' ' ? 5 : 4, 8);
  const int cents = digitsValue(b, 9, 11);
  if (whole < 0 || b[8] != '.' || cents < 0) return -1;
  return std::int64_t{whole} * 100 + cents;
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
    k.metres_ = static_cast<double>(cents) / 100.0;  // as numericValue reads the same text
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
