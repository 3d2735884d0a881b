#pragma once
// The pure rules of typed values: what a typed line becomes, its value, and
// the profile-key rules. The field editor, the record checks, the CSV code and
// the tools all read them from here, so none of those needs the screen.

#include <optional>
#include <string_view>

#include "platform/cp850.h"
#include "store/profile_key.h"

// The shape of a typed field.
struct FieldShape {
  int digits = 0;    // integer digits; -k: k digits and a minus sign
  int decimals = 0;  // its magnitude counts
  friend constexpr bool operator==(const FieldShape&, const FieldShape&) = default;
};

// Every shape a number is typed in, each stated here once: the forms, the
// key editor, the record checks and the tools read them from here, and the
// record fields table says which field is typed in which.
namespace shapes {
inline constexpr FieldShape Kilometre{3, 0};        // a profile key's milestone
inline constexpr FieldShape Metres{4, 2};           // a profile key's distance to its milestone
inline constexpr FieldShape KilometreLength{4, 2};  // the real length of a kilometre, m
inline constexpr FieldShape AxisSlope{-2, 2};       // at the entry and the exit of the stretch, %
inline constexpr FieldShape Width{1, 2};            // a carriageway or a shoulder, m
inline constexpr FieldShape CrossSlope{-2, 2};      // %
inline constexpr FieldShape ReferenceLevel{-3, 3};  // m
inline constexpr FieldShape StaffReading{1, 3};     // m
inline constexpr FieldShape AxisOffset{-2, 2};      // a distance to the new axis, m
inline constexpr FieldShape LayerThickness{3, 0};   // mm
}  // namespace shapes

// The accepted text of FieldWidth characters for a typed line (steps of the
// field's shape check), the empty marker of FieldWidth NULs for a blank line,
// or nothing when the line is refused.
std::optional<Text> shapeFieldText(std::string_view typed, FieldShape field);
int fieldWidth(FieldShape field);
// The numeric value of a readNumber result, rounded to the nearest single.
float fieldValue(std::string_view text);

// The text from its first character not in characters.
Text withoutLeading(std::string_view text, std::string_view characters);
// Leading zeros typed in either part of a key are dropped: "005" and "5" must
// name the same profile, or the key would sort out of road order and never be found.
Text kilometrePart(const Text& km);
Text metresPart(const Text& dist);

// "12+980", "12+980.00" or " 12+ 980.00" given as one text (a command line, a
// spreadsheet cell): the kilometre as the (3, 0) field and the metres as the
// (4, 2) field of readProfileKey, built into the key it builds; nothing
// without a "+" or when either part is refused.
std::optional<ProfileKey> typedProfileKey(std::string_view typed);
// Which keys readProfileKey takes against the stretch bounds.
enum class KeyRange {
  Within,           // ends included: a point of the stretch
  StrictlyBetween,  // ends refused: an axis point between two profiles
  Any,              // no check
};
bool keyInRange(const ProfileKey& key, KeyRange range, const StretchBounds& bounds);
