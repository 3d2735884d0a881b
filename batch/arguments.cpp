#include "batch/arguments.h"

#include <string_view>

#include "screen/field_editor.h"

namespace {

// A value typed as at the keyboard: shaped by the field rules, then read.
std::optional<float> typedValue(std::string_view typed, int digits, int decimals) {
  const std::optional<Text> shaped = shapeFieldText(typed, digits, decimals);
  if (!shaped) return std::nullopt;
  return fieldValue(*shaped);
}

// "12+980" or " 12+ 980.00": kilometre a (3, 0) field, metres a (4, 2) field.
std::optional<ProfileKey> typedKey(std::string_view typed) {
  const std::size_t plus = typed.find('+');
  if (plus == std::string_view::npos) return std::nullopt;
  const auto km = typedValue(typed.substr(0, plus), 3, 0);
  const auto metres = typedValue(typed.substr(plus + 1), 4, 2);
  if (!km || !metres) return std::nullopt;
  return keyOf(static_cast<int>(*km), *metres);
}

bool parseKmLengths(std::string_view list, std::map<int, double>& lengths) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos || equals == 0) return false;
    const auto km = typedValue(item.substr(0, equals), 3, 0);
    const auto length = typedValue(item.substr(equals + 1), 4, 2);
    if (!km || !length) return false;
    // The single the field gives, held as a double.
    if (!lengths.emplace(static_cast<int>(*km), static_cast<double>(*length)).second) return false;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return true;
}

std::optional<float> slopeRatio(std::string_view typed) {
  const auto percent = typedValue(typed, -2, 2);
  if (!percent) return std::nullopt;
  return static_cast<float>(static_cast<double>(*percent) / 100.0);
}

}  // namespace

std::optional<BatchArguments> parseBatchArguments(const std::vector<std::string>& args) {
  BatchArguments out;
  bool kmGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--km-lengths" && hasValue && !kmGiven) {
      if (!parseKmLengths(args[++i], out.kmLengths)) return std::nullopt;
      kmGiven = true;
    } else if (a == "--entry-slope" && hasValue && !out.entrySlope) {
      if (!(out.entrySlope = slopeRatio(args[++i]))) return std::nullopt;
    } else if (a == "--exit-slope" && hasValue && !out.exitSlope) {
      if (!(out.exitSlope = slopeRatio(args[++i]))) return std::nullopt;
    } else if (a == "--partial" && i + 2 < args.size() && !out.partialFrom) {
      out.partialFrom = typedKey(args[++i]);
      out.partialTo = typedKey(args[++i]);
      if (!out.partialFrom || !out.partialTo) return std::nullopt;
    } else if (!a.starts_with("--") && out.directory.empty() && !a.empty()) {
      out.directory = a;
    } else {
      return std::nullopt;
    }
  }
  if (out.directory.empty() || !out.entrySlope || !out.exitSlope) return std::nullopt;
  return out;
}
