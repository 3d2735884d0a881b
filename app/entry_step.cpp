/*
 * Draws the framed titles of the steps and takes a change file from its help screen to the user's
 * confirmation. runChangesEntry drops unwanted records while the help text is still showing, then
 * passes the file to enterFileAndConfirm, whose answer becomes its own result.
 */
#include "app/entry_step.h"

#include "screen/menus.h"
#include "screen/primitives.h"
#include "store/file_scope.h"
#include "view/record_browser.h"

void showStepBanner(Ui& ui, std::string_view title, int row) {
  Screen& s = ui.screen;
  clearWholeScreen(s);
  showCentred(ui, title, 3, row);
  drawBox(ui, static_cast<int>(title.size()) + 4, 1, row - 1, 0, 2);
  // A calculation waits for no key; shown now, the banner stays while it computes.
  ui.console.present(s);
}

bool enterFileAndConfirm(Ui& ui, ProgramState& state, DataFile& file, EditableKind kind, IndexArray& index,
                         std::string_view title) {
  loadIndex(file, index);
  const std::int32_t count = browseRecords(ui, state, file, kind, index, BrowseMode::Edit, title);
  if (count == 0) return false;
  const bool complete =
      askYesNo(ui, "QUEDA  COMPLETA  LA  INTRODUCCION  DE  DATOS"_cp, 3, ui.screen.cursorRow) != 0;
  ui.screen.colour = attr::Normal;
  return complete;
}

void drawTitledWindow(Ui& ui, std::string_view title, int bottomRow) {
  Screen& s = ui.screen;
  clearWholeScreen(s);
  drawBox(ui, 76, 1, 1, 2, 2);
  showCentred(ui, title, 3, 2);
  // Set after the title is drawn, so that the window starts below the box.
  setWindow(s, 4, bottomRow);
  moveCursor(s, 4, 1);
}

void waitUnderHelpScreen(Ui& ui) { waitAnyKey(ui, 24); }

bool runChangesEntry(Ui& ui, ProgramState& state, void (*help)(Ui&, const Text&), std::string_view fileName,
                     EditableKind kind) {
  help(ui, state.activityTitle);
  // The file below is a reference obtained from this scope, which therefore has to live until the
  // browser and the question are over.
  FileScope files(state.openScopes, state.workingDirectory);
  DataFile& file = files.open(fileName, recordLengthOf(kind.kind().record));
  files.makeCurrent(file);
  if (file.count > 0) {
    // Serves only to drop records; enterFileAndConfirm loads a separate index from the file
    // afterwards.
    IndexArray stretch;
    loadIndex(file, stretch);
    keepStretchRecords(file, stretch, state.stretchBounds);
  }
  waitUnderHelpScreen(ui);
  IndexArray index;
  return enterFileAndConfirm(ui, state, file, kind, index, state.activityTitle);
}
