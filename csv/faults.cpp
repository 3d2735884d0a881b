/*
 * Builds fault lines of the form file:line: reason, escaping file names, column names and quoted
 * cells to printable ASCII; the reason is added as given.
 */
#include "csv/faults.h"

std::string escapedText(std::string_view bytes) {
  static constexpr char hex[] = "0123456789abcdef";
  std::string out;
  for (char c : bytes) {
    // Unsigned, since a negative char would index outside the hex digits; byte E9 becomes \xe9.
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x20 && byte < 0x7F && c != '\\') {
      out += c;
    } else if (c == '\\') {
      out += "\\\\";
    } else {
      out += "\\x";
      out += hex[byte >> 4];
      out += hex[byte & 0x0F];
    }
  }
  return out;
}

std::string quotedCell(std::string_view cell) { return "\"" + escapedText(cell) + "\""; }

void FaultList::add(int line, std::string_view column, std::string_view reason) {
  add(line, escapedText(column) + ": " + std::string(reason));
}

void FaultList::add(int line, std::string_view reason) {
  // A full list drops further faults silently.
  if (full()) return;
  lines.push_back(escapedText(file) + ":" + std::to_string(line) + ": " + std::string(reason));
}
