// The pure half of the field editor: what a typed line becomes, and its value.
#include <cfloat>
#include <charconv>
#include <cmath>
#include <limits>

#include "store/field_rules.h"

namespace {

struct Layout {
  int integerWidth;  // digits, plus the sign's place when a sign is allowed
  int decimals;
  bool signAllowed;
};

Layout layoutOf(FieldShape field) {
  const bool signed_ = field.digits < 0;
  const int magnitude = signed_ ? -field.digits : field.digits;
  return {magnitude + (signed_ ? 1 : 0), field.decimals < 0 ? -field.decimals : field.decimals, signed_};
}

std::string_view trimBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The characters of the line as the field takes them, or nothing when one is refused.
std::optional<Text> acceptedCharacters(std::string_view line, const Layout& shape) {
  Text t;
  bool pointSeen = false;
  for (char c : line) {
    if (c == ',' && shape.decimals > 0) c = '.';
    const bool digit = c >= '0' && c <= '9';
    const bool point = c == '.' && shape.decimals > 0 && !pointSeen;
    const bool sign = c == '-' && shape.signAllowed && t.empty();
    if (!digit && !point && !sign) return std::nullopt;
    pointSeen = pointSeen || c == '.';
    t += c;
  }
  return t;
}

}  // namespace

int fieldWidth(FieldShape field) {
  const Layout shape = layoutOf(field);
  return shape.decimals == 0 ? shape.integerWidth : shape.integerWidth + 1 + shape.decimals;
}

std::optional<Text> shapeFieldText(std::string_view typed, FieldShape field) {
  const Layout shape = layoutOf(field);
  const std::string_view line = trimBlanks(typed);
  if (line.empty()) return Text(static_cast<std::size_t>(fieldWidth(field)), '\0');

  std::optional<Text> accepted = acceptedCharacters(line, shape);
  if (!accepted) return std::nullopt;
  Text t = *accepted;
  if (t.starts_with("-.")) t.insert(1, "0");
  if (t.find('.') == Text::npos) t += '.';
  if (t.front() == '.') t.insert(0, "0");

  const std::size_t point = t.find('.');
  if (static_cast<int>(point) > shape.integerWidth) return std::nullopt;
  Text integer = t.substr(0, point);
  if (integer == "-") integer = "0";
  integer.insert(0, static_cast<std::size_t>(shape.integerWidth) - integer.size(), ' ');
  if (shape.decimals == 0) return integer;

  // Extra decimals are cut, not rounded.
  Text fraction = t.substr(point + 1, static_cast<std::size_t>(shape.decimals));
  fraction.resize(static_cast<std::size_t>(shape.decimals), '0');
  return integer + "." + fraction;
}

float fieldValue(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0.0f;
  const bool negative = text[i] == '-';
  if (negative) ++i;
  const auto digitsFrom = [&](std::size_t from) {
    std::size_t end = from;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    return text.substr(from, end - from);
  };
  const std::string_view integer = digitsFrom(i);
  std::string_view fraction;
  if (i + integer.size() < text.size() && text[i + integer.size()] == '.')
    fraction = digitsFrom(i + integer.size() + 1);
  if (integer.empty() && fraction.empty()) return 0.0f;

  const std::string decimal =
      std::string(integer.empty() ? "0" : integer) + "." + std::string(fraction.empty() ? "0" : fraction);
  double value = 0.0;
  const auto r = std::from_chars(decimal.data(), decimal.data() + decimal.size(), value, std::chars_format::fixed);
  // Only a batch caller can pass hundreds of digits: too large becomes an
  // infinity as IEEE rounding would make it, too small becomes 0.
  if (r.ec == std::errc::result_out_of_range)
    value = integer.find_first_not_of('0') != std::string_view::npos ? std::numeric_limits<double>::infinity() : 0.0;
  // Past the largest single by half its last place the nearest single is
  // the infinity; the conversion itself is only defined inside the range.
  const double halfLastPlace = std::ldexp(1.0, 103);
  float single = std::numeric_limits<float>::infinity();
  if (value < static_cast<double>(FLT_MAX) + halfLastPlace)
    single = value > static_cast<double>(FLT_MAX) ? FLT_MAX : static_cast<float>(value);
  return negative ? -single : single;
}
