#include "forms/form_dispatch.h"

#include "forms/record_forms.h"
#include "store/records.h"

namespace {
// The profile index asks no geometry, so the held record (filled by whatever
// geometry was last browsed) must not leak into PLATFORM.DAT: a new profile
// gets zeros until the geometry step fills it (zero cross slopes are what the
// view takes for geometry not yet computed), and an existing one keeps its
// own numbers. If its read is skipped after a disk error nothing is written,
// so the record stays as it is on disk.
bool takeIndexGeometry(DataFile& file, std::int32_t recordNumber, GeometryRecord& record) {
  if (recordNumber > file.count) {
    record = GeometryRecord{};
    return true;
  }
  return readRecord(file, recordNumber, record);
}
}  // namespace

void editRecordOfKind(Ui& ui, ProgramState& state, EditableKind editable, DataFile& file, std::int32_t recordNumber,
                      const ProfileKey& key) {
  const FileKind& kind = editable.kind();
  if (kind == kinds::LevellingShort) {
    state.axisLevel.profileKey = key;
    axisLevellingForm(ui, state.references, state.axisLevel);
    writeRecord(file, recordNumber, state.axisLevel);
  } else if (kind.family == KindFamily::Geometric) {
    if (kind.variant == KindVariant::Short && !takeIndexGeometry(file, recordNumber, state.geometry)) return;
    state.geometry.profileKey = key;
    geometryForm(ui, kind, state.geometry);
    writeRecord(file, recordNumber, state.geometry);
  } else if (kind == kinds::Regularize) {
    state.regularization.profileKey = key;
    writeRecord(file, recordNumber, state.regularization);
  } else if (kind == kinds::Structural) {
    state.thickness.profileKey = key;
    thicknessForm(ui, state.thickness);
    writeRecord(file, recordNumber, state.thickness);
  }
}
