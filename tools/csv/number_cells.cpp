#include "tools/csv/number_cells.h"

#include <charconv>
#include <cmath>

#include "tools/cli/typed_values.h"
#include "tools/csv/faults.h"
#include "store/decimal_digits.h"
#include "store/field_rules.h"

namespace {

template <class Number>
std::string numberCell(Number value, bool decimalComma) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Inf" : "Inf";
  // The largest single in fixed notation takes 39 digits; the smallest 45 decimals.
  char buffer[400];
  const auto r = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
  std::string text(buffer, r.ptr);
  if (decimalComma)
    for (char& c : text)
      if (c == '.') c = ',';
  return text;
}

bool allDigits(std::string_view s) {
  for (char c : s)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

std::string singleCell(float value, bool decimalComma) { return numberCell(value, decimalComma); }
std::string doubleCell(double value, bool decimalComma) { return numberCell(value, decimalComma); }

std::string centimetreCell(double metres, bool decimalComma) {
  if (!std::isfinite(metres)) return numberCell(metres, decimalComma);
  // Hundredths as a whole number, then written back: the shortest form of the centimetres.
  return numberCell(std::round(metres * 100.0) / 100.0, decimalComma);
}

std::optional<DecimalCell> decimalCell(std::string_view cell, bool decimalComma) {
  DecimalCell d;
  if (!cell.empty() && (cell.front() == '-' || cell.front() == '+')) {
    d.sign = cell.front();
    cell.remove_prefix(1);
  }
  std::size_t point = cell.find('.');
  if (decimalComma && point == std::string_view::npos) point = cell.find(',');
  d.integer = std::string(cell.substr(0, point));
  if (point != std::string_view::npos) d.fraction = std::string(cell.substr(point + 1));
  if (!allDigits(d.integer) || !allDigits(d.fraction) || d.integer.size() + d.fraction.size() == 0)
    return std::nullopt;
  return d;
}

double decimalValue(const DecimalCell& d) {
  const std::string text = (d.integer.empty() ? "0" : d.integer) + "." + (d.fraction.empty() ? "0" : d.fraction);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  return d.sign == '-' ? -value : value;
}

FieldCell fieldCell(std::string_view cell, const FieldRule& rule, bool decimalComma) {
  // The cell is quoted only in a fault: a large file's cells are mostly taken.
  const auto refused = [&](std::string_view why) { return FieldCell{0, quotedStart(cell) + std::string(why)}; };
  std::optional<DecimalCell> d = decimalCell(cell, decimalComma);
  if (!d) return refused(" is not a number");
  const bool signAllowed = rule.shape.digits < 0;
  if (d->sign == '+') return refused(": the plus sign is not taken");
  if (d->sign == '-' && !signAllowed) return refused(" may not be negative");
  // The sign takes the place a signed field keeps for it.
  const int magnitude = signAllowed ? -rule.shape.digits : rule.shape.digits;
  const int integerRoom = magnitude + (signAllowed && d->sign != '-' ? 1 : 0);
  if (static_cast<int>(d->integer.size()) > integerRoom)
    return refused(" has more than " + plural(integerRoom, "integer digit"));
  const int decimals = rule.shape.decimals < 0 ? -rule.shape.decimals : rule.shape.decimals;
  if (!rule.anyDecimals) {
    // Zeros past the field's decimals change nothing; any other digit would be lost.
    while (static_cast<int>(d->fraction.size()) > decimals && d->fraction.back() == '0') d->fraction.pop_back();
    if (static_cast<int>(d->fraction.size()) > decimals)
      return refused(decimals == 0 ? " is not a whole number" : " has more than " + plural(decimals, "decimal"));
  }
  // The digits fit the field: its value is the decimal's nearest single, as
  // the field editor's, and as PLATFORM.DAT's computed numbers keep it.
  return {static_cast<float>(decimalValue(*d)), {}};
}

std::optional<float> roundedFieldValue(double value, FieldShape field) {
  if (!std::isfinite(value)) return std::nullopt;
  const int places = field.decimals < 0 ? -field.decimals : field.decimals;
  const DecimalDigits d = decimalDigits(value);
  const FixedDigits fixed = fixedDigits(d, places);
  const bool zero = fixed.integer.empty() && fixed.fraction.find_first_not_of('0') == std::string::npos;
  std::string typed = std::string(d.negative && !zero ? "-" : "") + (fixed.integer.empty() ? "0" : fixed.integer);
  if (places > 0) typed += "." + fixed.fraction;
  return typedValue(typed, field);
}
