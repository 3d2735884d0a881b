/*
 * Converts typed text to a number by the field rules, and makes text fit to print in a message.
 * The printing functions share one escaping loop and differ in which bytes they keep and in
 * whether a long text is cut.
 */
#include "tools/cli/typed_values.h"

#include "store/field_rules.h"

std::optional<float> typedValue(std::string_view typed, FieldShape field) {
  const std::optional<Text> shaped = shapeFieldText(typed, field);
  if (!shaped) return std::nullopt;
  return fieldValue(*shaped);
}

std::string quotedText(std::string_view text) { return "\"" + printable(text) + "\""; }

namespace {
// Enough to recognise a cell by.
constexpr std::size_t kQuotedStart = 40;

std::string lengthNote(std::string_view text) {
  // The size is that of the whole text: 50 bytes show 40 and "... (50 bytes)", while exactly 40
  // get no note.
  return text.size() > kQuotedStart ? "... (" + std::to_string(text.size()) + " bytes)" : "";
}
}  // namespace

std::string quotedStart(std::string_view text) {
  return quotedText(text.substr(0, kQuotedStart)) + lengthNote(text);
}

std::string printableStart(std::string_view text) { return printable(text.substr(0, kQuotedStart)) + lengthNote(text); }

namespace {

// Every byte that keep refuses written \xNN.
template <class Keep>
std::string escaped(std::string_view text, Keep keep) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (char c : text) {
    // Where char is signed, a byte from 0x80 up would be negative and give a wrong index into hex.
    const auto byte = static_cast<unsigned char>(c);
    if (keep(byte)) {
      out += c;
    } else {
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 0x0f];
    }
  }
  return out;
}

}  // namespace

std::string printable(std::string_view text) {
  // The backslash is escaped too, as \x5c, so that a typed "\x1b" cannot be mistaken for an
  // escaped byte.
  return escaped(text, [](unsigned char byte) { return byte >= 0x20 && byte < 0x7f && byte != '\\'; });
}

std::string withoutControls(std::string_view text) {
  return escaped(text, [](unsigned char byte) { return byte >= 0x20 && byte != 0x7f; });
}
