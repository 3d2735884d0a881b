#pragma once
// Numbers as spreadsheet cells: written as the shortest decimal that reads
// back as the same value, read by the rules of the form field they go to.

#include <optional>
#include <string>
#include <string_view>

#include "store/field_rules.h"

// Fixed notation, "NaN", "Inf" or "-Inf"; with decimalComma the mark is ",".
std::string singleCell(float value, bool decimalComma);
std::string doubleCell(double value, bool decimalComma);
// A road distance to the centimetre, as its keys and kilometre lengths are
// typed: 98.4 for the 98.4000244140625 that a length held as a single gives.
std::string centimetreCell(double metres, bool decimalComma);

// A decimal number as written in a cell: an optional sign, digits, an
// optional point (or, with decimalComma, a comma) and digits.
struct DecimalCell {
  char sign = 0;          // '-', '+' or 0
  std::string integer;    // the digits before the point, as written
  std::string fraction;   // the digits after it
};
std::optional<DecimalCell> decimalCell(std::string_view cell, bool decimalComma);
// Its value in double precision.
double decimalValue(const DecimalCell& d);

// What an empty cell stands for in a field.
enum class WhenBlank {
  Refused,   // the form will not take an empty entry
  Blank,     // BlankValue
  Zero,      // the form stores 0 for an empty entry
  FormRule,  // the form decides from the other fields (a reading it may not ask)
};

struct FieldRule {
  FieldShape shape;  // the form field's
  WhenBlank blank = WhenBlank::Refused;
  // A value the program computes: any number of decimals is kept, rounded to
  // the nearest single instead of refused.
  bool anyDecimals = false;
};

// The value a field stores for a cell that is not empty, or the reason it is
// refused. Decimals past the field's are taken only when they are zeros.
struct FieldCell {
  float value = 0;
  std::string fault;  // empty when the cell is accepted
};
FieldCell fieldCell(std::string_view cell, const FieldRule& rule, bool decimalComma);

// A computed value as the form field would take it typed to its decimals:
// rounded half away from zero on its decimal digits; nothing when it does not
// fit the field.
std::optional<float> roundedFieldValue(double value, FieldShape field);
