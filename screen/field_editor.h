#pragma once
// Every typed number goes through readNumber; profile keys through readProfileKey.

#include <string_view>

#include "platform/console.h"
#include "store/field_rules.h"

// Where the cursor goes once a value is read: the next field of the line, or
// the start of the next line.
enum class FieldEnd { SameLine, NextLine };

Text readNumber(Ui& ui, FieldEnd end, std::string_view label, FieldShape field);
ProfileKey readProfileKey(Ui& ui, KeyRange range, const StretchBounds& bounds);
