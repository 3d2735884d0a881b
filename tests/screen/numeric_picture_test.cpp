/*
 * Checks how a number becomes text, either through a fixed-width picture or in its shortest plain
 * form. Each table row pairs a value with the exact text expected, blanks included, and
 * expectPictures names the row that fails. Together the tables fix how field width, sign, rounding
 * and overflow interact, with % in front of a value too wide for its field.
 */
#include "store/numeric_picture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// A float literal in the tables is widened to double here: 1.2345f arrives as a value not quite
// 1.2345, yet must print as the typed decimals would.
struct PictureCase {
  double value;
  const char* picture;
  const char* expected;
};

void expectPictures(const std::vector<PictureCase>& cases) {
  for (const PictureCase& c : cases) {
    SCOPED_TRACE(std::string("value ") + std::to_string(c.value) + " picture \"" + c.picture + "\"");
    EXPECT_EQ(formatPicture(c.value, c.picture), c.expected);
  }
}

// The underscore is not printed and the text after it is copied. A minus takes an integer
// position: -12.5 just fills ###, while -123.4 needs four and gets the %. In #.## the leading 0 of
// -0.5 gives way to the sign.
TEST(FormatPicture, WorkedExamples) {
  expectPictures({
      {835.2f, "###.###_ m", "835.200 m"},
      {12.5f, "###.###_ m", " 12.500 m"},
      {-12.5f, "###.###_ m", "-12.500 m"},
      {-123.4f, "###.###_ m", "%-123.400 m"},
      {1.2345f, "#.###_ m", "1.235 m"},
      {0.25f, "#.###_ m", "0.250 m"},
      {12.3f, "#.###_ m", "%12.300 m"},
      {2, "+##.##_ %", " +2.00 %"},
      {-2, "+##.##_ %", " -2.00 %"},
      {0, "+##.##_ %", " +0.00 %"},
      {-12.345f, "+##.##_ %", "-12.35 %"},
      {45.6f, "####_ mm", "  46 mm"},
      {0, "####_ mm", "   0 mm"},
      {12345, "####_ mm", "%12345 mm"},
      {-0.5f, "#.##", "-.50"},
      {0.004f, "#.##", "0.00"},
  });
}

TEST(FormatPicture, EveryPictureOfTheProgram) {
  expectPictures({
      {0.25f, "#.###_ m  ;", "0.250 m  ;"},
      {-3.75f, "+##.##_ m", " -3.75 m"},
      {3.75f, "+##.##_ m", " +3.75 m"},
      {-0.5f, "###.##_ %", " -0.50 %"},
      {0.0625f, "###.###_ %", "  0.063 %"},
      {45.5f, "####_ mm ;", "  46 mm ;"},
      {-2.5f, "+##.##", " -2.50"},
      {1234.5f, "####.###", "1234.500"},
      {-0.25f, "#.###", "-.250"},
      {-7, "####", "  -7"},
      // k = length of " 1234" = 5 and of "-1234" = 5: both fit.
      {1234.5678, "#####.###_ m3", " 1234.568 m3"},
      {-1234.5, "#####.###_ m3", "-1234.500 m3"},
      {98.76543, "###.####_ m2", " 98.7654 m2"},
  });
}

// Rounding the binary value of 2.675 would give 2.67. Rounding also has to come before the width
// check: 9.999 becomes 10.00, which needs two positions where the picture has one.
TEST(FormatPicture, HalfWayRoundsAwayFromZeroOnTheDecimalValue) {
  expectPictures({
      {2.5, "####", "   3"},
      {-2.5, "####", "  -3"},
      {0.125, "#.##", "0.13"},
      {-0.125, "#.##", "-.13"},
      // Binary values just below the half; the typed decimals decide.
      {1.2345, "#.###", "1.235"},
      {2.675, "#.##", "2.68"},
      {2.675f, "#.##", "2.68"},
      {1.005, "#.##", "1.01"},
      {0.005f, "#.##", "0.01"},
      {2.4999, "####", "   2"},
      // Carry into a new integer digit.
      {9.999, "#.##", "%10.00"},
      {99.995f, "+##.##", "%+100.00"},
      {9999.5, "####_ mm", "%10000 mm"},
  });
}

TEST(FormatPicture, NegativeZeroTakesNoSign) { expectPictures({{-0.0, "####", "   0"}, {-0.0, "+##.##", " +0.00"}}); }

// Four positions plus four more allow 8, so 12345678 is written out and 123456789 is not. The
// picture +##.## has three, its sign included, so its limit is 7.
TEST(FormatPicture, OverflowWidensUpToFourPositionsThenGoesScientific) {
  expectPictures({
      {12345678, "####_ mm", "%12345678 mm"},         // 4 beyond the field
      {123456789, "####_ mm", "%1.234568E+08 mm"},    // 5 beyond
      {-1234567, "+##.##", "%-1.234567E+06"},         // 8 positions for 3
      {1e30f, "####", "%1.000000E+30"},
      {-9.9999996e30, "#.###", "%-1.000000E+31"},
      {1e300, "###.###_ m", "%1.000000E+300 m"},
  });
}

// Infinity shows a plus only where the picture asks for one.
TEST(FormatPicture, NanAndInfinityShowAsAReadableOverflow) {
  const double inf = std::numeric_limits<double>::infinity();
  expectPictures({
      {std::nan(""), "###.###_ m", "%NaN m"},
      {std::numeric_limits<float>::quiet_NaN(), "####", "%NaN"},
      {inf, "+##.##_ %", "%+Inf %"},
      {inf, "####_ mm", "%Inf mm"},
      {-inf, "#.##", "%-Inf"},
  });
}

// A blank stands where a minus would go, and another always follows. The limit applies after
// rounding: 9999999.6 becomes 10000000, eight digits, and turns into 1E+07.
TEST(FormatPlain, ShortestFormUpToSevenSignificantDigits) {
  const struct {
    double value;
    const char* expected;
  } cases[] = {
      {12, " 12 "},
      {-3.5f, "-3.5 "},
      {0.25f, " .25 "},
      {0, " 0 "},
      {-0.0, " 0 "},
      {0.1f, " .1 "},
      {1.2345f, " 1.2345 "},
      {835.2f, " 835.2 "},
      {-0.75f, "-.75 "},
      {1234567, " 1234567 "},
      {0.1234567891, " .1234568 "},
      {123.456789, " 123.4568 "},
      {0.000015, " .000015 "},
      {500, " 500 "},
      {12345678, " 1.234568E+07 "},
      {9999999.6, " 1E+07 "},
      {1e-8, " 1E-08 "},
      {std::nan(""), " NaN "},
      {-std::numeric_limits<double>::infinity(), "-Inf "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.value));
    EXPECT_EQ(formatPlain(c.value), c.expected);
  }
}

}  // namespace
