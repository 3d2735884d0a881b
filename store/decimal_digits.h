#pragma once
// A number as the decimal digits it was typed or stored with, and rounding of
// those digits half away from zero. Formatting rounds on these digits, never
// on the binary value, so a single holding 1.2345 rounds as 1.2345 does.

#include <string>

struct DecimalDigits {
  bool negative = false;
  std::string digits;  // significant digits, first one non-zero; empty for zero
  int exponent = 0;    // value = d1.d2d3... x 10^exponent
};

// Finite values only. A double that is exactly a single is read as the
// shortest decimal that gives back that single (the value the user typed);
// any other double as its own shortest round-trip decimal.
DecimalDigits decimalDigits(double value);

struct FixedDigits {
  std::string integer;   // without leading zeros; empty when the integer part is 0
  std::string fraction;  // exactly the requested number of digits
};
// Rounded to `decimals` places.
FixedDigits fixedDigits(const DecimalDigits& d, int decimals);
// Rounded to `count` significant digits (exactly count digits; zero stays empty).
DecimalDigits significantDigits(const DecimalDigits& d, int count);
