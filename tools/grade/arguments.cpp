#include "tools/grade/arguments.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "tools/cli/typed_values.h"

namespace {

GradeCommandLine refused(std::string refusal) { return {GradeCommandLine::Kind::Refused, {}, std::move(refusal)}; }

std::string refusedValue(std::string_view option, std::string_view value) {
  return std::string(option) + ": the value " + quotedText(value) + " is refused";
}

// Metres as digits with an optional decimal point: no sign, no exponent, no
// "inf"; a parameter K must be above 0, a raise limit may be 0.
std::optional<double> metres(std::string_view text, bool zeroAllowed) {
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  auto digits = [](std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; };
  if (whole.empty() || !digits(whole) || !digits(decimals) || (point != std::string_view::npos && decimals.empty()))
    return std::nullopt;
  double value = 0;
  if (std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{}) return std::nullopt;
  if (!std::isfinite(value) || value < 0 || (value == 0 && !zeroAllowed)) return std::nullopt;
  return value;
}

}  // namespace

GradeCommandLine parseGradeArguments(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return {GradeCommandLine::Kind::Help, {}, {}};
  const GradeCommandLine usage;
  GradeArguments out;
  bool kmGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--km-lengths" && hasValue && !kmGiven) {
      if (const auto item = refusedKmLengthItem(args[++i], out.kmLengths)) return refused(refusedValue(a, *item));
      kmGiven = true;
    } else if ((a == "--kc" || a == "--ks" || a == "--max-raise") && hasValue) {
      std::optional<double>& value = a == "--kc" ? out.crestK : a == "--ks" ? out.sagK : out.maxRaise;
      if (value) return usage;
      if (!(value = metres(args[++i], a == "--max-raise"))) return refused(refusedValue(a, args[i]));
    } else if ((a == "--into" || a == "--csv") && hasValue) {
      std::string& path = a == "--into" ? out.into : out.csv;
      if (!path.empty() || args[i + 1].empty()) return usage;
      path = args[++i];
    } else if (!a.starts_with("--") && out.directory.empty() && !a.empty()) {
      out.directory = a;
    } else {
      return usage;
    }
  }
  if (out.directory.empty() || out.into.empty()) return usage;
  if (out.crestK.has_value() != out.sagK.has_value()) return refused("--kc and --ks are a design standard: give both");
  return {GradeCommandLine::Kind::Run, std::move(out), {}};
}
