/*
 * Runs the two menu levels through which a data file is picked and shown read-only. The outer loop
 * offers the file groups plus the longitudinal profiles; a group opens an inner menu of its files,
 * and both routes end in the same viewing routine. That routine opens the file in a scope tied to
 * the program state, builds its index, chooses the kind to display and hands over to the browser.
 * Menu choices count from 1 and follow the order of the group table, so table order and choice
 * numbers must stay in step.
 */
#include "view/view_menus.h"

#include <vector>

#include "calc/profile_geometry.h"
#include "screen/menus.h"
#include "screen/primitives.h"
#include "store/folder_state.h"
#include "store/file_scope.h"
#include "store/data_file.h"
#include "store/file_names.h"
#include "store/index.h"
#include "view/record_browser.h"

namespace {

struct ViewableFile {
  Text item;
  DataFileSpec file;
  // The kind used unless viewFile finds computed geometry and shows GeometricMedium instead.
  FileKind kind;
};

struct FileGroup {
  Text item;
  std::vector<ViewableFile> files;  // the file menu, without its last item
};

const Text kBackItem = Text("Volver al Menu Anterior"_cp);

// Built on the first call and kept for the rest of the run, so references to its groups stay valid
// while a menu is open.
const std::vector<FileGroup>& fileGroups() {
  static const std::vector<FileGroup> groups = {
      {Text("Geometría de la Nueva Plataforma"_cp),
       {{Text("Geometría de los Perfiles Transversales"_cp), dataFile(kPlatformFile), kinds::GeometricShort},
        {Text("Datos Geométricos entre Perfiles"_cp), dataFile(kIntermediateGeometryFile), kinds::GeometricMedium},
        {Text("Fichero de Cambios en la Geometría"_cp), dataFile(kGeometryChangesFile), kinds::GeometricMedium}}},
      {Text("Nivelación de la Calzada Existente"_cp),
       {{Text("Nivelación en los Perfiles Transversales"_cp), dataFile(kLevellingFile), kinds::Levelling},
        {Text("Nivelaciones del Eje entre Perfiles"_cp), dataFile(kAxisLevellingFile), kinds::LevellingShort}}},
      {Text("Espesores Estructurales en Refuerzo"_cp),
       {{Text("Fichero de Cambios en los Espesores"_cp), dataFile(kThicknessChangesFile), kinds::Structural}}},
      {Text("Espesores de Regularización Definitivos"_cp),
       {{Text("Espesores de Regularización de los Perfiles"_cp), dataFile(kRegularizationFile), kinds::RegularizeLong},
        {Text("Espesores de Regularización entre Perfiles"_cp), dataFile(kIntermediateRegularizationFile),
         kinds::RegularizeShort}}},
  };
  return groups;
}

const Text kLongitudinalItem = Text("Perfiles Longitudinales"_cp);
const Text kMainMenuItem = Text("Volver al Menu Principal"_cp);

// Four groups give choices 1 to 4, the longitudinal item is 5 and the return item 6; viewFiles
// tests for these numbers.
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
    // The back item comes last, so its number equals the item count: with three files, choice 4
    // returns and choices 1 to 3 map to indexes 0 to 2.
    if (chosen == static_cast<int>(items.size())) return;
    const ViewableFile& file = group.files[static_cast<std::size_t>(chosen - 1)];
    viewFile(ui, state, file.file, file.kind, upperNoAccents(file.item));
  }
}


}  // namespace

void viewFile(Ui& ui, ProgramState& state, const DataFileSpec& dataFile, const FileKind& kind, std::string_view title) {
  FileScope files(state.openScopes, state.workingDirectory);
  DataFile& file = files.open(dataFile.name, dataFile.recordLength);
  files.makeCurrent(file);
  // An empty file gets the notice and skips the index and browser, but still reaches the close and
  // window clearing below.
  if (file.count == 0) {
    showNoRecords(ui);
  } else {
    IndexArray index;
    loadIndex(file, index);
    // Computed geometry is shown with its panel.
    const bool computed = kind.family == KindFamily::Geometric && hasComputedGeometry(file, index);
    // Computed results that are no finished run of the present inputs say so.
    const bool stale = (computed || isComputedFile(dataFile.name)) && resultsNotCurrent(state.workingDirectory);
    viewRecords(ui, state, file, computed ? kinds::GeometricMedium : kind, index, title,
                stale ? kNotCurrentNotice : std::string_view());
  }
  files.close(file);
  clearWindow(ui.screen);
}

void viewFiles(Ui& ui, ProgramState& state) {
  const std::vector<Text> items = groupMenuItems();
  for (;;) {
    clearWindow(ui.screen);
    const int chosen = chooseFromMenu(ui, "VISUALIZACION  DE  LOS  FICHEROS"_cp, items, 3, 11);
    // Adding or removing a group in fileGroups shifts 5, 6 and the items[4] title, which must then
    // change together.
    if (chosen == 6) return;
    if (chosen == 5)
      viewFile(ui, state, dataFile(kLongitudinalFile), kinds::LongitudinalLong, upperNoAccents(items[4]));
    else
      viewGroup(ui, state, fileGroups()[static_cast<std::size_t>(chosen - 1)]);
  }
}
