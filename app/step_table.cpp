/*
 * Holds the steps of the guided run as an ordered table and runs passes over it. runPass asks each
 * row's condition in turn and hands the rows that hold to runStep, which sets the title, runs the
 * step and stores its outcome in a flag. Those flags are what later conditions read, so a new pass
 * skips finished work and picks up at what is left. Steps 12 to 14 depend instead on the
 * longitudinal stage that step 11 leaves in the pass, and only the last of them sets a flag.
 */
#include "app/step_table.h"

#include <array>
#include <stdexcept>

#include "platform/cp850.h"

// Each in its step's file; true once the step is done (an entry step: the
// answer to its completeness question), which its row's flag takes.
bool runProfileIndexStep(PassContext& pass);
bool runKilometreLengthsStep(PassContext& pass);
bool runGeometryChangesStep(PassContext& pass);
bool runProfileGeometryStep(PassContext& pass);
bool runProfileLevellingStep(PassContext& pass);
bool runAxisLevellingStep(PassContext& pass);
bool runThicknessChangesStep(PassContext& pass);
bool runStructuralStep(PassContext& pass);
bool runIntermediateGeometryStep(PassContext& pass);
bool runIntermediateRegularizationStep(PassContext& pass);
bool runLongitudinalPreparationStep(PassContext& pass);
bool runPreviousActivitiesCheck(PassContext& pass);
bool runLongitudinalRegularizationStep(PassContext& pass);
bool runMeasurementsStep(PassContext& pass);

namespace {

bool set(const PassContext& p, ActivityFlag f) { return p.state.activityFlags[f]; }

bool indexRuns(const PassContext& p) { return !set(p, indexComplete); }
// Right after the index is confirmed; also alone, in a later pass, when an
// error interrupted it after the confirmation: no later step could run otherwise.
bool kilometreLengthsRun(const PassContext& p) { return set(p, indexComplete) && !set(p, kmLengthsDone); }
// Needs no other flag, so the change points can be entered even while the index is still
// unconfirmed; the calculation in step 3 is what waits for both.
bool geometryChangesRun(const PassContext& p) { return !set(p, geometryChangesComplete); }
bool profileGeometryRuns(const PassContext& p) {
  return !set(p, profileGeometryDone) && set(p, kmLengthsDone) && set(p, geometryChangesComplete);
}
bool profileLevellingRuns(const PassContext& p) { return !set(p, profileLevellingDone) && set(p, profileGeometryDone); }
bool axisLevellingRuns(const PassContext& p) { return !set(p, axisLevellingDone) && set(p, profileLevellingDone); }
bool thicknessChangesRun(const PassContext& p) { return !set(p, thicknessChangesComplete); }
// The axis levelling stands for the profile levelling too, since step 5 cannot run before step 4
// is done.
bool structuralRuns(const PassContext& p) {
  return !set(p, structuralDone) && set(p, kmLengthsDone) && set(p, axisLevellingDone) &&
         set(p, thicknessChangesComplete);
}
// Does not wait for the structural thicknesses: the change points and the axis levelling are
// enough.
bool intermediateGeometryRuns(const PassContext& p) {
  return !set(p, intermediateGeometryDone) && set(p, geometryChangesComplete) && set(p, axisLevellingDone);
}
bool intermediateRegularizationRuns(const PassContext& p) {
  return !set(p, intermediateRegularizationDone) && set(p, profileLevellingDone) && set(p, axisLevellingDone);
}
// n profiles and 2n - 2 axis points: more than five points, so at least three profiles.
bool longitudinalPreparationRuns(const PassContext& p) {
  // Three profiles give 3 + 4 = 7 points and pass; two give 2 + 2 = 4 and do not.
  const std::size_t n = p.state.profileIndex.size();
  return !set(p, runComplete) && set(p, profileLevellingDone) && set(p, structuralDone) &&
         set(p, intermediateRegularizationDone) && n + (2 * n - 2) > 5;
}
bool afterPreparation(const PassContext& p) { return p.longitudinal != nullptr; }
// Also false once another pass has been asked for, so the thicknesses are not raised in a pass
// that is being given up.
bool afterCheck(const PassContext& p) { return p.longitudinal != nullptr && !p.restartPass; }

constexpr FlagMask kNone = 0;
// A new index of profiles: everything again.
constexpr FlagMask kNewIndex = kAllFlags;
// New levellings: the axis points between the profiles and all computed from them.
constexpr FlagMask kNewLevellings = flagBit(profileLevellingDone) | flagBit(axisLevellingDone) |
                                    flagBit(structuralDone) | flagBit(intermediateGeometryDone) |
                                    flagBit(intermediateRegularizationDone) | flagBit(runComplete);
// The levellings and regularization thicknesses keep their flags, as a new design changes only the
// layers and the final results.
constexpr FlagMask kNewDesign = flagBit(thicknessChangesComplete) | flagBit(structuralDone) | flagBit(runComplete);
// Step 11 deletes STRUCTAL.DAT once it has read it; step 13 adds the raise to
// the regularization thicknesses in place.
constexpr FlagMask kLayersConsumed = flagBit(structuralDone);
// Clearing both makes step 4 compute the profiles again from their stored levellings, and then
// step 10 the intermediate points. Step 5 is not repeated, because its flag stays set.
constexpr FlagMask kThicknessesRaised = flagBit(profileLevellingDone) | flagBit(intermediateRegularizationDone);

// The order matters: a pass goes through the rows once, so a step must stand after those whose
// flags it needs. Steps 11 to 13 set no flag of their own; a run broken off among them leaves
// runComplete unset and starts again from step 11 or earlier.
constexpr std::array kSteps = {
    StepRow{1, indexRuns, "INDICE  DE  LOS  PERFILES  TRANVERSALES"_cp, ""_cp, runProfileIndexStep, indexComplete,
            kNewIndex},
    StepRow{1, kilometreLengthsRun, "INDICE  DE  LOS  PERFILES  TRANVERSALES"_cp, ""_cp, runKilometreLengthsStep,
            kmLengthsDone, kNone},
    StepRow{2, geometryChangesRun, "CAMBIOS  EN  LA  GEOMETRIA  DE  LOS  PERFILES"_cp, ""_cp, runGeometryChangesStep,
            geometryChangesComplete, kNone},
    StepRow{3, profileGeometryRuns, "CALCULO DE LA GEOMETRIA DE CADA PERFIL TRANSVERSAL"_cp, ""_cp,
            runProfileGeometryStep, profileGeometryDone, kNone},
    StepRow{4, profileLevellingRuns, "NIVELACION  EN  LOS  PERFILES  TRANSVERSALES"_cp, ""_cp,
            runProfileLevellingStep, profileLevellingDone, kNewLevellings},
    StepRow{5, axisLevellingRuns, "NIVELACION  DEL  EJE  ENTRE  PERFILES  TRANSVERSALES"_cp, ""_cp,
            runAxisLevellingStep, axisLevellingDone, kNone},
    StepRow{6, thicknessChangesRun, "CAMBIOS  DEL  DIMENSIONAMIENTO  ESTRUCTURAL"_cp, ""_cp, runThicknessChangesStep,
            thicknessChangesComplete, kNewDesign},
    StepRow{7, structuralRuns, "CALCULO DE ESPESORES ESTRUCTURALES DE CADA PERFIL TRANSVERSAL"_cp,
            "CALCULO DE ESPESORES ESTRUCTURALES EN PUNTOS INTERMEDIOS"_cp, runStructuralStep, structuralDone, kNone},
    StepRow{9, intermediateGeometryRuns, "CALCULO DE DATOS GEOMETRICOS ENTRE PERFILES"_cp, ""_cp,
            runIntermediateGeometryStep, intermediateGeometryDone, kNone},
    StepRow{10, intermediateRegularizationRuns, "CALCULO DE ESPESORES DE REGULARIZACION EN PUNTOS INTERMEDIOS"_cp,
            ""_cp, runIntermediateRegularizationStep, intermediateRegularizationDone, kNone},
    StepRow{11, longitudinalPreparationRuns, "PREPARACION PARA LA REGULARIZACION LONGITUDINAL"_cp, ""_cp,
            runLongitudinalPreparationStep, std::nullopt, kLayersConsumed},
    StepRow{12, afterPreparation, ""_cp, ""_cp, runPreviousActivitiesCheck, std::nullopt, kNone},
    StepRow{13, afterCheck, "REGULARIZACION    LONGITUDINAL"_cp, "RECALCULO  DE  ESPESORES  DE  REGULARIZACION"_cp,
            runLongitudinalRegularizationStep, std::nullopt, kThicknessesRaised},
    StepRow{14, afterCheck, ""_cp, ""_cp, runMeasurementsStep, runComplete, kNone},
};

}  // namespace

