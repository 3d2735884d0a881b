/*
 * Checks that each record type is stored as an 11-byte key followed by little-endian four-byte
 * singles, and that a file tag leads to the right record type and length. The layout tests pass
 * their fields in file order to checkLayout, which numbers them, compares the encoded record with
 * bytes written out by hand and decodes those bytes again. As the expected bytes do not come from
 * the encoder, the same mistake in encoding and decoding cannot cancel out.
 */
#include "store/records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/file_kind.h"

namespace {

const char* const kKey = "  5+ 045.67";

// Little-endian singles of 1.0 to 17.0, worked out by hand from their IEEE
// forms (1.0 = 3F800000, 3.5 = 40600000, ...).
const char* const kSmallWholes[] = {
    "\x00\x00\x80\x3F", "\x00\x00\x00\x40", "\x00\x00\x40\x40", "\x00\x00\x80\x40", "\x00\x00\xA0\x40",
    "\x00\x00\xC0\x40", "\x00\x00\xE0\x40", "\x00\x00\x00\x41", "\x00\x00\x10\x41", "\x00\x00\x20\x41",
    "\x00\x00\x30\x41", "\x00\x00\x40\x41", "\x00\x00\x50\x41", "\x00\x00\x60\x41", "\x00\x00\x70\x41",
    "\x00\x00\x80\x41", "\x00\x00\x88\x41",
};

// The key, then the singles 1.0, 2.0, ... n.0 one after the other.
std::string imageOfWholes(int n) {
  std::string image = kKey;
  // The count of 4 is needed because the singles contain zero bytes, where a plain C string would
  // end. The table has 17 entries, as many as the longest record here has fields, so n must not
  // exceed 17.
  for (int i = 0; i < n; ++i) image.append(kSmallWholes[i], 4);
  return image;
}

template <class Record>
std::string encoded(const Record& r) {
  // The question marks make a byte that the encoder leaves unwritten show up in the comparison.
  std::string bytes(Record::length, '?');
  encodeRecord(r, reinterpret_cast<std::uint8_t*>(bytes.data()));
  return bytes;
}

// Fields listed in their order in the file get 1.0, 2.0, ...: the image must
// be the key followed by those singles, and decoding it gives them back.
template <class Record>
void checkLayout(std::vector<float Record::*> inFileOrder) {
  Record r;
  r.profileKey = makeKey(kKey);
  float v = 1.0f;
  // A different value in each field makes two swapped fields change the image. Small whole numbers
  // are exact in a single, so the checks can ask for plain equality.
  for (auto field : inFileOrder) r.*field = v++;
  std::string expected = imageOfWholes(static_cast<int>(inFileOrder.size()));
  // The length must be 11 + 4 * n, for instance 35 for six fields, so a field missing from the
  // list is caught here. Stopping at once also keeps the decoder from reading past an image that
  // is too short.
  ASSERT_EQ(static_cast<int>(expected.size()), Record::length);
  EXPECT_EQ(encoded(r), expected);
  Record back;
  decodeRecord(reinterpret_cast<const std::uint8_t*>(expected.data()), back);
  EXPECT_EQ(back.profileKey, r.profileKey);
  v = 1.0f;
  for (auto field : inFileOrder) EXPECT_EQ(back.*field, v++);
}

TEST(RecordLayout, Geometry) {
  using R = GeometryRecord;
  checkLayout<R>({&R::carriagewayWidthLeft, &R::carriagewayWidthRight, &R::shoulderWidthLeft, &R::shoulderWidthRight,
                  &R::crossSlopeLeft, &R::crossSlopeRight});
}

TEST(RecordLayout, Levelling) {
  using R = LevellingRecord;
  // Seventeen singles after the key make 79 bytes. The left readings run from 375 down to 125 and
  // the right ones from 125 up to 375, so the order is not the same on both sides.
  checkLayout<R>({&R::referenceLevel, &R::referenceReading, &R::axisReading, &R::leftEdgeOffset, &R::leftEdgeReading,
                  &R::usableLeftOffset, &R::usableLeftReading, &R::readingLeft375, &R::readingLeft250,
                  &R::readingLeft125, &R::rightEdgeOffset, &R::rightEdgeReading, &R::usableRightOffset,
                  &R::usableRightReading, &R::readingRight125, &R::readingRight250, &R::readingRight375});
}

TEST(RecordLayout, AxisLevel) {
  using R = AxisLevelRecord;
  // The names and order match the first four fields of the levelling record, but this record ends
  // there, at 27 bytes.
  checkLayout<R>({&R::referenceLevel, &R::referenceReading, &R::axisReading, &R::leftEdgeOffset});
}

TEST(RecordLayout, Regularization) {
  using R = RegularizationRecord;
  checkLayout<R>({&R::existingAxisLevel, &R::regularizedAxisLevel, &R::thicknessAxis, &R::usableLeftOffset,
                  &R::thicknessUsableLeft, &R::thicknessLeft375, &R::thicknessLeft250, &R::thicknessLeft125,
                  &R::usableRightOffset, &R::thicknessUsableRight, &R::thicknessRight125, &R::thicknessRight250,
                  &R::thicknessRight375, &R::regularizationArea});
}

TEST(RecordLayout, IntermediateRegularization) {
  using R = IntermediateRegularizationRecord;
  checkLayout<R>({&R::existingAxisLevel, &R::regularizedAxisLevel, &R::thicknessAxis, &R::usableLeftOffset,
                  &R::thicknessUsableLeft, &R::usableRightOffset, &R::thicknessUsableRight});
}

TEST(RecordLayout, Longitudinal) {
  using R = LongitudinalRecord;
  checkLayout<R>({&R::usableWidth, &R::existingAxisLevel, &R::axisLevelBefore, &R::finalAxisLevel, &R::axisSlope,
                  &R::slopeDifference, &R::thicknessWearing, &R::thicknessIntermediate, &R::thicknessBase1,
                  &R::thicknessBase2});
}

TEST(RecordLayout, Thickness) {
  using R = ThicknessRecord;
  // Four singles give 27 bytes, the same as an axis level, so the length of a record does not
  // identify its type.
  checkLayout<R>({&R::thicknessWearing, &R::thicknessIntermediate, &R::thicknessBase1, &R::thicknessBase2});
}

TEST(RecordLayout, FractionsSignsAndBlanks) {
  GeometryRecord g;
  g.profileKey = makeKey(" 12+1234.50");
  g.carriagewayWidthLeft = 3.5f;  // 40600000
  g.carriagewayWidthRight = 0.5f;  // 3F000000
  g.shoulderWidthLeft = 0.0f;
  g.shoulderWidthRight = -2.0f;  // C0000000
  // As a number this equals 0.0f; the sign bit shows in the bytes, which is why the test compares
  // images and not values.
  g.crossSlopeLeft = -0.0f;  // 80000000
  g.crossSlopeRight = blankValue();
  std::string expected = std::string(" 12+1234.50") + std::string("\x00\x00\x60\x40", 4) +
                         std::string("\x00\x00\x00\x3F", 4) + std::string("\x00\x00\x00\x00", 4) +
                         std::string("\x00\x00\x00\xC0", 4) + std::string("\x00\x00\x00\x80", 4) + "    ";
  EXPECT_EQ(encoded(g), expected);
}

TEST(BlankValue, IsFourBlanksAndTestedByItsBytes) {
  ThicknessRecord t;
  // Holds blank, zero, blank and 1.0, so that a field left empty is seen to differ from a stored
  // 0.
  std::string image = std::string(kKey) + "    " + std::string(4, '\0') + "    " + std::string("\x00\x00\x80\x3F", 4);
  decodeRecord(reinterpret_cast<const std::uint8_t*>(image.data()), t);
  EXPECT_TRUE(isBlank(t.thicknessWearing));
  EXPECT_GT(t.thicknessWearing, 0.0f);  // the blank bytes decode as a tiny positive number too
  EXPECT_FALSE(isBlank(t.thicknessIntermediate));
  EXPECT_EQ(t.thicknessIntermediate, 0.0f);
  EXPECT_TRUE(isBlank(t.thicknessBase1));
  EXPECT_FALSE(isBlank(t.thicknessBase2));
  EXPECT_FALSE(isBlank(0.0f));
  EXPECT_TRUE(isBlank(blankValue()));
  // Blanks come back byte for byte, so reading a record and writing it again does not turn an
  // empty field into a number.
  EXPECT_EQ(encoded(t), image);
}

// Each tag of the file table, parsed once, answers as the tag tests do:
// "LevellingShort" the 27-byte axis level and any other Levelling tag 79;
// "RegularizeShort" the 39-byte record, the other Regularize tags 67;
// "LongitudinalLong" holds "Long" but is Longitudinal.
TEST(FileKinds, EveryTagParsesToItsKind) {
  using F = KindFamily;
  using V = KindVariant;
  struct Case {
    const char* tag;
    F family;
    V variant;
    RecordKind kind;
    PanelKind panel;
    int length;
  } cases[] = {
      {"GeometricShort", F::Geometric, V::Short, RecordKind::Geometry, PanelKind::Geometry, 35},
      {"GeometricMedium", F::Geometric, V::Medium, RecordKind::Geometry, PanelKind::Geometry, 35},
      {"Levelling", F::Levelling, V::Plain, RecordKind::Levelling, PanelKind::Levelling, 79},
      {"LevellingShort", F::Levelling, V::Short, RecordKind::AxisLevel, PanelKind::AxisLevel, 27},
      {"Regularize", F::Regularize, V::Plain, RecordKind::Regularization, PanelKind::Regularization, 67},
      {"RegularizeLong", F::Regularize, V::Long, RecordKind::Regularization, PanelKind::Regularization, 67},
      {"RegularizeShort", F::Regularize, V::Short, RecordKind::IntermediateRegularization,
       PanelKind::IntermediateRegularization, 39},
      {"LongitudinalShort", F::Longitudinal, V::Short, RecordKind::Longitudinal, PanelKind::Longitudinal, 51},
      {"LongitudinalMedium", F::Longitudinal, V::Medium, RecordKind::Longitudinal, PanelKind::Longitudinal, 51},
      {"LongitudinalLong", F::Longitudinal, V::Long, RecordKind::Longitudinal, PanelKind::Longitudinal, 51},
      {"Structural", F::Structural, V::Plain, RecordKind::Thickness, PanelKind::Thickness, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    const std::optional<FileKind> kind = parseFileKind(c.tag);
    // The lines below dereference the optional, so a tag that fails to parse must end the test
    // here; the tags after it are then not tried.
    ASSERT_TRUE(kind.has_value());
    EXPECT_EQ(kind->family, c.family);
    EXPECT_EQ(kind->variant, c.variant);
    EXPECT_EQ(kind->record, c.kind);
    EXPECT_EQ(kind->panel, c.panel);
    EXPECT_EQ(recordLengthOf(kind->record), c.length);
  }
}

TEST(FileKinds, AnyOtherTextIsNoKind) {
  // "Structural" is a kind only by equality; a browse mode is no kind.
  for (const char* tag : {"StructuralShort", "Lock", "", "Longitudinal", "levelling"}) {
    SCOPED_TRACE(tag);
    // Longitudinal needs a variant although Levelling and Regularize stand alone, and the
    // lower-case levelling shows that case counts.
    EXPECT_FALSE(parseFileKind(tag).has_value());
  }
}

}  // namespace
