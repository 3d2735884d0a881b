/*
 * Looks up file kinds by their tag text and gives the record length belonging to a record kind.
 */
#include "store/file_kind.h"

#include <array>
#include <utility>

#include "store/records.h"

std::optional<FileKind> parseFileKind(std::string_view tag) {
  static constexpr std::array<std::pair<std::string_view, FileKind>, 11> kTags = {{
      {"GeometricShort", kinds::GeometricShort},
      {"GeometricMedium", kinds::GeometricMedium},
      {"Levelling", kinds::Levelling},
      {"LevellingShort", kinds::LevellingShort},
      {"Regularize", kinds::Regularize},
      {"RegularizeShort", kinds::RegularizeShort},
      {"RegularizeLong", kinds::RegularizeLong},
      {"LongitudinalShort", kinds::LongitudinalShort},
      {"LongitudinalMedium", kinds::LongitudinalMedium},
      {"LongitudinalLong", kinds::LongitudinalLong},
      {"Structural", kinds::Structural},
  }};
  // The comparison is exact, including case. The tag does not always name the record:
  // "LevellingShort" gives a kind whose record is AxisLevel, for which recordLengthOf returns
  // AxisLevelRecord::length.
  for (const auto& [text, kind] : kTags)
    if (text == tag) return kind;
  return std::nullopt;
}

int recordLengthOf(RecordKind kind) {
  // Without a default label, a compiler that warns about unhandled enumerators can point here when
  // RecordKind grows; a kind with no case would get length 0, the same as None.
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
    case RecordKind::None:
      break;
  }
  return 0;
}
