// Which shape each typed field of a record is typed in, against the field
// editor's table of shapes; computed fields have none.
#include <gtest/gtest.h>

#include <string>

#include "store/record_fields.h"

namespace {

using G = GeometryRecord;
using L = LevellingRecord;
using A = AxisLevelRecord;
using T = ThicknessRecord;

std::string shown(std::optional<FieldShape> shape) {
  if (!shape) return "none";
  return "(" + std::to_string(shape->digits) + ", " + std::to_string(shape->decimals) + ")";
}

TEST(TypedShapes, EachFieldInTheShapeItsFormTypesItIn) {
  const FieldShape width{1, 2}, slope{-2, 2}, level{-3, 3}, reading{1, 3}, offset{-2, 2}, thickness{3, 0};
  EXPECT_EQ(shown(typedShapeOf(&G::carriagewayWidthLeft)), shown(width));
  EXPECT_EQ(shown(typedShapeOf(&G::shoulderWidthRight)), shown(width));
  EXPECT_EQ(shown(typedShapeOf(&G::crossSlopeLeft)), shown(slope));
  EXPECT_EQ(shown(typedShapeOf(&L::referenceLevel)), shown(level));
  EXPECT_EQ(shown(typedShapeOf(&L::referenceReading)), shown(reading));
  EXPECT_EQ(shown(typedShapeOf(&L::readingRight375)), shown(reading));
  EXPECT_EQ(shown(typedShapeOf(&L::leftEdgeOffset)), shown(offset));
  EXPECT_EQ(shown(typedShapeOf(&L::usableLeftOffset)), "none");
  EXPECT_EQ(shown(typedShapeOf(&L::usableRightReading)), "none");
  EXPECT_EQ(shown(typedShapeOf(&A::axisReading)), shown(reading));
  EXPECT_EQ(shown(typedShapeOf(&A::leftEdgeOffset)), shown(offset));
  EXPECT_EQ(shown(typedShapeOf(&T::thicknessBase2)), shown(thickness));
  EXPECT_EQ(shown(typedShapeOf(&RegularizationRecord::thicknessAxis)), "none");
  EXPECT_EQ(shown(typedShapeOf(&LongitudinalRecord::thicknessWearing)), "none");
  // The key editor's two parts and the other fields typed outside a record.
  EXPECT_EQ(shown(shapes::Kilometre), "(3, 0)");
  EXPECT_EQ(shown(shapes::Metres), "(4, 2)");
  EXPECT_EQ(shown(shapes::KilometreLength), "(4, 2)");
  EXPECT_EQ(shown(shapes::AxisSlope), "(-2, 2)");
}

}  // namespace
