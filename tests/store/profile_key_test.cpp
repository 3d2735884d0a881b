/*
 * Pins down the 11-byte key of a position on the road and the distances worked out between two
 * such keys. Keys are built from numbers by keyOf or from text by makeKey, then read back as parts
 * or compared whole. Two rules tie the cases together: a key keeps the bytes it was given, and
 * keys compare by those bytes, whatever numbers they read as. The distance tests add a table of
 * kilometre lengths, because a kilometre need not measure 1000 m.
 */
#include "store/profile_key.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "store/km_lengths.h"

namespace {

// Three places for the kilometre, a plus and seven places for the metres make 11 bytes. The
// kilometre is filled with blanks, the metres with zeros to three whole digits behind a blank or a
// thousands digit; 0.004 rounds to 000.00.
TEST(ProfileKey, IsBuiltInItsStoredForm) {
  struct Case {
    int km;
    double metres;
    const char* text;
  } cases[] = {
      {5, 45.67, "  5+ 045.67"},  {12, 1234.5, " 12+1234.50"}, {0, 0.0, "  0+ 000.00"},
      {123, 5.0, "123+ 005.00"}, {7, 0.004, "  7+ 000.00"},  {3, 99.5, "  3+ 099.50"},
      {999, 9999.99, "999+9999.99"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(keyOf(c.km, c.metres).text(), c.text);
  }
}

// Text is cut or filled on the right and not reformatted: 045.6789 loses its last two bytes, and
// 5+45.67 keeps its 5 in the first byte.
TEST(ProfileKey, MakeKeyTakesElevenBytesPaddedWithBlanks) {
  EXPECT_EQ(makeKey("  5+ 045.67").text(), "  5+ 045.67");
  EXPECT_EQ(makeKey("5+45.67").text(), "5+45.67    ");
  EXPECT_EQ(makeKey("  5+ 045.6789").text(), "  5+ 045.67");
  EXPECT_EQ(makeKey("").text(), "           ");
}

TEST(ProfileKey, PartsAreReadBackAsNumbers) {
  struct Case {
    const char* text;
    int km;
    double metres;
  } cases[] = {
      {"  5+ 045.67", 5, 45.67}, {" 12+1234.50", 12, 1234.5}, {"  0+ 000.00", 0, 0.0}, {"123+ 005.00", 123, 5.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(keyKilometre(makeKey(c.text)), c.km);
    EXPECT_DOUBLE_EQ(keyMetres(makeKey(c.text)), c.metres);
  }
}

TEST(ProfileKey, ByteOrderIsRoadOrder) {
  // Each key lies further along the road than the one before it.
  const char* road[] = {"  0+ 000.00", "  5+ 045.67", "  5+ 100.00", "  5+1000.00", "  9+ 999.99",
                        " 12+ 000.00", " 12+ 950.00", "123+ 000.00"};
  // A blank (0x20) sorts below the digits, so 9 comes before 12 and 999.99 before 1000.00 without
  // a number being read.
  for (std::size_t i = 0; i + 1 < std::size(road); ++i) {
    SCOPED_TRACE(road[i]);
    EXPECT_LT(makeKey(road[i]), makeKey(road[i + 1]));
    EXPECT_GT(makeKey(road[i + 1]), makeKey(road[i]));
    EXPECT_LT(lowestKey(), makeKey(road[i]));
    EXPECT_LT(makeKey(road[i]), highestKey());
  }
  EXPECT_EQ(makeKey("  5+ 045.67"), makeKey("  5+ 045.67"));
  EXPECT_NE(makeKey("  5+ 045.67"), makeKey("5+ 045.67"));
  // Unsigned bytes: code 0xA5 sorts after 'Z'.
  EXPECT_GT(makeKey("\xA5"), makeKey("Z"));
}

// The editor's form is read as numbers; any other text keeps the rule of the
// original (leading blanks, digits, a point) and compares by its bytes.
TEST(ProfileKey, ReadOnceInTheEditorsFormOrNot) {
  struct Case {
    const char* text;
    bool wellFormed;
    int km;
    double metres;
  } cases[] = {
      {"  5+ 045.67", true, 5, 45.67},   {" 12+1234.50", true, 12, 1234.5},
      {"  0+ 000.00", true, 0, 0.0},     {"999+9999.99", true, 999, 9999.99},
      {"005+ 045.67", false, 5, 45.67},  // a leading zero in the kilometre
      {"  5+  45.67", false, 5, 45.67},  // metres not zero-padded to three digits
      {"  5+0045.67", false, 5, 45.67},  // nor a leading zero in four
      {"   + 000.00", false, 0, 0.0},    {"  5- 045.67", false, 5, 45.67},
      {"  5+ 045.6 ", false, 5, 45.6},   {"  5+ 045,67", false, 5, 45.0},
      {"5+45.67    ", false, 5, 0.67},   // "5+4" reads 5, ".67    " reads 0.67
      {" -5+ 045.67", false, -5, 45.67},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // The parts sit at fixed places, the kilometre in bytes 0 to 2 and the metres from byte 4 on.
    // Reading stops at the first byte that does not fit, so 045,67 gives 45.0.
    const ProfileKey k = makeKey(c.text);
    EXPECT_EQ(k.wellFormed(), c.wellFormed);
    EXPECT_EQ(k.kilometre(), c.km);
    EXPECT_DOUBLE_EQ(k.metres(), c.metres);
    EXPECT_EQ(k.text(), c.text);
  }
  EXPECT_FALSE(lowestKey().wellFormed());
  EXPECT_FALSE(deletedKey().wellFormed());
}

// Whatever the mix, two keys compare as their 11 bytes do, unsigned.
TEST(ProfileKey, NumbersAndBytesGiveOneOrder) {
  const char* texts[] = {"  5+ 045.67", "  5+ 100.00", "  5+1000.00", "  9+9999.99", " 10+ 000.00", "005+ 045.67",
                         "  5+  45.67", "5+45.67    ", "999+9999.99", "  0+ 000.00", "  5+ 045.68", "\xA5"};
  // Twelve texts and the two bounds make 14 keys, so 196 ordered pairs, each key with itself
  // included. "005+ 045.67" and "  5+ 045.67" read as the same numbers but must stay unequal.
  std::vector<ProfileKey> keys;
  for (const char* t : texts) keys.push_back(makeKey(t));
  keys.push_back(lowestKey());
  keys.push_back(highestKey());
  for (const ProfileKey& a : keys)
    for (const ProfileKey& b : keys) {
      SCOPED_TRACE(std::string(a.text()) + " | " + std::string(b.text()));
      const int bytes = std::memcmp(a.data(), b.data(), 11);
      EXPECT_EQ(a < b, bytes < 0);
      EXPECT_EQ(a == b, bytes == 0);
      EXPECT_EQ(a > b, bytes > 0);
    }
}

TEST(ProfileKey, BoundsAndDeletedKeyBytes) {
  // Where char is signed, 0xFF would compare as -1 without the casts. The highest and the deleted
  // key hold the same 11 bytes, so the bytes alone cannot tell one from the other.
  for (std::size_t i = 0; i < 11; ++i) {
    EXPECT_EQ(static_cast<unsigned char>(lowestKey().text()[i]), 0x00);
    EXPECT_EQ(static_cast<unsigned char>(highestKey().text()[i]), 0xFF);
    EXPECT_EQ(static_cast<unsigned char>(deletedKey().text()[i]), 255);
  }
  StretchBounds b;
  EXPECT_EQ(b.low, lowestKey());
  EXPECT_EQ(b.high, highestKey());
}

TEST(ProfileDistance, AcrossKilometresAddsTheRealLengths) {
  // Kilometre 12 is 1003.20 m long: 20.00 - 950.00 + 1003.20 = 73.20.
  KmLengthTable t{12, {{12, 1003.20}, {13, 20.0}}};
  EXPECT_NEAR(profileDistance(t, makeKey(" 12+ 950.00"), makeKey(" 13+ 020.00")), 73.20, 1e-9);
  // 100.00 - 900.00 + 1000.50 + 998.00 = 1198.50; the last entry (km 5) is never added.
  KmLengthTable u{3, {{3, 1000.5}, {4, 998.0}, {5, 100.0}}};
  EXPECT_NEAR(profileDistance(u, makeKey("  3+ 900.00"), makeKey("  5+ 100.00")), 1198.50, 1e-9);
  // A key at the very start of kilometre 4 still needs the whole length of kilometre 3: 0.00 -
  // 900.00 + 1000.50 = 100.50.
  EXPECT_NEAR(profileDistance(u, makeKey("  3+ 900.00"), makeKey("  4+ 000.00")), 100.50, 1e-9);
}

TEST(ProfileDistance, OnOneKilometreIsTheDifferenceOfTheMetres) {
  KmLengthTable none;
  EXPECT_NEAR(profileDistance(none, makeKey("  4+ 100.00"), makeKey("  4+ 350.25")), 250.25, 1e-9);
  EXPECT_EQ(profileDistance(none, makeKey("  4+ 100.00"), makeKey("  4+ 100.00")), 0.0);
}

// Zero is an answer and not a failure, so a caller cannot tell a missing kilometre from one
// entered with length 0.
TEST(KmLengthTable, LengthOfAKilometreOutsideTheTableIsZero) {
  KmLengthTable t{12, {{12, 1003.20}, {13, 20.0}}};
  EXPECT_EQ(t.lengthOf(12), 1003.20);
  EXPECT_EQ(t.lengthOf(13), 20.0);
  EXPECT_EQ(t.lengthOf(11), 0.0);
  EXPECT_EQ(t.lengthOf(14), 0.0);
}

}  // namespace
