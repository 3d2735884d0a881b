/*
 * Describes each record struct as a constant table of column names and member pointers, so that
 * generic code can go through the fields without knowing the struct. The tables follow the order
 * of the fields in the file, columnsOf hands one out by record type, and columnName searches it
 * the other way, from member to name. A compile-time check ties the number of columns to the
 * record length; it does not notice swapped entries or a wrong name.
 */
#pragma once
// The columns of each record kind: its numeric fields in file order, named
// as the record structs name them. The key comes first, as profileKey.

#include <span>
#include <string_view>

#include "store/records.h"

// Kept out of the tables, whose members are all floats; code that goes through the columns has to
// handle the key separately.
inline constexpr std::string_view kKeyColumn = "profileKey";

template <class R>
struct Column {
  // A view of a string literal, so it stays valid for the whole run.
  std::string_view name;
  // Applied to a record as record.*member, for reading as well as writing.
  float R::*member;
};

// Declared without a body, so using a record type that has no table fails to compile.
template <class R>
struct RecordColumns;

template <>
struct RecordColumns<GeometryRecord> {
  using R = GeometryRecord;
  // Six columns, so the record is 11 + 24 = 35 bytes long.
  static constexpr Column<R> list[] = {
      {"carriagewayWidthLeft", &R::carriagewayWidthLeft}, {"carriagewayWidthRight", &R::carriagewayWidthRight},
      {"shoulderWidthLeft", &R::shoulderWidthLeft},       {"shoulderWidthRight", &R::shoulderWidthRight},
      {"crossSlopeLeft", &R::crossSlopeLeft},             {"crossSlopeRight", &R::crossSlopeRight},
  };
};

template <>
struct RecordColumns<LevellingRecord> {
  using R = LevellingRecord;
  // The two sides are not mirrored: after the edge and usable ends, the left readings run from 375
  // down to 125 and the right ones from 125 up to 375. Reordering them for symmetry would attach
  // names to the wrong bytes.
  static constexpr Column<R> list[] = {
      {"referenceLevel", &R::referenceLevel},       {"referenceReading", &R::referenceReading},
      {"axisReading", &R::axisReading},             {"leftEdgeOffset", &R::leftEdgeOffset},
      {"leftEdgeReading", &R::leftEdgeReading},     {"usableLeftOffset", &R::usableLeftOffset},
      {"usableLeftReading", &R::usableLeftReading}, {"readingLeft375", &R::readingLeft375},
      {"readingLeft250", &R::readingLeft250},       {"readingLeft125", &R::readingLeft125},
      {"rightEdgeOffset", &R::rightEdgeOffset},     {"rightEdgeReading", &R::rightEdgeReading},
      {"usableRightOffset", &R::usableRightOffset}, {"usableRightReading", &R::usableRightReading},
      {"readingRight125", &R::readingRight125},     {"readingRight250", &R::readingRight250},
      {"readingRight375", &R::readingRight375},
  };
};

template <>
struct RecordColumns<AxisLevelRecord> {
  using R = AxisLevelRecord;
  // These names also open the levelling table, but the members belong to another struct, so the
  // tables cannot be shared.
  static constexpr Column<R> list[] = {
      {"referenceLevel", &R::referenceLevel},
      {"referenceReading", &R::referenceReading},
      {"axisReading", &R::axisReading},
      {"leftEdgeOffset", &R::leftEdgeOffset},
  };
};

template <>
struct RecordColumns<RegularizationRecord> {
  using R = RegularizationRecord;
  // The thicknesses follow the same unmirrored order as the levelling readings, inward on the left
  // and outward on the right.
  static constexpr Column<R> list[] = {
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
struct RecordColumns<IntermediateRegularizationRecord> {
  using R = IntermediateRegularizationRecord;
  // Only the axis and the two usable ends: seven columns, 39 bytes, against fourteen and 67 for a
  // profile's regularization.
  static constexpr Column<R> list[] = {
      {"existingAxisLevel", &R::existingAxisLevel},     {"regularizedAxisLevel", &R::regularizedAxisLevel},
      {"thicknessAxis", &R::thicknessAxis},             {"usableLeftOffset", &R::usableLeftOffset},
      {"thicknessUsableLeft", &R::thicknessUsableLeft}, {"usableRightOffset", &R::usableRightOffset},
      {"thicknessUsableRight", &R::thicknessUsableRight},
  };
};

template <>
struct RecordColumns<LongitudinalRecord> {
  using R = LongitudinalRecord;
  // The last four names recur in the thickness table, so a column name identifies a field only
  // together with its record kind.
  static constexpr Column<R> list[] = {
      {"usableWidth", &R::usableWidth},           {"existingAxisLevel", &R::existingAxisLevel},
      {"axisLevelBefore", &R::axisLevelBefore},   {"finalAxisLevel", &R::finalAxisLevel},
      {"axisSlope", &R::axisSlope},               {"slopeDifference", &R::slopeDifference},
      {"thicknessWearing", &R::thicknessWearing}, {"thicknessIntermediate", &R::thicknessIntermediate},
      {"thicknessBase1", &R::thicknessBase1},     {"thicknessBase2", &R::thicknessBase2},
  };
};

template <>
struct RecordColumns<ThicknessRecord> {
  using R = ThicknessRecord;
  // Four columns make 27 bytes, the same as an axis level record, so the length alone does not
  // tell these two kinds apart.
  static constexpr Column<R> list[] = {
      {"thicknessWearing", &R::thicknessWearing},
      {"thicknessIntermediate", &R::thicknessIntermediate},
      {"thicknessBase1", &R::thicknessBase1},
      {"thicknessBase2", &R::thicknessBase2},
  };
};

template <class R>
constexpr std::span<const Column<R>> columnsOf() {
  // The span refers to a static array and can be kept without a lifetime concern.
  return RecordColumns<R>::list;
}

// Every record is the key and then its singles: one column per 4 bytes.
template <class R>
constexpr bool columnsFillRecord() {
  // The key takes 11 bytes, as in " 12+ 045.67".
  return 11 + 4 * static_cast<int>(std::size(RecordColumns<R>::list)) == R::length;
}
// A field added to a struct and its length but not to its table stops the build here. A new record
// kind has to be added to this list to be covered.
static_assert(columnsFillRecord<GeometryRecord>() && columnsFillRecord<LevellingRecord>() &&
              columnsFillRecord<AxisLevelRecord>() && columnsFillRecord<RegularizationRecord>() &&
              columnsFillRecord<IntermediateRegularizationRecord>() && columnsFillRecord<LongitudinalRecord>() &&
              columnsFillRecord<ThicknessRecord>());

// The column of a field.
template <class R>
constexpr std::string_view columnName(float R::*member) {
  // Member pointers are compared, not names, so renaming a column does not affect the search.
  for (const Column<R>& c : columnsOf<R>())
    if (c.member == member) return c.name;
  // A member without a column gives an empty name, not an error.
  return {};
}
