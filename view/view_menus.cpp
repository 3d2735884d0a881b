#include "view/view_menus.h"

#include <vector>

#include "calc/profile_geometry.h"
#include "screen/menus.h"
#include "screen/primitives.h"
#include "store/file_scope.h"
#include "store/data_file.h"
#include "store/file_names.h"
#include "store/index.h"
#include "view/record_browser.h"

namespace {

struct ViewableFile {
  Text item;
  std::string_view name;
  int recordLength;
  FileKind kind;
};

struct FileGroup {
  Text item;
  std::vector<ViewableFile> files;  // the file menu, without its last item
};

const Text kBackItem = Text("Volver al Menu Anterior"_cp);

const std::vector<FileGroup>& fileGroups() {
  static const std::vector<FileGroup> groups = {
      {Text("Geometría de la Nueva Plataforma"_cp),
       {{Text("Geometría de los Perfiles Transversales"_cp), kPlatformFile, GeometryRecord::length,
         kinds::GeometricShort},
        {Text("Datos Geométricos entre Perfiles"_cp), kIntermediateGeometryFile, GeometryRecord::length,
         kinds::GeometricMedium},
        {Text("Fichero de Cambios en la Geometría"_cp), kGeometryChangesFile, GeometryRecord::length,
         kinds::GeometricMedium}}},
      {Text("Nivelación de la Calzada Existente"_cp),
       {{Text("Nivelación en los Perfiles Transversales"_cp), kLevellingFile, LevellingRecord::length, kinds::Levelling},
        {Text("Nivelaciones del Eje entre Perfiles"_cp), kAxisLevellingFile, AxisLevelRecord::length,
         kinds::LevellingShort}}},
      {Text("Espesores Estructurales en Refuerzo"_cp),
       {{Text("Fichero de Cambios en los Espesores"_cp), kThicknessChangesFile, ThicknessRecord::length,
         kinds::Structural}}},
      {Text("Espesores de Regularización Definitivos"_cp),
       {{Text("Espesores de Regularización de los Perfiles"_cp), kRegularizationFile, RegularizationRecord::length,
         kinds::RegularizeLong},
        {Text("Espesores de Regularización entre Perfiles"_cp), kIntermediateRegularizationFile,
         IntermediateRegularizationRecord::length, kinds::RegularizeShort}}},
  };
  return groups;
}

const Text kLongitudinalItem = Text("Perfiles Longitudinales"_cp);
const Text kMainMenuItem = Text("Volver al Menu Principal"_cp);

std::vector<Text> groupMenuItems() {
  std::vector<Text> items;
  for (const auto& group : fileGroups()) items.push_back(group.item);
  items.push_back(kLongitudinalItem);
  items.push_back(kMainMenuItem);
  return items;
}

// The file menu of one group, until its last item goes back.
void viewGroup(Ui& ui, ProgramState& state, const FileGroup& group) {
  std::vector<Text> items;
  for (const auto& file : group.files) items.push_back(file.item);
  items.push_back(kBackItem);
  const Text title = upperNoAccents(group.item);
  for (;;) {
    const int chosen = chooseFromMenu(ui, title, items, 13, 28);
    if (chosen == static_cast<int>(items.size())) return;
    const ViewableFile& file = group.files[static_cast<std::size_t>(chosen - 1)];
    viewFile(ui, state, file.name, file.recordLength, file.kind, upperNoAccents(file.item));
  }
}


}  // namespace

void viewFile(Ui& ui, ProgramState& state, std::string_view fileName, int recordLength, const FileKind& kind,
              std::string_view title) {
  FileScope files(state.openScopes, state.workingDirectory);
  DataFile& file = files.open(fileName, recordLength);
  files.makeCurrent(file);
  if (file.count == 0) {
    showNoRecords(ui);
  } else {
    IndexArray index;
    loadIndex(file, index);
    // Computed geometry is shown with its panel.
    const bool computed = kind.family == KindFamily::Geometric && hasComputedGeometry(file, index);
    viewRecords(ui, state, file, computed ? kinds::GeometricMedium : kind, index, title);
  }
  files.close(file);
  clearWindow(ui.screen);
}

void viewFiles(Ui& ui, ProgramState& state) {
  const std::vector<Text> items = groupMenuItems();
  for (;;) {
    clearWindow(ui.screen);
    const int chosen = chooseFromMenu(ui, "VISUALIZACION  DE  LOS  FICHEROS"_cp, items, 3, 11);
    if (chosen == 6) return;
    if (chosen == 5)
      viewFile(ui, state, kLongitudinalFile, LongitudinalRecord::length, kinds::LongitudinalLong, upperNoAccents(items[4]));
    else
      viewGroup(ui, state, fileGroups()[static_cast<std::size_t>(chosen - 1)]);
  }
}
