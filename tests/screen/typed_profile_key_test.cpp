/*
 * Checks that typed text becomes a profile key in its fixed form of 11 characters or is refused,
 * and that a key is judged against the bounds of a stretch by the chosen mode.
 */
#include "screen/field_editor.h"

#include <gtest/gtest.h>

namespace {

// The key editor's own cases (KeyEditor.KeyIsBuiltInTheStoredForm), typed as one text.
TEST(TypedProfileKey, TheKeyTheEditorBuilds) {
  // Decimals past the second are cut, not rounded: 45.678 gives 045.67. A comma serves as the
  // point, and a missing number on either side counts as 0.
  const struct {
    const char* typed;
    const char* key;  // "" for a refused text
  } cases[] = {
      {"+", "  0+ 000.00"},          {"0+5", "  0+ 005.00"},        {"7+1234.5", "  7+1234.50"},
      {"12+0.004", " 12+ 000.00"},   {"123+45.678", "123+ 045.67"}, {"5+.5", "  5+ 000.50"},
      {"999+9999.99", "999+9999.99"}, {" 12 + 100 ", " 12+ 100.00"}, {"3+12,3", "  3+ 012.30"},
      {"005+0045.5", "  5+ 045.50"}, {"12+980", " 12+ 980.00"},     {"1000+0", ""},
      {"12+10000", ""},              {"12-5", ""},                  {"12+-5", ""},
      {"1.5+3", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    const std::optional<ProfileKey> key = typedProfileKey(c.typed);
    if (*c.key == '\0') {
      EXPECT_FALSE(key.has_value());
    } else {
      // This must stop the test, since reading through an empty optional is undefined.
      ASSERT_TRUE(key.has_value());
      EXPECT_EQ(key->text(), c.key);
    }
  }
}

TEST(KeyInRange, TheEditorsModes) {
  const StretchBounds bounds{makeKey(" 12+ 980.00"), makeKey(" 13+ 060.00")};
  EXPECT_TRUE(keyInRange(bounds.low, KeyRange::Within, bounds));
  // Only the strict mode leaves out the bounds themselves.
  EXPECT_FALSE(keyInRange(bounds.low, KeyRange::StrictlyBetween, bounds));
  EXPECT_TRUE(keyInRange(makeKey(" 13+ 000.00"), KeyRange::StrictlyBetween, bounds));
  EXPECT_FALSE(keyInRange(makeKey(" 13+ 070.00"), KeyRange::Within, bounds));
  EXPECT_TRUE(keyInRange(makeKey(" 13+ 070.00"), KeyRange::Any, bounds));
  // Default bounds must still admit an ordinary key.
  EXPECT_TRUE(keyInRange(makeKey("  1+ 000.00"), KeyRange::Within, StretchBounds{}));
}

}  // namespace
