#pragma once
// Every typed number goes through readNumber; profile keys through readProfileKey.

#include <string_view>

#include "platform/console.h"
#include "store/field_rules.h"

// Where the cursor goes once a value is read: the next field of the line, or
// the start of the next line.
enum class FieldEnd { SameLine, NextLine };

Text readNumber(Ui& ui, FieldEnd end, std::string_view label, FieldShape field);
// readNumber with a value already in the field (a shaped field text): Enter
// on it untouched keeps it; any other key starts a new value with that key.
Text readNumberOffered(Ui& ui, FieldEnd end, std::string_view label, FieldShape field, const Text& offered);
// What readNumber leaves on the screen for a value, shown without asking.
void showNumber(Ui& ui, FieldEnd end, std::string_view label, const Text& value);
ProfileKey readProfileKey(Ui& ui, KeyRange range, const StretchBounds& bounds);
