#include "tools/batch/arguments.h"

#include <string_view>

#include "tools/batch/message_text.h"
#include "calc/longitudinal_preparation.h"
#include "tools/cli/typed_values.h"
#include "store/field_rules.h"

namespace {

std::string refusedValue(std::string_view option, std::string_view value) {
  return std::string(option) + ": the value " + quotedText(value) + " is refused";
}

std::optional<float> slopeRatio(std::string_view typed) {
  const auto percent = typedValue(typed, -2, 2);
  if (!percent) return std::nullopt;
  return slopeFromPercent(*percent);
}

BatchCommandLine refused(std::string refusal) { return {BatchCommandLine::Kind::Refused, {}, std::move(refusal)}; }

}  // namespace

BatchCommandLine parseBatchArguments(const std::vector<std::string>& args) {
  for (const std::string& a : args)
    if (a == "--help" || a == "-h") return {BatchCommandLine::Kind::Help, {}, {}};
  const BatchCommandLine usage;
  BatchArguments out;
  bool kmGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--km-lengths" && hasValue && !kmGiven) {
      if (const auto item = refusedKmLengthItem(args[++i], out.kmLengths))
        return refused(refusedValue(a, *item));
      kmGiven = true;
    } else if ((a == "--entry-slope" || a == "--exit-slope") && hasValue) {
      std::optional<float>& slope = a == "--entry-slope" ? out.entrySlope : out.exitSlope;
      if (slope) return usage;
      if (!(slope = slopeRatio(args[++i]))) return refused(refusedValue(a, args[i]));
    } else if (a == "--partial" && i + 2 < args.size() && !out.partialFrom) {
      for (std::optional<ProfileKey>* key : {&out.partialFrom, &out.partialTo})
        if (!(*key = typedProfileKey(args[++i]))) return refused(refusedValue(a, args[i]));
    } else if (!a.starts_with("--") && out.directory.empty() && !a.empty()) {
      out.directory = a;
    } else {
      return usage;
    }
  }
  if (out.directory.empty() || !out.entrySlope || !out.exitSlope) return usage;
  return {BatchCommandLine::Kind::Run, std::move(out), {}};
}
