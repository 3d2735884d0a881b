#include "app/startup.h"

#include <algorithm>

#include "app/banner.h"
#include "app/program_end.h"
#include "app/working_directory.h"
#include "screen/menus.h"
#include "screen/primitives.h"
#include "store/file_group.h"
#include "store/working_folder.h"

void resetProgramState(ProgramState& state) { state = ProgramState{}; }

void drawStartScreen(Ui& ui) {
  Screen& s = ui.screen;
  clearWholeScreen(s);
  showBanner(ui);
  drawBox(ui, 78, 11, 5, 1, 2);
  showCentred(ui, "   Revisión  2.0   "_cp, 2, 17);
  drawBox(ui, 78, 2, 20, 1, 2);
  s.cursorVisible = false;
  moveCursor(s, 22, 4);
  writeText(s, "[ Por defecto = A:\\ ]"_cp);
}

Text folderHolderLine(const FolderHolder& holder) {
  Text line(" DIRECTORIO EN USO POR "_cp);
  line += cp850::fromUtf8(holder.program.empty() ? "OTRO PROGRAMA" : holder.program);
  if (!holder.pid.empty()) line += " (PROCESO " + cp850::fromUtf8(holder.pid) + ")";
  if (!holder.since.empty()) line += " DESDE " + cp850::fromUtf8(holder.since);
  line += " ";
  if (line.size() > static_cast<std::size_t>(Screen::Cols)) line.resize(Screen::Cols);
  return line;
}

namespace {

// The folder is held by another program: said on row 19, between the two
// boxes, until a folder is entered; the field is emptied for another answer.
void showFolderHolder(Ui& ui, const FolderHolder& holder, std::size_t typedLength) {
  errorBeep(ui);
  blankAt(ui, 19, 1, Screen::Cols);
  showCentred(ui, folderHolderLine(holder), 2, 19);
  blankAt(ui, 21, 37, std::min<int>(static_cast<int>(typedLength), Screen::Cols - 37));
}

}  // namespace

void startUp(Ui& ui, ProgramState& state) {
  drawStartScreen(ui);
  for (;;) {
    moveCursor(ui.screen, 21, 4);
    writeText(ui.screen, "UNIDAD Y DIRECTORIO DE TRABAJO = "_cp);
    const Text answer = readWorkingDirectory(ui);
    if (answer == kEscAnswer) {
      if (askYesNo(ui, "DESEA  SALIR  DEL  PROGRAMA"_cp, 2, 25) == -1) endProgramClearingScreen(ui);
      continue;
    }
    state.workingDirectory = answer;
    createWorkingDirectory(state);
    // One writer at a time: held until the program ends. Killed runs' leftovers
    // (an import half done, scratch copies) are cleared once it is held.
    const FolderLockOutcome lock =
        enterWorkingFolder(state.folderLock, state.workingDirectory, FolderAccess::Write, "capavial");
    if (lock.holder) {
      showFolderHolder(ui, *lock.holder, answer.size());
      continue;
    }
    // A folder whose lock file cannot be made here (read-only) is entered
    // as before: its first write meets the error handler.
    if (!lock.taken) finishInterruptedReplacement(state.workingDirectory);
    return;
  }
}
