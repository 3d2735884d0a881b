#pragma once
// Every typed number goes through readNumber; profile keys through readProfileKey.

#include <optional>
#include <string_view>

#include "platform/console.h"
#include "platform/cp850.h"
#include "store/profile_key.h"

// The accepted text of FieldWidth characters for a typed line (steps of the
// field's shape check), the empty marker of FieldWidth NULs for a blank line,
// or nothing when the line is refused. Pure: the batch program uses it too.
std::optional<Text> shapeFieldText(std::string_view typed, int digits, int decimals);
int fieldWidth(int digits, int decimals);
// The numeric value of a readNumber result, rounded to the nearest single.
float fieldValue(std::string_view text);

// "12+980", "12+980.00" or " 12+ 980.00" given as one text (a command line, a
// spreadsheet cell): the kilometre as the (3, 0) field and the metres as the
// (4, 2) field of readProfileKey, built into the key it builds; nothing
// without a "+" or when either part is refused.
std::optional<ProfileKey> typedProfileKey(std::string_view typed);
// readProfileKey's range check: mode "C" within the bounds, ends included;
// "O" strictly between; any other mode accepts every key.
bool keyInRange(const ProfileKey& key, std::string_view mode, const StretchBounds& bounds);

// endMark ";" keeps the cursor after the value; anything else moves to the next line.
Text readNumber(Ui& ui, std::string_view endMark, std::string_view label, int digits, int decimals);
// mode "C": within bounds, ends included; "O": strictly between; else no check.
ProfileKey readProfileKey(Ui& ui, std::string_view mode, const StretchBounds& bounds);
