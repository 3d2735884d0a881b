#pragma once
// Entries shared by the two levelling forms.

#include <string_view>

#include "platform/console.h"
#include "platform/cp850.h"
#include "store/field_rules.h"

// A reference value: what is typed (and remembered as typed), or, on an empty
// line, the value remembered from an earlier form; with nothing remembered the
// line is asked again.
float rememberedEntry(Ui& ui, std::string_view label, FieldShape field, Text& remembered);

// The reference level and the staff reading on it, on the cursor's row and
// the next one at the column, each followed by " m" and a new line.
void typeReference(Ui& ui, int column, Text& rememberedLevel, Text& rememberedReading, float& level,
                   float& reading);

// The signed distance of an edge to the new axis, typed at (row, col) followed
// by " m", with the hint about its sign on row 25 while it is asked.
float distanceToAxis(Ui& ui, int row, int col);

// A staff reading that must be typed: at the column of the cursor's row; an
// empty line is refused and asked again. " m" follows the value.
float requiredReading(Ui& ui, std::string_view label, int column);
