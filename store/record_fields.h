/*
 * Gives each record struct a compile-time table of rows, each with a name, a pointer to the member
 * and the shape it is typed in, and derives the rest from the tables. A row's position fixes its
 * field's byte offset, so reordering, inserting or removing rows changes the file layout. The row
 * count is checked against the struct's declared length at compile time. Lookups by member walk
 * the same rows and compare pointers.
 */
#pragma once
// The fields of each record kind in the order of its file, named as the
// record structs name them: the one layout the encoding, the tools' columns
// and their messages all read. Each record is its 11-byte key followed by
// these singles, one after the other.

#include <cstddef>
#include <iterator>
#include <optional>
#include <span>
#include <string_view>

#include "store/field_rules.h"
#include "store/records.h"

// The pointer to member lets one loop over the rows read or write a record's fields through
// r.*member, whatever the record's kind.
template <class R>
struct RecordField {
  std::string_view name;
  float R::*member;
  std::optional<FieldShape> typed{};  // the shape a form types it in; none for a computed field
};

// Declared but not defined: a type with no specialization fails to compile when its list is used,
// instead of passing for a record without fields.
template <class R>
struct RecordFields;

template <>
struct RecordFields<GeometryRecord> {
  using R = GeometryRecord;
  static constexpr RecordField<R> list[] = {
      {"carriagewayWidthLeft", &R::carriagewayWidthLeft, shapes::Width},
      {"carriagewayWidthRight", &R::carriagewayWidthRight, shapes::Width},
      {"shoulderWidthLeft", &R::shoulderWidthLeft, shapes::Width},
      {"shoulderWidthRight", &R::shoulderWidthRight, shapes::Width},
      {"crossSlopeLeft", &R::crossSlopeLeft, shapes::CrossSlope},
      {"crossSlopeRight", &R::crossSlopeRight, shapes::CrossSlope},
  };
};

template <>
struct RecordFields<LevellingRecord> {
  using R = LevellingRecord;
  // Seventeen rows, so 11 + 17 * 4 = 79 bytes. The four usable offsets and readings give no shape,
  // so typed stays empty and typedShapeOf returns nothing for them.
  static constexpr RecordField<R> list[] = {
      {"referenceLevel", &R::referenceLevel, shapes::ReferenceLevel},
      {"referenceReading", &R::referenceReading, shapes::StaffReading},
      {"axisReading", &R::axisReading, shapes::StaffReading},
      {"leftEdgeOffset", &R::leftEdgeOffset, shapes::AxisOffset},
      {"leftEdgeReading", &R::leftEdgeReading, shapes::StaffReading},
      {"usableLeftOffset", &R::usableLeftOffset},
      {"usableLeftReading", &R::usableLeftReading},
      {"readingLeft375", &R::readingLeft375, shapes::StaffReading},
      {"readingLeft250", &R::readingLeft250, shapes::StaffReading},
      {"readingLeft125", &R::readingLeft125, shapes::StaffReading},
      {"rightEdgeOffset", &R::rightEdgeOffset, shapes::AxisOffset},
      {"rightEdgeReading", &R::rightEdgeReading, shapes::StaffReading},
      {"usableRightOffset", &R::usableRightOffset},
      {"usableRightReading", &R::usableRightReading},
      {"readingRight125", &R::readingRight125, shapes::StaffReading},
      {"readingRight250", &R::readingRight250, shapes::StaffReading},
      {"readingRight375", &R::readingRight375, shapes::StaffReading},
  };
};

template <>
struct RecordFields<AxisLevelRecord> {
  using R = AxisLevelRecord;
  // Four rows make 27 bytes, the same as ThicknessRecord, so a record's length alone does not tell
  // these two kinds apart.
  static constexpr RecordField<R> list[] = {
      {"referenceLevel", &R::referenceLevel, shapes::ReferenceLevel},
      {"referenceReading", &R::referenceReading, shapes::StaffReading},
      {"axisReading", &R::axisReading, shapes::StaffReading},
      {"leftEdgeOffset", &R::leftEdgeOffset, shapes::AxisOffset},
  };
};

template <>
struct RecordFields<RegularizationRecord> {
  using R = RegularizationRecord;
  // The rows run left to right and then down, two to a line: thicknessAxis is field 2, at byte 19,
  // and usableLeftOffset is field 3, at byte 23.
  static constexpr RecordField<R> list[] = {
      {"existingAxisLevel", &R::existingAxisLevel},       {"regularizedAxisLevel", &R::regularizedAxisLevel},
      {"thicknessAxis", &R::thicknessAxis},               {"usableLeftOffset", &R::usableLeftOffset},
      {"thicknessUsableLeft", &R::thicknessUsableLeft},   {"thicknessLeft375", &R::thicknessLeft375},
      {"thicknessLeft250", &R::thicknessLeft250},         {"thicknessLeft125", &R::thicknessLeft125},
      {"usableRightOffset", &R::usableRightOffset},       {"thicknessUsableRight", &R::thicknessUsableRight},
      {"thicknessRight125", &R::thicknessRight125},       {"thicknessRight250", &R::thicknessRight250},
      {"thicknessRight375", &R::thicknessRight375},       {"regularizationArea", &R::regularizationArea},
  };
};

