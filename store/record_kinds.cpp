/*
 * Maps a text tag to its record kind, and a kind to its record length in bytes, with None and 0
 * for no match.
 */
#include "store/records.h"

RecordKind recordKindOfTag(std::string_view tag) {
  // The exact tag LevellingShort gives AxisLevel; other tags that pass this test give Levelling,
  // even if they would pass a later one.
  if (tagContains(tag, "Levelling")) return tag == "LevellingShort" ? RecordKind::AxisLevel : RecordKind::Levelling;
  if (tagContains(tag, "Geometric")) return RecordKind::Geometry;
  if (tagContains(tag, "Regularize")) {
    return tag == "RegularizeShort" ? RecordKind::IntermediateRegularization : RecordKind::Regularization;
  }
  if (tagContains(tag, "Longitudinal")) return RecordKind::Longitudinal;
  if (tag == "Structural") return RecordKind::Thickness;
  return RecordKind::None;
}

int recordLengthOf(RecordKind kind) {
  switch (kind) {
    case RecordKind::Geometry:
      return GeometryRecord::length;
    case RecordKind::Levelling:
      return LevellingRecord::length;
    case RecordKind::AxisLevel:
      return AxisLevelRecord::length;
    case RecordKind::Regularization:
      return RegularizationRecord::length;
    case RecordKind::IntermediateRegularization:
      return IntermediateRegularizationRecord::length;
    case RecordKind::Longitudinal:
      return LongitudinalRecord::length;
    case RecordKind::Thickness:
      return ThicknessRecord::length;
    // Listing None instead of a default lets compilers with switch warnings report a newly added
    // kind.
    case RecordKind::None:
      break;
  }
  return 0;
}
