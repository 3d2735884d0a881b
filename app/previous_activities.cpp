// Step 12: after the preparation of the longitudinal regularization, the
// user may go back to earlier data; the return menu clears the flags of what
// is to be entered again and the pass starts over at step 1.

#include <vector>

#include "app/guided_steps.h"
#include "screen/menus.h"
#include "screen/primitives.h"

namespace {

void clearFlags(ProgramState& state, std::initializer_list<ActivityFlag> flags) {
  for (ActivityFlag f : flags) state.activityFlags[f] = false;
}

void returnTo(ProgramState& state, int choice) {
  switch (choice) {
    case 1:
      state.activityFlags.fill(false);
      state.profileIndex.clear();
      state.intermediateIndex.clear();
      break;
    case 2:
      clearFlags(state, {profileLevellingDone, axisLevellingDone, structuralDone, intermediateGeometryDone,
                         intermediateRegularizationDone, runComplete});
      state.intermediateIndex.clear();
      break;
    default:
      clearFlags(state, {thicknessChangesComplete, structuralDone, runComplete});
      break;
  }
}

}  // namespace

void runPreviousActivitiesCheck(PassContext& pass) {
  Ui& ui = pass.ui;
  clearArea(ui, 80, 7, 19, 1);
  const bool back = askYesNo(ui, "DESEA  COMPROBACION  DE  ACTIVIDADES  ANTERIORES"_cp, 3, 19) != 0;
  ui.screen.colour = attr::Normal;
  if (!back) return;
  closeLongitudinalStage(pass);
  static const std::vector<Text> items = {
      Text("Geometría de la Nueva Plataforma"_cp),
      Text("Nivelación de la Calzada Existente"_cp),
      Text("Espesores Estructurales en Refuerzo"_cp),
  };
  const int choice = chooseFromMenu(ui, "RETORNO  A  LA  INTRODUCCION  DE  DATOS  DE : "_cp, items, 19, 0);
  returnTo(pass.state, choice);
  pass.restartPass = true;
}
