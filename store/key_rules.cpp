// The profile-key rules shared by the key editor, the CSV cells and the tools.
#include <algorithm>

#include "store/field_rules.h"

Text withoutLeading(std::string_view text, std::string_view characters) {
  const auto first = text.find_first_not_of(characters);
  return Text(first == std::string_view::npos ? std::string_view{} : text.substr(first));
}

Text kilometrePart(const Text& km) {
  // A zero would lose all its digits to the stripping below, so it is written out.
  if (fieldValue(km) == 0.0f) return "  0";
  Text digits = withoutLeading(km, " 0");
  // "12" becomes " 12"; more than three digits are kept whole, since min holds the padding at 0
  // instead of letting it wrap.
  return Text(3 - std::min<std::size_t>(3, digits.size()), ' ') + digits;
}

Text metresPart(const Text& dist) {
  if (fieldValue(dist) == 0.0f) return " 000.00";
  // Counts on four places before the point: "   5.50" gives "5", then "005", " 005" and finally "
  // 005.50".
  Text m = withoutLeading(std::string_view(dist).substr(0, 4), " 0");
  if (m.size() < 3) m.insert(0, 3 - m.size(), '0');
  if (m.size() < 4) m.insert(0, " ");
  return m + "." + dist.substr(dist.size() - 2);
}

bool keyInRange(const ProfileKey& key, KeyRange range, const StretchBounds& bounds) {
  switch (range) {
    case KeyRange::Within: return key >= bounds.low && key <= bounds.high;
    case KeyRange::StrictlyBetween: return key > bounds.low && key < bounds.high;
    case KeyRange::Any: return true;
  }
  return true;
}

std::optional<ProfileKey> typedProfileKey(std::string_view typed) {
  const std::size_t plus = typed.find('+');
  if (plus == std::string_view::npos) return std::nullopt;
  const std::optional<Text> km = shapeFieldText(typed.substr(0, plus), shapes::Kilometre);
  const std::optional<Text> dist = shapeFieldText(typed.substr(plus + 1), shapes::Metres);
  if (!km || !dist) return std::nullopt;
  // Both parts are brought to fixed width first: kilometre "12" and metres "   5.50" make " 12+
  // 005.50".
  return makeKey(kilometrePart(*km) + "+" + metresPart(*dist));
}

