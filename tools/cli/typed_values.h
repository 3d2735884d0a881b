#pragma once
// What the command-line tools share: values typed by the keyboard's field
// rules, and messages that never put a raw control byte on the terminal.

#include <optional>
#include <string>
#include <string_view>

#include "store/profile_key.h"

#include "store/field_rules.h"

// A value as the field editor would take it in a field of that shape;
// nothing when the field refuses it.
std::optional<float> typedValue(std::string_view typed, FieldShape field);

// The text with every byte outside printable ASCII written as \xNN, for a
// name or a path quoted in a message.
std::string printable(std::string_view text);
// The text with only its control bytes (below 0x20, 0x7f) written \xNN: a
// line of UTF-8 put on the terminal as it is otherwise.
std::string withoutControls(std::string_view text);
// "text", printable.
std::string quotedText(std::string_view text);
// A profile key's 11 bytes, quoted: a damaged file's key is shown, never sent.
inline std::string quotedKey(const ProfileKey& key) { return quotedText(key.text()); }
// The same for a cell of a file, of which only the start is quoted when it is
// long: "xxxx..."... (10485760 bytes).
std::string quotedStart(std::string_view text);
// printable, and only the start of a long text.
std::string printableStart(std::string_view text);
