#include "tools/cli/typed_values.h"

#include "store/field_rules.h"

std::optional<float> typedValue(std::string_view typed, int digits, int decimals) {
  const std::optional<Text> shaped = shapeFieldText(typed, digits, decimals);
  if (!shaped) return std::nullopt;
  return fieldValue(*shaped);
}

std::optional<std::string_view> refusedKmLengthItem(std::string_view list, std::map<int, double>& lengths) {
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    const std::size_t equals = item.find('=');
    if (equals == std::string_view::npos || equals == 0) return item;
    const auto km = typedValue(item.substr(0, equals), 3, 0);
    const auto length = typedValue(item.substr(equals + 1), 4, 2);
    if (!km || !length) return item;
    // The single the field gives, held as a double.
    if (!lengths.emplace(static_cast<int>(*km), static_cast<double>(*length)).second) return item;
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return std::nullopt;
}

bool parseKmLengths(std::string_view list, std::map<int, double>& lengths) {
  return !refusedKmLengthItem(list, lengths);
}

std::string quotedText(std::string_view text) { return "\"" + printable(text) + "\""; }

std::string printable(std::string_view text) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7f && byte != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 0x0f];
    }
  }
  return out;
}
