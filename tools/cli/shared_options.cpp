/*
 * Reads the options the tools have in common, putting each typed text through the field rules of
 * typedValue or typedProfileKey. The readers of values return only when the text is accepted;
 * otherwise they end the run through refuse with one line naming the option and the text. The
 * range check and the folder taker hand their answer back to the caller instead.
 */
#include "tools/cli/shared_options.h"

#include "calc/longitudinal_preparation.h"
#include "store/field_rules.h"
#include "tools/cli/tool_frame.h"
#include "tools/cli/typed_values.h"

namespace {

// The item refused, or nothing when the whole list is taken.
std::optional<std::string_view> refusedKmLengthItem(std::string_view list, std::map<int, double>& lengths) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos || equals == 0) return item;
    const auto km = typedValue(item.substr(0, equals), shapes::Kilometre);
    const auto length = typedValue(item.substr(equals + 1), shapes::KilometreLength);
    // emplace fails on a kilometre already in the map, so in "12=1000,12=998" the second item is
    // refused even though both are well formed.
    if (!km || !length) return item;
    // The single the field gives, held as a double.
    if (!lengths.emplace(static_cast<int>(*km), static_cast<double>(*length)).second) return item;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return std::nullopt;
}

// The digits typed before the decimal mark, the sign and blanks left out.
std::size_t integerDigitsTyped(std::string_view typed) {
  // For " -12.5" first is 2 and the mark is at 4, which gives 2 digits. A text of blanks and signs
  // alone gives 0.
  const std::size_t first = typed.find_first_not_of(" -");
  if (first == std::string_view::npos) return 0;
  const std::size_t mark = typed.find_first_of(".,", first);
  return (mark == std::string_view::npos ? typed.size() : mark) - first;
}

}  // namespace

std::string refusedValueLine(std::string_view option, std::string_view value) {
  return std::string(option) + ": the value " + quotedText(value) + " is refused";
}

std::map<int, double> kmLengthsOption(std::string_view option, std::string_view list) {
  std::map<int, double> lengths;
  if (const auto item = refusedKmLengthItem(list, lengths)) refuse(refusedValueLine(option, *item));
  return lengths;
}

float slopeOption(std::string_view option, std::string_view typed) {
  // The signed field keeps a place for the sign; the form takes two digits.
  const auto percent = integerDigitsTyped(typed) <= 2 ? typedValue(typed, shapes::AxisSlope) : std::nullopt;
  if (!percent) refuse(refusedValueLine(option, typed));
  return slopeFromPercent(*percent);
}

ProfileKey profileKeyOption(std::string_view option, std::string_view typed) {
  const std::optional<ProfileKey> key = typedProfileKey(typed);
  if (!key) refuse(refusedValueLine(option, typed));
  return *key;
}

std::optional<std::string> partialRangeRefusal(const ProfileKey& from, const ProfileKey& to,
                                               const IndexArray& profiles) {
  // findRecord gives 0 for a key that is not among the profiles. The initial key is looked up
  // first, so it is the one named when both are unknown.
  for (const ProfileKey* key : {&from, &to})
    if (findRecord(*key, profiles) == 0) return "--partial: " + quotedText(key->text()) + " is not a profile";
  // Equal keys pass: a range may be a single profile.
  if (to < from) return "--partial: the final profile is before the initial one";
  return std::nullopt;
}

bool takeDirectory(const std::string& word, std::string& directory) {
  // An empty directory means none was taken yet, which is why an empty word cannot be accepted as
  // one.
  if (word.empty() || word.starts_with("--") || !directory.empty()) return false;
  directory = word;
  return true;
}
