#include "app/startup.h"

#include "app/banner.h"
#include "app/program_end.h"
#include "app/working_directory.h"
#include "screen/menus.h"
#include "screen/primitives.h"
#include "store/file_group.h"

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

void startUp(Ui& ui, ProgramState& state) {
  drawStartScreen(ui);
  for (;;) {
    moveCursor(ui.screen, 21, 4);
    writeText(ui.screen, "UNIDAD Y DIRECTORIO DE TRABAJO = "_cp);
    const Text answer = readWorkingDirectory(ui);
    if (answer != kEscAnswer) {
      state.workingDirectory = answer;
      break;
    }
    if (askYesNo(ui, "DESEA  SALIR  DEL  PROGRAMA"_cp, 2, 25) == -1) endProgramClearingScreen(ui);
  }
  createWorkingDirectory(state);
  // A capavial-csv import killed half-way is completed before any step reads the files.
  finishInterruptedReplacement(state.workingDirectory);
}
