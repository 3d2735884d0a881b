// Step 14: the measurements of the whole stretch, then as many partial ones
// between two chosen profiles as the user asks for. Leaving them ends the run.

#include <algorithm>

#include "app/guided_steps.h"
#include "app/measurement_screen.h"
#include "screen/field_editor.h"
#include "screen/menus.h"
#include "screen/primitives.h"
#include "store/folder_state.h"

namespace {

constexpr std::string_view kBetweenProfiles = "  MEDICIONES  ENTRE  PERFILES  DETERMINADOS"_cp;

// The prompt at (row, 12), then keys on the row below until one is a
// profile; every other key beeps.
ProfileKey chooseProfile(Ui& ui, const ProgramState& state, const IndexArray& profiles, int row,
                         std::string_view prompt) {
  for (;;) {
    writeAt(ui, row, 12, prompt);
    newLine(ui.screen);
    const ProfileKey key = readProfileKey(ui, KeyRange::Within, state.stretchBounds);
    if (findRecord(key, profiles) != 0) return key;
    errorBeep(ui);
  }
}

struct ProfilePair {
  ProfileKey initial, final;
};

// A final profile before the initial one starts the choice again.
ProfilePair choosePartialRange(Ui& ui, const ProgramState& state, const IndexArray& profiles) {
  Screen& s = ui.screen;
  clearWindow(s);
  for (;;) {
    ProfilePair pair;
    pair.initial = chooseProfile(ui, state, profiles, 9, "INTRODUZCA  EL  PERFIL  TRANSVERSAL  INICIAL :"_cp);
    blankAt(ui, 9, 12, 60);
    s.colour = attr::Bright;
    writeText(s, Text("PERFIL  INICIAL  : "_cp) + Text(pair.initial.text()));
    s.colour = attr::Normal;
    pair.final = chooseProfile(ui, state, profiles, 12, "INTRODUZCA  EL  PERFIL  TRANSVERSAL  FINAL :"_cp);
    if (pair.final >= pair.initial) return pair;
    clearWindow(s);
    errorBeep(ui);
  }
}

}  // namespace

bool runMeasurementsStep(PassContext& pass) {
  Ui& ui = pass.ui;
  ProgramState& state = pass.state;
  LongitudinalFiles& f = pass.longitudinal->files;
  Text title("MEDICIONES  TOTALES  DE  LA  REGULARIZACION"_cp);
  Text question = Text("DESEA"_cp) + Text(kBetweenProfiles);
  MeasurementRange range = wholeStretch(f);
  for (;;) {
    showMeasurements(ui, title, measure(f, state.kmLengths, range));
    if (askYesNo(ui, question, 2, 25) == 0) break;
    const ProfilePair pair = choosePartialRange(ui, state, f.regularizationIndex);
    const std::pair<ProfileKey, ProfileKey> asked{pair.initial, pair.final};
    if (std::find(state.partialMeasurements.begin(), state.partialMeasurements.end(), asked) ==
        state.partialMeasurements.end())
      state.partialMeasurements.push_back(asked);
    range = betweenProfiles(profilePosition(pair.initial, f.regularizationIndex),
                            profilePosition(pair.final, f.regularizationIndex));
    title = Text("MEDICIONES  PARCIALES  ENTRE  LOS  PERFILES "_cp) + Text(pair.initial.text()) + "  Y " +
            Text(pair.final.text());
    question = Text("DESEA  MAS"_cp) + Text(kBetweenProfiles);
  }
  const SlopeEnds slopes = pass.longitudinal->slopes;
  closeLongitudinalStage(pass);
  // Every file of the run is written: the folder's results are current.
  markResultsCurrent(state.workingDirectory, typedKmLengths(state.kmLengths), slopePercentText(slopes.entrySlope),
                     slopePercentText(slopes.exitSlope));
  return true;
}
