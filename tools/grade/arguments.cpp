/*
 * Turns the words of the command line into a GradeArguments or ends the run. One pass takes the
 * options with their values and leaves other words to takeDirectory; rules that span several
 * options are tested only after the last word.
 */
#include "tools/grade/arguments.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "tools/cli/shared_options.h"
#include "tools/cli/tool_frame.h"

namespace {

// Metres as digits with an optional decimal point: no sign, no exponent, no
// "inf"; a parameter K must be above 0, a raise limit may be 0.
double metresOption(std::string_view option, std::string_view text, bool zeroAllowed) {
  // Split at the first point, so a second one lands in the decimals and fails the digit test. 0.5
  // and 12 pass, .5 and 12. do not.
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view decimals = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
  auto digits = [](std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; };
  double value = 0;
  const bool shaped =
      !whole.empty() && digits(whole) && digits(decimals) && (point == std::string_view::npos || !decimals.empty());
  // The shape is tested first because from_chars alone would accept a minus or an exponent and
  // stop quietly at a stray letter. A number too large for a double is refused as well.
  if (!shaped || std::from_chars(text.data(), text.data() + text.size(), value).ec != std::errc{} ||
      !std::isfinite(value) || (value == 0 && !zeroAllowed))
    refuse(refusedValueLine(option, text));
  return value;
}

}  // namespace

GradeArguments parseGradeArguments(const std::vector<std::string>& args) {
  GradeArguments out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--km-lengths" && hasValue && !out.kmLengths) {
      out.kmLengths = kmLengthsOption(a, args[++i]);
    } else if ((a == "--kc" || a == "--ks" || a == "--max-raise") && hasValue) {
      // A reference to the chosen field, so the test for a repeat and the assignment serve all
      // three options.
      std::optional<double>& value = a == "--kc" ? out.crestK : a == "--ks" ? out.sagK : out.maxRaise;
      if (value) refuseUsage();
      value = metresOption(a, args[++i], a == "--max-raise");
    } else if ((a == "--into" || a == "--csv") && hasValue) {
      std::string& path = a == "--into" ? out.into : out.csv;
      // An empty path is refused because empty means not given.
      if (!path.empty() || args[i + 1].empty()) refuseUsage();
      path = args[++i];
    } else if (!takeDirectory(a, out.directory)) {
      refuseUsage();
    }
  }
  if (out.directory.empty() || out.into.empty()) refuseUsage();
  // Compares presence, not values: both or neither pass.
  if (out.crestK.has_value() != out.sagK.has_value()) refuse("--kc and --ks are a design standard: give both");
  return out;
}
