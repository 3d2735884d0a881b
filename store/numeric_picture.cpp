#include "store/numeric_picture.h"

#include <cmath>
#include <string>

#include "store/decimal_digits.h"

namespace {

struct PictureShape {
  bool sign = false;  // a leading "+": the sign is always written
  int integers = 0;
  int decimals = 0;
  std::string_view tail;
};

PictureShape parsePicture(std::string_view picture) {
  PictureShape p;
  std::size_t i = 0;
  if (i < picture.size() && picture[i] == '+') {
    p.sign = true;
    ++i;
  }
  for (; i < picture.size() && picture[i] == '#'; ++i) ++p.integers;
  if (i + 1 < picture.size() && picture[i] == '.' && picture[i + 1] == '#') {
    for (++i; i < picture.size() && picture[i] == '#'; ++i) ++p.decimals;
  }
  p.tail = picture.substr(i);
  return p;
}

// "_" makes the next character literal and is not written itself.
Text literalTail(std::string_view tail) {
  Text out;
  for (std::size_t i = 0; i < tail.size(); ++i) {
    if (tail[i] == '_') {
      if (++i == tail.size()) break;
    }
    out += tail[i];
  }
  return out;
}

Text exponentText(int exponent) {
  Text out = exponent < 0 ? "E-" : "E+";
  const std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
  if (digits.size() < 2) out += '0';
  return out + digits;
}

// The form after "%" when a number needs more than 4 positions beyond its
// field: seven significant digits, as many as a single holds, in the E form
// the PC's own number printing used (1.234568E+08), so the text stays short
// whatever the magnitude.
Text scientific(const DecimalDigits& d) {
  const DecimalDigits s = significantDigits(d, 7);
  return s.digits.substr(0, 1) + "." + s.digits.substr(1) + exponentText(s.exponent);
}

}  // namespace

Text formatPicture(double value, std::string_view picture) {
  const PictureShape p = parsePicture(picture);
  const int room = (p.sign ? 1 : 0) + p.integers;
  const Text tail = literalTail(p.tail);

  // A NaN or an infinity from a foreign file shows as an overflow, in words.
  if (std::isnan(value)) return "%NaN" + tail;
  if (std::isinf(value)) return Text(value < 0 ? "%-Inf" : p.sign ? "%+Inf" : "%Inf") + tail;

  const DecimalDigits d = decimalDigits(value);
  const FixedDigits f = fixedDigits(d, p.decimals);
  const Text sign = value < 0 ? "-" : p.sign ? "+" : "";
  Text integer = f.integer;
  const int signedZeroNeed = static_cast<int>(sign.size()) + 1;
  if (integer.empty() && signedZeroNeed <= room) integer = "0";
  const int need = static_cast<int>(sign.size() + integer.size());
  const Text fraction = p.decimals > 0 ? "." + f.fraction : "";

  if (need <= room) return Text(static_cast<std::size_t>(room - need), ' ') + sign + integer + fraction + tail;
  if (need - room > 4) return "%" + sign + scientific(d) + tail;
  return "%" + sign + integer + fraction + tail;
}

// Beyond seven digit places a fixed form would show digits a single does not
// hold; such numbers take the E form, still with seven significant digits.
Text formatPlain(double value) {
  if (std::isnan(value)) return " NaN ";
  if (std::isinf(value)) return value < 0 ? "-Inf " : " Inf ";
  const DecimalDigits d = significantDigits(decimalDigits(value), 7);
  Text digits = d.digits;
  while (!digits.empty() && digits.back() == '0') digits.pop_back();

  Text number;
  if (digits.empty()) {
    number = "0";
  } else if (d.exponent > 6 || d.exponent < -7) {
    number = digits.substr(0, 1) + (digits.size() > 1 ? "." + digits.substr(1) : "") + exponentText(d.exponent);
  } else if (d.exponent >= 0) {
    const auto integerLength = static_cast<std::size_t>(d.exponent + 1);
    if (digits.size() <= integerLength) {
      number = digits + std::string(integerLength - digits.size(), '0');
    } else {
      number = digits.substr(0, integerLength) + "." + digits.substr(integerLength);
    }
  } else {
    number = "." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + digits;
  }
  return (value < 0 ? "-" : " ") + number + " ";
}
