#include "app/main_menu.h"

#include <vector>

#include "app/guided_execution.h"
#include "app/program_end.h"
#include "platform/unwind.h"
#include "print/print_menu.h"
#include "screen/menus.h"
#include "screen/primitives.h"
#include "view/view_menus.h"

namespace {
const std::vector<Text>& mainMenuItems() {
  static const std::vector<Text> items = {
      Text("  EJECUCION    DEL    PROGRAMA  "_cp),
      Text("VISUALIZACION  DE  LOS  FICHEROS"_cp),
      Text("  IMPRESION  DE  LOS  FICHEROS  "_cp),
      Text("   F  I  N  A  L  I  Z  A  R    "_cp),
  };
  return items;
}

void showRow21Message(Ui& ui, const ProgramState& state) {
  if (state.activityFlags[runComplete]) {
    // 37 + a working directory of up to 43 characters + 2 may pass 80 by two:
    // only the closing blanks are cut, so that nothing runs onto row 22.
    const Text message = Text("  LOS FICHEROS QUEDAN GRABADOS EN >> "_cp) + state.workingDirectory + "  ";
    showCentred(ui, Text(message, 0, Screen::Cols), 2, 21);
  } else if (state.workingDirectory.find("C:\\") == Text::npos) {
    showCentred(ui, "   NO RETIRE EL DISCO DURANTE TODA LA EJECUCION DEL PROGRAMA   "_cp, 2, 21);
  }
}
// A complete run leaves a pass nothing to do; the pass is skipped and the
// menu says why, on a row that its screens otherwise leave blank.
void showRunCompleteNotice(Ui& ui) {
  showCentred(ui, "EJECUCION COMPLETA: PARA OTRA, FINALIZAR Y VOLVER A ARRANCAR EL PROGRAMA"_cp, 3, 23);
}
}  // namespace

void runMainMenuChoice(Ui& ui, ProgramState& state, int choice) {
  switch (choice) {
    case 1:
      guidedExecution(ui, state);
      break;
    case 2:
      viewFiles(ui, state);
      break;
    case 3:
      printFiles(ui, state);
      break;
    default:
      break;
  }
}

int showMainMenu(Ui& ui, ProgramState& state, bool passSkipped) {
  Screen& s = ui.screen;
  clearWholeScreen(s);
  showRow21Message(ui, state);
  if (passSkipped) showRunCompleteNotice(ui);
  state.activityTitle = Text("REGULARIZACION  CON  MEZCLAS  BITUMINOSAS"_cp);
  drawBox(ui, 61, 12, 5, 0, 2);
  return chooseFromMenu(ui, state.activityTitle, mainMenuItems(), 8, 0);
}

void mainMenuLoop(Ui& ui, ProgramState& state, MainMenuChoiceRunner runChoice) {
  bool passSkipped = false;
  for (;;) {
    try {
      const int choice = showMainMenu(ui, state, passSkipped);
      passSkipped = choice == 1 && state.activityFlags[runComplete];
      if (choice == 4) endProgramClearingScreen(ui);
      runChoice(ui, state, choice);
    } catch (const RestartAtMainMenu&) {
      // The activity is abandoned; flags, working directory and tables stay.
    }
  }
}
