// The Ins dialogue of the record browser: one record added, or one corrected.

#include <cstdint>
#include <optional>

#include "forms/form_dispatch.h"
#include "forms/record_forms.h"
#include "screen/field_editor.h"
#include "screen/menus.h"
#include "screen/primitives.h"
#include "view/record_browser.h"
#include "view/record_panel.h"

namespace {

// The profile's geometry, for the regularization computed with its levelling.
GeometryRecord profileGeometry(ProgramState& state, DataFile& platform, const ProfileKey& key) {
  GeometryRecord geometry = state.geometry;
  const std::int32_t number = findRecord(key, state.profileIndex);
  if (number != 0) readRecord(platform, number, geometry);
  // The levelling form gives the levelling record the geometry's key.
  geometry.profileKey = key;
  return geometry;
}

// LEVELING.DAT and REGTRANS.DAT are written in step, at the same record number.
void editLevelling(Ui& ui, ProgramState& state, const LevellingFiles& files, std::int32_t number,
                   const ProfileKey& key) {
  const GeometryRecord geometry = profileGeometry(state, files.platform, key);
  state.levelling.profileKey = key;
  profileLevellingForm(ui, state.references, geometry, state.levelling, state.regularization);
  writeRecord(files.levelling, number, state.levelling);
  writeRecord(files.regularization, number, state.regularization);
}

// The file the dialogue types into: one of a kind typed alone, or LEVELING.DAT with its side files.
struct InsertTarget {
  DataFile& file;
  FileKind kind;
  std::optional<EditableKind> editable;
  const LevellingFiles* levelling;
};

void editRecord(Ui& ui, ProgramState& state, const InsertTarget& target, std::int32_t number, const ProfileKey& key) {
  if (target.levelling != nullptr)
    editLevelling(ui, state, *target.levelling, number, key);
  else
    editRecordOfKind(ui, state, *target.editable, target.file, number, key);
}

int insertOrCorrect(Ui& ui, ProgramState& state, const InsertTarget& target, IndexArray& index, KeyRange keyRange,
                    BrowseMode mode) {
  DataFile& file = target.file;
  const bool correctionsOnly = mode == BrowseMode::LockAdds;
  for (;;) {
    const ProfileKey key = readProfileKey(ui, keyRange, state.stretchBounds);
    const std::int32_t found = findRecord(key, index);
    if (found == 0) {
      if (correctionsOnly) {
        errorBeep(ui);
        continue;
      }
      // Appended after the file's last record: after deletions in this
      // browsing the index holds fewer entries than the file has records, and
      // index count + 1 would overwrite a record that is still kept.
      const std::int32_t number = file.count + 1;
      editRecord(ui, state, target, number, key);
      insertInOrder(index, IndexEntry{key, number});
      return 1;
    }
    errorBeep(ui);
    if (target.kind == kinds::LevellingShort) continue;  // an existing axis point is not corrected here
    if (target.kind != kinds::GeometricShort) {
      showRecordPanel(ui, state, target.kind, file, found);
      if (askYesNo(ui, "DESEA CORREGIR ESTE PERFIL YA EXISTENTE"_cp, 1, 25) == 0) return 0;
    }
    editRecord(ui, state, target, found, key);
    sortIndex(index);
    return 0;
  }
}

}  // namespace

int insertOrCorrectRecord(Ui& ui, ProgramState& state, DataFile& file, EditableKind kind, IndexArray& index,
                          KeyRange keyRange, BrowseMode mode) {
  return insertOrCorrect(ui, state, {file, kind.kind(), kind, nullptr}, index, keyRange, mode);
}

int insertOrCorrectLevelling(Ui& ui, ProgramState& state, const LevellingFiles& files, IndexArray& index,
                             KeyRange keyRange, BrowseMode mode) {
  return insertOrCorrect(ui, state, {files.levelling, kinds::Levelling, std::nullopt, &files}, index, keyRange, mode);
}