std::span<const StepRow> guidedSteps() { return kSteps; }

// Only numbers in the table are found: 8 throws, because the row numbered 7 covers it.
const StepRow& guidedStep(int number) {
  for (const StepRow& step : kSteps)
    if (step.number == number) return step;
  throw std::out_of_range("no guided step of that number");
}

// Flags outside the mask keep their value, so kNone changes nothing and kLayersConsumed resets
// structuralDone alone.
void clearFlags(ProgramState& state, FlagMask flags) {
  for (std::size_t f = 0; f < kActivityFlagCount; ++f)
    if ((flags & flagBit(static_cast<ActivityFlag>(f))) != 0) state.activityFlags[f] = false;
}

// Does not test the row's condition; the caller must have done so.
void runStep(PassContext& pass, const StepRow& step) {
  if (!step.title.empty()) pass.state.activityTitle = Text(step.title);
  // Lets the step reach its own row for the title of its second part; the pointer is null again
  // once the step returns.
  pass.step = &step;
  const bool done = step.run(pass);
  pass.step = nullptr;
  // A false answer is stored as well, so an entry left incomplete stays open for the next pass. An
  // exception from the step never gets here and leaves the flag as it was.
  if (step.sets) pass.state.activityFlags[*step.sets] = done;
}

bool runPass(PassContext& pass, std::span<const StepRow> steps) {
  for (const StepRow& step : steps) {
    // Asked only when the row's turn comes, so a step can open the way for the next in the same
    // pass: confirming the index sets indexComplete, and the kilometre row right after it then
    // runs. A step that returns false does not end the pass.
    if (!step.runs(pass)) continue;
    runStep(pass, step);
    // Leaves the remaining rows at once, and the caller has to start another pass, which judges
    // every condition afresh.
    if (pass.restartPass) return false;
  }
  return true;
}
