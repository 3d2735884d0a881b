#include "tools/csv/number_cells.h"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

TEST(SingleCell, ShortestDecimalThatReadsBackAsTheSingle) {
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},
      {100.8f, "100.8"},
      {-2.0f, "-2"},
      {0.0f, "0"},
      {-0.0f, "-0"},
      // 0.3333333432674407958984375: eight digits tell it from its neighbours.
      {1.0f / 3.0f, "0.33333334"},
      {16777216.0f, "16777216"},
      // In fixed notation the largest single takes 39 digits however it is
      // written; of the texts that short, the exact value (2^128 - 2^104).
      {FLT_MAX, "340282346638528859811704183484516925440"},
      // The smallest single: "1e-45" reads back as it, 45 decimals in fixed notation.
      {std::numeric_limits<float>::denorm_min(), "0.000000000000000000000000000000000000000000001"},
      {std::numeric_limits<float>::quiet_NaN(), "NaN"},
      {std::numeric_limits<float>::infinity(), "Inf"},
      {-std::numeric_limits<float>::infinity(), "-Inf"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(singleCell(c.value, false), c.text);
  }
  EXPECT_EQ(singleCell(-1.25f, true), "-1,25");
  EXPECT_EQ(doubleCell(0.1 + 0.2, false), "0.30000000000000004");
  EXPECT_EQ(doubleCell(480.0, true), "480");
}

TEST(CentimetreCell, DistancesAsTypedToTheCentimetre) {
  const struct {
    double metres;
    const char* text;
  } cases[] = {
      // 998.40 typed is the single 998.4000244140625; 40 m past 13+000 from 12+940.
      {static_cast<double>(998.40f) - 940 + 40, "98.4"},
      {static_cast<double>(1003.25f) + static_cast<double>(998.40f) - 940 + 60, "1121.65"},
      {0.0, "0"},
      {45.0, "45"},
      {0.004, "0"},
      {0.005000001, "0.01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(centimetreCell(c.metres, false), c.text);
  }
  EXPECT_EQ(centimetreCell(static_cast<double>(998.40f) - 940 + 40, true), "98,4");
}

// Every finite single, whatever its bits, comes back the same from its text.
TEST(SingleCell, EveryFiniteSingleReadsBack) {
  std::uint32_t bits = 12345;
  for (int i = 0; i < 20000; ++i) {
    bits = bits * 1664525u + 1013904223u;
    const float value = std::bit_cast<float>(bits);
    if (!std::isfinite(value)) continue;
    const std::string text = singleCell(value, false);
    float back = 0;
    std::from_chars(text.data(), text.data() + text.size(), back);
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back), bits) << text;
  }
}

TEST(FieldCell, ValuesByTheFormFieldsRules) {
  constexpr FieldRule reading{{1, 3}, WhenBlank::Refused};
  constexpr FieldRule distance{{-2, 2}, WhenBlank::Zero};
  constexpr FieldRule thickness{{3, 0}, WhenBlank::Zero};
  constexpr FieldRule computedWidth{{1, 2}, WhenBlank::Zero, true};
  const struct {
    const char* cell;
    FieldRule rule;
    float value;
    const char* fault;
  } cases[] = {
      {"1.234", reading, 1.234f, ""},
      {"1.2", reading, 1.2f, ""},
      {".5", reading, 0.5f, ""},
      {"1.2340", reading, 1.234f, ""},  // a zero past the field's decimals loses nothing
      {"1.2345", reading, 0, "\"1.2345\" has more than 3 decimals"},
      {"12.5", reading, 0, "\"12.5\" has more than 1 integer digit"},
      {"-1", reading, 0, "\"-1\" may not be negative"},
      {"+1", reading, 0, "\"+1\": the plus sign is not taken"},
      {"1,5", reading, 0, "\"1,5\" is not a number"},
      {"NaN", reading, 0, "\"NaN\" is not a number"},
      {"1e3", reading, 0, "\"1e3\" is not a number"},
      {"-", reading, 0, "\"-\" is not a number"},
      // A signed field keeps a place for the sign: three digits without it, two with it.
      {"123", distance, 123.0f, ""},
      {"-12.5", distance, -12.5f, ""},
      {"-123", distance, 0, "\"-123\" has more than 2 integer digits"},
      {"1234", distance, 0, "\"1234\" has more than 3 integer digits"},
      {"-0", distance, -0.0f, ""},
      {"45", thickness, 45.0f, ""},
      {"045", thickness, 45.0f, ""},
      {"45.0", thickness, 45.0f, ""},
      {"45.5", thickness, 0, "\"45.5\" is not a whole number"},
      {"1000", thickness, 0, "\"1000\" has more than 3 integer digits"},
      // A computed value keeps its decimals, to the nearest single.
      {"3.4567001", computedWidth, 3.4567001f, ""},
      {"12.1", computedWidth, 0, "\"12.1\" has more than 1 integer digit"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    const FieldCell got = fieldCell(c.cell, c.rule, false);
    EXPECT_EQ(got.fault, c.fault);
    if (*c.fault == '\0') {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(got.value), std::bit_cast<std::uint32_t>(c.value));
    }
  }
  EXPECT_EQ(fieldCell("1,5", reading, true).value, 1.5f);
  EXPECT_EQ(fieldCell("-0,25", distance, true).value, -0.25f);
}

TEST(RoundedFieldValue, HalfAwayFromZeroOnTheDecimalDigits) {
  const struct {
    double value;
    int digits, decimals;
    std::optional<float> expected;
  } cases[] = {
      // 1.2345 as a double is a little under it; its decimal text is what rounds.
      {1.2345, 1, 3, 1.235f},
      {0.5749999, 1, 3, 0.575f},
      {101.0 - 100.8, 1, 3, 0.2f},
      {-3.755, -2, 2, -3.76f},
      {-0.001, -2, 2, 0.0f},
      {9.9996, 1, 3, std::nullopt},  // 10.000 has two integer digits
      {-123.4, -2, 2, std::nullopt},
      {101.0, -3, 3, 101.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    const std::optional<float> got = roundedFieldValue(c.value, {c.digits, c.decimals});
    ASSERT_EQ(got.has_value(), c.expected.has_value());
    if (got) {
      EXPECT_EQ(std::bit_cast<std::uint32_t>(*got), std::bit_cast<std::uint32_t>(*c.expected));
    }
  }
}

}  // namespace
