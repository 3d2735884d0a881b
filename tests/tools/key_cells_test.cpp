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

}  // namespace
