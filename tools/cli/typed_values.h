#pragma once
// What the command-line tools share: values typed by the keyboard's field
// rules, and messages that never put a raw control byte on the terminal.

#include <map>
#include <optional>
#include <string>
#include <string_view>

// A value as the field editor would take it: digits integer places (negative
// for a signed field) and decimals places; nothing when the field refuses it.
std::optional<float> typedValue(std::string_view typed, int digits, int decimals);

// "12=1002.50,13=998.00": each kilometre a (3, 0) field, each length a (4, 2)
// one, no kilometre twice; false when the list is malformed.
bool parseKmLengths(std::string_view list, std::map<int, double>& lengths);
// The same, telling which item of the list is refused ("13=abc", or the
// second item of a kilometre); nothing when the list is accepted.
std::optional<std::string_view> refusedKmLengthItem(std::string_view list, std::map<int, double>& lengths);

// The text with every byte outside printable ASCII written as \xNN, for a
// name or a path quoted in a message.
std::string printable(std::string_view text);
// "text", printable.
std::string quotedText(std::string_view text);
