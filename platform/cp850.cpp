/*
 * Converts text between CP850 and UTF-8 at run time, one character at a time, through the header's
 * table.
 */
#include "platform/cp850.h"

namespace cp850 {

std::string encodeUtf8(char32_t c) {
  std::string out;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    // U+2502 becomes E2 94 82: the top 4 bits, then two groups of 6.
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

std::string toUtf8(std::string_view cp850Text) {
  std::string out;
  for (char ch : cp850Text) {
    // Where char is signed, bytes above 127 would otherwise compare below 0x20.
    const auto b = static_cast<std::uint8_t>(ch);
    // Control bytes stay themselves so that newlines in messages survive.
    out += (b < 0x20 && b != 0) ? std::string(1, ch) : encodeUtf8(b == 0 ? U' ' : toUnicode(b));
  }
  return out;
}

Text fromUtf8(std::string_view utf8) {
  Text out;
  for (std::size_t i = 0; i < utf8.size();) {
    // decodeUtf8 advances i; a malformed sequence yields U+FFFD, which has no table entry and
    // becomes '?'.
    auto b = fromUnicode(decodeUtf8(utf8, i));
    out += b ? static_cast<char>(*b) : '?';
  }
  return out;
}

}  // namespace cp850
