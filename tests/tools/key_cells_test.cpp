#include "tools/csv/key_cells.h"

#include <gtest/gtest.h>

namespace {

TEST(KeyCell, WithoutThePaddingBlanks) {
  EXPECT_EQ(keyCell(makeKey(" 12+ 980.00")), "12+980.00");
  EXPECT_EQ(keyCell(makeKey("  5+ 045.67")), "5+045.67");
  EXPECT_EQ(keyCell(makeKey("123+1234.50")), "123+1234.50");
}

TEST(KeyFromCell, TheKeyEditorsRules) {
  const struct {
    const char* cell;
    const char* key;    // the stored form, or ""
    const char* fault;  // or ""
  } cases[] = {
      {"12+980.00", " 12+ 980.00", ""},
      {"12+980", " 12+ 980.00", ""},
      {" 12+ 980.00", " 12+ 980.00", ""},
      {"5+045.67", "  5+ 045.67", ""},
      {"5+45.67", "  5+ 045.67", ""},
      {"005+0045.6", "  5+ 045.60", ""},  // leading zeros dropped, as the editor drops them
      {"+7", "  0+ 007.00", ""},         // an empty kilometre is 0
      {"12+980.000", " 12+ 980.00", ""},  // a zero past the cents loses nothing
      {"12+980.005", "", "\"12+980.005\": the metres have more than 2 decimals"},
      {"12+98O", "", "\"12+98O\" is not a profile key (kilometre 0 to 999 + metres 0 to 9999.99)"},
      {"1234+5", "", "\"1234+5\" is not a profile key (kilometre 0 to 999 + metres 0 to 9999.99)"},
      {"12+10000", "", "\"12+10000\" is not a profile key (kilometre 0 to 999 + metres 0 to 9999.99)"},
      {"12980", "", "\"12980\" is not a profile key (kilometre 0 to 999 + metres 0 to 9999.99)"},
      {"-1+5", "", "\"-1+5\" is not a profile key (kilometre 0 to 999 + metres 0 to 9999.99)"},
      {"", "", "may not be blank"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cell);
    const KeyCell got = keyFromCell(c.cell);
    EXPECT_EQ(got.fault, c.fault);
    if (*c.key) {
      EXPECT_EQ(got.key.text(), c.key);
    }
  }
}

TEST(KeyAtChainage, MetresFromTheStartOfTheKilometres) {
  // Kilometres 12 (1002.50 m) and 13 (998.00 m) of a stretch from 12+980 to 14+010.
  KmLengthTable table;
  table.firstKm = 12;
  table.entries = {{12, 1002.50}, {13, 998.00}, {14, 10.00}};
  const ProfileKey first = keyOf(12, 980);
  const struct {
    const char* metres;
    const char* key;
  } cases[] = {
      {"12980", " 12+ 980.00"},     // 12 x 1000 + 980
      {"13002.49", " 12+1002.49"},  // short of milestone 13 at 13002.50
      {"13002.50", " 13+ 000.00"},
      {"14000.50", " 14+ 000.00"},  // 13002.50 + 998.00
      {"14010.25", " 14+ 009.75"},  // 14010.25 - 14000.50
      {"11500", " 11+ 500.00"},     // before the stretch: kilometres of 1000 m
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.metres);
    const auto key = keyAtChainage(c.metres, table, first);
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(key->text(), c.key);
  }
  // On one kilometre there is no table: its milestone lies at 12 x 1000.
  EXPECT_EQ(keyAtChainage("12040.5", KmLengthTable{}, first)->text(), " 12+ 040.50");
  EXPECT_FALSE(keyAtChainage("1000000000", KmLengthTable{}, first).has_value());
}

}  // namespace
