// Step 12: after the preparation of the longitudinal regularization, the
// user may go back to earlier data; the return menu undoes the step of what
// is to be entered again and the pass starts over at step 1.

#include <array>
#include <vector>

#include "app/guided_steps.h"
#include "app/step_table.h"
#include "screen/menus.h"
#include "screen/primitives.h"

namespace {

struct ReturnItem {
  std::string_view item;
  int step;  // the step whose work is entered again
};

constexpr std::array<ReturnItem, 3> kReturnMenu = {{
    {"Geometría de la Nueva Plataforma"_cp, 1},
    {"Nivelación de la Calzada Existente"_cp, 4},
    {"Espesores Estructurales en Refuerzo"_cp, 6},
}};

// The step's undo, and the indexes whose building steps it clears:
// ProfileIndex with the kilometre part of step 1, IntermediateIndex with step 5.
void returnTo(ProgramState& state, const StepRow& step) {
  clearFlags(state, step.undoClears);
  if (!state.activityFlags[kmLengthsDone]) state.profileIndex.clear();
  if (!state.activityFlags[axisLevellingDone]) state.intermediateIndex.clear();
}

}  // namespace

bool runPreviousActivitiesCheck(PassContext& pass) {
  Ui& ui = pass.ui;
  clearArea(ui, 80, 7, 19, 1);
  const bool back = askYesNo(ui, "DESEA  COMPROBACION  DE  ACTIVIDADES  ANTERIORES"_cp, 3, 19) != 0;
  ui.screen.colour = attr::Normal;
  if (!back) return true;
  closeLongitudinalStage(pass);
  std::vector<Text> items;
  for (const ReturnItem& r : kReturnMenu) items.emplace_back(r.item);
  const int choice = chooseFromMenu(ui, "RETORNO  A  LA  INTRODUCCION  DE  DATOS  DE : "_cp, items, 19, 0);
  returnTo(pass.state, guidedStep(kReturnMenu[static_cast<std::size_t>(choice - 1)].step));
  pass.restartPass = true;
  return true;
}
