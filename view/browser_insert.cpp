// The Ins dialogue of the record browser: one record added, or one corrected.

#include <cstdint>

#include "forms/form_dispatch.h"
#include "forms/record_forms.h"
#include "screen/field_editor.h"
#include "screen/menus.h"
#include "screen/primitives.h"
#include "view/record_browser.h"
#include "view/record_panel.h"

namespace {

// The profile's geometry, for the regularization computed with its levelling.
GeometryRecord profileGeometry(ProgramState& state, const ProfileKey& key) {
  GeometryRecord geometry = state.geometry;
  const std::int32_t number = findRecord(key, state.profileIndex);
  if (number != 0 && state.platformFile != nullptr) readRecord(*state.platformFile, number, geometry);
  // The levelling form gives the levelling record the geometry's key.
  geometry.profileKey = key;
  return geometry;
}

// LEVELING.DAT and REGTRANS.DAT are written in step, at the same record number.
void editLevelling(Ui& ui, ProgramState& state, DataFile& file, std::int32_t number, const ProfileKey& key) {
  const GeometryRecord geometry = profileGeometry(state, key);
  state.levelling.profileKey = key;
  // A regularization key of NULs would ask for the calculation only; here the form must show.
  state.regularization.profileKey = key;
  profileLevellingForm(ui, state.references, geometry, state.levelling, state.regularization);
  writeRecord(file, number, state.levelling);
  if (state.regularizationFile != nullptr) writeRecord(*state.regularizationFile, number, state.regularization);
}

void editRecord(Ui& ui, ProgramState& state, DataFile& file, std::int32_t number, const ProfileKey& key) {
  if (state.kindTag == "Levelling")
    editLevelling(ui, state, file, number, key);
  else
    editRecordOfKind(ui, state, file, number, key);
}

}  // namespace

int insertOrCorrectRecord(Ui& ui, ProgramState& state, DataFile& file, IndexArray& index, std::string_view keyMode,
                          std::string_view mode) {
  const bool correctionsOnly = mode == "LockAdds";
  for (;;) {
    const ProfileKey key = readProfileKey(ui, keyMode, state.stretchBounds);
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
      index.push_back(IndexEntry{key, number});
      editRecord(ui, state, file, number, key);
      sortIndex(index);
      return 1;
    }
    errorBeep(ui);
    if (state.kindTag == "LevellingShort") continue;  // an existing axis point is not corrected here
    if (state.kindTag != "GeometricShort") {
      showRecordPanel(ui, state, file, found);
      if (askYesNo(ui, "DESEA CORREGIR ESTE PERFIL YA EXISTENTE"_cp, 1, 25) == 0) return 0;
    }
    editRecord(ui, state, file, found, key);
    sortIndex(index);
    return 0;
  }
}
