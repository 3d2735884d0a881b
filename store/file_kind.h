#pragma once
// What kind of file a routine handles and how it is presented: the record
// kind, the family of its panel and the variant word that picks the panel's
// lines. Parsed once from the old kind tags; code passes the constants below.

#include <optional>
#include <string_view>

enum class RecordKind { None, Geometry, Levelling, AxisLevel, Regularization, IntermediateRegularization, Longitudinal, Thickness };

enum class KindFamily { None, Geometric, Levelling, Regularize, Longitudinal, Structural };
enum class KindVariant { Plain, Short, Medium, Long };

// The detail panel a kind reads its record for and draws.
enum class PanelKind { None, Geometry, Levelling, AxisLevel, Regularization, IntermediateRegularization, Longitudinal, Thickness };

struct FileKind {
  KindFamily family = KindFamily::None;
  KindVariant variant = KindVariant::Plain;
  RecordKind record = RecordKind::None;
  PanelKind panel = PanelKind::None;
  friend constexpr bool operator==(const FileKind&, const FileKind&) = default;
};

namespace kinds {
// The index of profiles reads its record like any geometry; its panel shows nothing.
inline constexpr FileKind GeometricShort{KindFamily::Geometric, KindVariant::Short, RecordKind::Geometry,
                                         PanelKind::Geometry};
inline constexpr FileKind GeometricMedium{KindFamily::Geometric, KindVariant::Medium, RecordKind::Geometry,
                                          PanelKind::Geometry};
inline constexpr FileKind Levelling{KindFamily::Levelling, KindVariant::Plain, RecordKind::Levelling, PanelKind::Levelling};
inline constexpr FileKind LevellingShort{KindFamily::Levelling, KindVariant::Short, RecordKind::AxisLevel,
                                         PanelKind::AxisLevel};
inline constexpr FileKind Regularize{KindFamily::Regularize, KindVariant::Plain, RecordKind::Regularization,
                                     PanelKind::Regularization};
inline constexpr FileKind RegularizeShort{KindFamily::Regularize, KindVariant::Short,
                                          RecordKind::IntermediateRegularization, PanelKind::IntermediateRegularization};
inline constexpr FileKind RegularizeLong{KindFamily::Regularize, KindVariant::Long, RecordKind::Regularization,
                                         PanelKind::Regularization};
inline constexpr FileKind LongitudinalShort{KindFamily::Longitudinal, KindVariant::Short, RecordKind::Longitudinal,
                                            PanelKind::Longitudinal};
inline constexpr FileKind LongitudinalMedium{KindFamily::Longitudinal, KindVariant::Medium, RecordKind::Longitudinal,
                                             PanelKind::Longitudinal};
inline constexpr FileKind LongitudinalLong{KindFamily::Longitudinal, KindVariant::Long, RecordKind::Longitudinal,
                                           PanelKind::Longitudinal};
inline constexpr FileKind Structural{KindFamily::Structural, KindVariant::Plain, RecordKind::Thickness,
                                     PanelKind::Thickness};
}  // namespace kinds

// A kind whose records are typed into their own file alone: every kind but
// the levellings of profiles, which are typed with their side files. Made
// from a constant, a levelling kind fails to compile; a kind known only at
// run time goes through editableKind.
class EditableKind {
 public:
  consteval EditableKind(FileKind kind) : kind_(kind) {
    if (kind == kinds::Levelling) throw "levellings are typed with their side files";
  }
  constexpr const FileKind& kind() const { return kind_; }

 private:
  struct Checked {};
  constexpr EditableKind(FileKind kind, Checked) : kind_(kind) {}
  friend constexpr std::optional<EditableKind> editableKind(const FileKind& kind);
  FileKind kind_;
};

// Nothing for the levellings of profiles.
constexpr std::optional<EditableKind> editableKind(const FileKind& kind) {
  if (kind == kinds::Levelling) return std::nullopt;
  return EditableKind(kind, EditableKind::Checked{});
}

// The kind named by one of the eleven tag texts ("GeometricShort", ...);
// nothing for any other text.
std::optional<FileKind> parseFileKind(std::string_view tag);
// Record length of a kind (0 for None).
int recordLengthOf(RecordKind kind);

// How a browser may change its file: view only, correct existing records
// only, or add, correct and delete.
enum class BrowseMode { Edit, Lock, LockAdds };
