/*
 * Prints a double in its shortest scientific form, parses that text into digits and an exponent,
 * and rounds by working on the digit characters. decimalDigits produces the value that fixedDigits
 * and significantDigits take, and both of these use incrementDigits to round up. The sign stays in
 * DecimalDigits and plays no part in rounding; FixedDigits carries none, so a caller must take it
 * from the source value.
 */
#include "store/decimal_digits.h"

#include <cfloat>
#include <charconv>
#include <cmath>

namespace {

// Adds one to the last digit, carrying; true when the carry runs out of the front.
bool incrementDigits(std::string& digits) {
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return false;
    }
    *it = '0';
  }
  return true;
}

DecimalDigits parseScientific(const char* first, const char* last) {
  DecimalDigits d;
  const char* p = first;
  if (p < last && *p == '-') {
    d.negative = true;
    ++p;
  }
  for (; p < last && *p != 'e'; ++p)
    if (*p != '.') d.digits += *p;
  // from_chars accepts a minus sign but no plus, so "e+02" is read from the 0 and "e-02" from the
  // minus.
  if (p < last) std::from_chars(*(p + 1) == '+' ? p + 2 : p + 1, last, d.exponent);
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  if (d.digits.empty()) d.exponent = 0;
  return d;
}

}  // namespace

DecimalDigits decimalDigits(double value) {
  char buffer[64];
  std::to_chars_result r{};
  // Tested before the cast below, because converting a double beyond the range of float is
  // undefined.
  const bool fitsSingle = std::fabs(value) <= FLT_MAX;
  if (fitsSingle && static_cast<double>(static_cast<float>(value)) == value) {
    r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value), std::chars_format::scientific);
  } else {
    r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  }
  return parseScientific(buffer, r.ptr);
}

FixedDigits fixedDigits(const DecimalDigits& d, int decimals) {
  const int n = static_cast<int>(d.digits.size());
  const auto digitAtPlace = [&](int place) {
    // digits[i] stands at place exponent - i: in 12.5 the exponent is 1, so place -1 gives i = 2,
    // the 5.
    const int i = d.exponent - place;
    return i >= 0 && i < n ? d.digits[static_cast<std::size_t>(i)] : '0';
  };
  const int high = d.exponent > 0 ? d.exponent : 0;
  std::string all;
  for (int place = high; place >= -decimals; --place) all += digitAtPlace(place);
  // 9.996 to two decimals collects "999"; the next digit, 6, carries it to "000", and the added 1
  // makes "1000", split below into 10 and 00.
  if (n > 0 && digitAtPlace(-decimals - 1) >= '5' && incrementDigits(all)) all.insert(all.begin(), '1');

  FixedDigits out;
  const std::size_t integerLength = all.size() - static_cast<std::size_t>(decimals);
  out.integer = all.substr(0, integerLength);
  out.fraction = all.substr(integerLength);
  const auto firstNonZero = out.integer.find_first_not_of('0');
  out.integer.erase(0, firstNonZero == std::string::npos ? out.integer.size() : firstNonZero);
  return out;
}

DecimalDigits significantDigits(const DecimalDigits& d, int count) {
  DecimalDigits out = d;
  if (d.digits.empty()) return out;
  out.digits.resize(static_cast<std::size_t>(count), '0');
  if (d.digits.size() > static_cast<std::size_t>(count) && d.digits[static_cast<std::size_t>(count)] >= '5' &&
      incrementDigits(out.digits)) {
    // A carry out of the front leaves only zeros, so dropping the last loses nothing: 9.996 to
    // three digits becomes 100 with exponent 1.
    out.digits.insert(out.digits.begin(), '1');
    out.digits.pop_back();
    ++out.exponent;
  }
  return out;
}