template <>
struct RecordFields<IntermediateRegularizationRecord> {
  using R = IntermediateRegularizationRecord;
  // usableRightOffset is field 5 here, at byte 31, but field 8, at byte 43, in
  // RegularizationRecord, so offsets are not interchangeable between the two.
  static constexpr RecordField<R> list[] = {
      {"existingAxisLevel", &R::existingAxisLevel},     {"regularizedAxisLevel", &R::regularizedAxisLevel},
      {"thicknessAxis", &R::thicknessAxis},             {"usableLeftOffset", &R::usableLeftOffset},
      {"thicknessUsableLeft", &R::thicknessUsableLeft}, {"usableRightOffset", &R::usableRightOffset},
      {"thicknessUsableRight", &R::thicknessUsableRight},
  };
};

template <>
struct RecordFields<LongitudinalRecord> {
  using R = LongitudinalRecord;
  static constexpr RecordField<R> list[] = {
      {"usableWidth", &R::usableWidth},           {"existingAxisLevel", &R::existingAxisLevel},
      {"axisLevelBefore", &R::axisLevelBefore},   {"finalAxisLevel", &R::finalAxisLevel},
      {"axisSlope", &R::axisSlope},               {"slopeDifference", &R::slopeDifference},
      {"thicknessWearing", &R::thicknessWearing}, {"thicknessIntermediate", &R::thicknessIntermediate},
      {"thicknessBase1", &R::thicknessBase1},     {"thicknessBase2", &R::thicknessBase2},
  };
};

template <>
struct RecordFields<ThicknessRecord> {
  using R = ThicknessRecord;
  static constexpr RecordField<R> list[] = {
      {"thicknessWearing", &R::thicknessWearing, shapes::LayerThickness},
      {"thicknessIntermediate", &R::thicknessIntermediate, shapes::LayerThickness},
      {"thicknessBase1", &R::thicknessBase1, shapes::LayerThickness},
      {"thicknessBase2", &R::thicknessBase2, shapes::LayerThickness},
  };
};

template <class R>
constexpr std::span<const RecordField<R>> fieldsOf() {
  return RecordFields<R>::list;
}

// Field offsets count from here: field 0 starts at byte 11, field 1 at byte 15.
inline constexpr int kKeyLength = 11;

// Where field i of a record starts.
constexpr int fieldOffset(std::size_t i) { return kKeyLength + 4 * static_cast<int>(i); }

template <class R>
constexpr bool fieldsFillRecord() {
  // Only the number of rows is checked, not their order: two rows exchanged would still pass, yet
  // swap two fields in the file.
  return fieldOffset(std::size(RecordFields<R>::list)) == R::length;
}
// A kind is checked only when named here, so a new one needs its own term.
static_assert(fieldsFillRecord<GeometryRecord>() && fieldsFillRecord<LevellingRecord>() &&
              fieldsFillRecord<AxisLevelRecord>() && fieldsFillRecord<RegularizationRecord>() &&
              fieldsFillRecord<IntermediateRegularizationRecord>() && fieldsFillRecord<LongitudinalRecord>() &&
              fieldsFillRecord<ThicknessRecord>());

// The shape a field is typed in, nothing for a computed one.
template <class R>
constexpr std::optional<FieldShape> typedShapeOf(float R::*member) {
  for (const RecordField<R>& f : fieldsOf<R>())
    if (f.member == member) return f.typed;
  // Reached when the member is in no row; a computed field has already returned its empty shape
  // above, so callers get the same answer for both.
  return std::nullopt;
}
// The same for a field known to be typed: a computed one fails to compile.
template <class R>
consteval FieldShape typedShape(float R::*member) {
  const std::optional<FieldShape> shape = typedShapeOf(member);
  // A throw cannot be part of a constant expression, so reaching this one stops compilation; it
  // never runs in the program.
  if (!shape) throw "a computed field is typed in no form";
  return *shape;
}

// The name of a field.
template <class R>
constexpr std::string_view fieldName(float R::*member) {
  for (const RecordField<R>& f : fieldsOf<R>())
    if (f.member == member) return f.name;
  // A member in no row gives an empty name, not an error.
  return {};
}
