/*
 * Reads the batch command line from left to right into one BatchArguments, or returns nothing at
 * the first word that does not fit. Options and the directory may come in any order, each at most
 * once, and whether the required ones were given is checked after the last word.
 */
#include "batch/arguments.h"

#include <string_view>

#include "cli/typed_values.h"

namespace {

// "12+980" or " 12+ 980.00": kilometre a (3, 0) field, metres a (4, 2) field.
std::optional<ProfileKey> typedKey(std::string_view typed) {
  const std::size_t plus = typed.find('+');
  if (plus == std::string_view::npos) return std::nullopt;
  const auto km = typedValue(typed.substr(0, plus), 3, 0);
  const auto metres = typedValue(typed.substr(plus + 1), 4, 2);
  if (!km || !metres) return std::nullopt;
  return keyOf(static_cast<int>(*km), *metres);
}

// The slope is typed in percent and kept as a ratio: "0.4" becomes 0.004.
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
    // A repeated option, or one without its value, fails its branch's condition and falls through
    // to the final refusal.
    if (a == "--km-lengths" && hasValue && !kmGiven) {
      if (!parseKmLengths(args[++i], out.kmLengths)) return std::nullopt;
      kmGiven = true;
    } else if (a == "--entry-slope" && hasValue && !out.entrySlope) {
      // The test is on the optional, not on the number in it, so a slope of 0 is accepted.
      if (!(out.entrySlope = slopeRatio(args[++i]))) return std::nullopt;
    } else if (a == "--exit-slope" && hasValue && !out.exitSlope) {
      if (!(out.exitSlope = slopeRatio(args[++i]))) return std::nullopt;
    } else if (a == "--partial" && i + 2 < args.size() && !out.partialFrom) {
      // Two separate statements keep the order of the two increments fixed: the first word is the
      // start, the second the end.
      out.partialFrom = typedKey(args[++i]);
      out.partialTo = typedKey(args[++i]);
      if (!out.partialFrom || !out.partialTo) return std::nullopt;
    } else if (!a.starts_with("--") && out.directory.empty() && !a.empty()) {
      out.directory = a;
    } else {
      return std::nullopt;
    }
  }
  // Kilometre lengths and the partial stretch may be left out; the directory and both slopes may
  // not.
  if (out.directory.empty() || !out.entrySlope || !out.exitSlope) return std::nullopt;
  return out;
}
