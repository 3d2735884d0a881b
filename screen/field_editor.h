#pragma once
// Every typed number goes through readNumber; profile keys through readProfileKey.

#include <string_view>

#include "platform/console.h"
#include "store/field_rules.h"

// endMark ";" keeps the cursor after the value; anything else moves to the next line.
Text readNumber(Ui& ui, std::string_view endMark, std::string_view label, int digits, int decimals);
// mode "C": within bounds, ends included; "O": strictly between; else no check.
ProfileKey readProfileKey(Ui& ui, std::string_view mode, const StretchBounds& bounds);
