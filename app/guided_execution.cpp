#include "app/guided_execution.h"

#include <array>
#include <string_view>

#include "platform/cp850.h"

namespace {

struct StepRow {
  int number;
  bool (*runs)(const PassContext& pass);  // the step's condition on the flags
  std::string_view title;                 // its ActivityTitle; empty for one that keeps the title
  void (*run)(PassContext& pass);
};

bool set(const PassContext& p, ActivityFlag f) { return p.state.activityFlags[f]; }

// Step 1 also runs, for its kilometre part alone, when an error interrupted
// that part after the index was confirmed: no later step could run otherwise.
bool indexRuns(const PassContext& p) { return !set(p, indexComplete) || !set(p, kmLengthsDone); }
bool geometryChangesRun(const PassContext& p) { return !set(p, geometryChangesComplete); }
bool profileGeometryRuns(const PassContext& p) {
  return !set(p, profileGeometryDone) && set(p, kmLengthsDone) && set(p, geometryChangesComplete);
}
bool profileLevellingRuns(const PassContext& p) { return !set(p, profileLevellingDone) && set(p, profileGeometryDone); }
bool axisLevellingRuns(const PassContext& p) { return !set(p, axisLevellingDone) && set(p, profileLevellingDone); }
bool thicknessChangesRun(const PassContext& p) { return !set(p, thicknessChangesComplete); }
bool structuralRuns(const PassContext& p) {
  return !set(p, structuralDone) && set(p, kmLengthsDone) && set(p, axisLevellingDone) &&
         set(p, thicknessChangesComplete);
}
bool intermediateGeometryRuns(const PassContext& p) {
  return !set(p, intermediateGeometryDone) && set(p, geometryChangesComplete) && set(p, axisLevellingDone);
}
bool intermediateRegularizationRuns(const PassContext& p) {
  return !set(p, intermediateRegularizationDone) && set(p, profileLevellingDone) && set(p, axisLevellingDone);
}
// n profiles and 2n - 2 axis points: more than five points, so at least three profiles.
bool longitudinalPreparationRuns(const PassContext& p) {
  const std::size_t n = p.state.profileIndex.size();
  return !set(p, runComplete) && set(p, profileLevellingDone) && set(p, structuralDone) &&
         set(p, intermediateRegularizationDone) && n + (2 * n - 2) > 5;
}
bool afterPreparation(const PassContext& p) { return p.longitudinal != nullptr; }
bool afterCheck(const PassContext& p) { return p.longitudinal != nullptr && !p.restartPass; }

constexpr std::array<StepRow, 13> kSteps = {{
    {1, indexRuns, "INDICE  DE  LOS  PERFILES  TRANVERSALES"_cp, runProfileIndexStep},
    {2, geometryChangesRun, "CAMBIOS  EN  LA  GEOMETRIA  DE  LOS  PERFILES"_cp, runGeometryChangesStep},
    {3, profileGeometryRuns, "CALCULO DE LA GEOMETRIA DE CADA PERFIL TRANSVERSAL"_cp, runProfileGeometryStep},
    {4, profileLevellingRuns, "NIVELACION  EN  LOS  PERFILES  TRANSVERSALES"_cp, runProfileLevellingStep},
    {5, axisLevellingRuns, "NIVELACION  DEL  EJE  ENTRE  PERFILES  TRANSVERSALES"_cp, runAxisLevellingStep},
    {6, thicknessChangesRun, "CAMBIOS  DEL  DIMENSIONAMIENTO  ESTRUCTURAL"_cp, runThicknessChangesStep},
    {7, structuralRuns, "CALCULO DE ESPESORES ESTRUCTURALES DE CADA PERFIL TRANSVERSAL"_cp, runStructuralStep},
    {9, intermediateGeometryRuns, "CALCULO DE DATOS GEOMETRICOS ENTRE PERFILES"_cp, runIntermediateGeometryStep},
    {10, intermediateRegularizationRuns, "CALCULO DE ESPESORES DE REGULARIZACION EN PUNTOS INTERMEDIOS"_cp,
     runIntermediateRegularizationStep},
    {11, longitudinalPreparationRuns, "PREPARACION PARA LA REGULARIZACION LONGITUDINAL"_cp,
     runLongitudinalPreparationStep},
    {12, afterPreparation, ""_cp, runPreviousActivitiesCheck},
    {13, afterCheck, "REGULARIZACION    LONGITUDINAL"_cp, runLongitudinalRegularizationStep},
    {14, afterCheck, ""_cp, runMeasurementsStep},
}};

// One run over the table; false when the return menu asked for another.
bool runPass(PassContext& pass) {
  for (const StepRow& step : kSteps) {
    if (!step.runs(pass)) continue;
    if (!step.title.empty()) pass.state.activityTitle = Text(step.title);
    step.run(pass);
    if (pass.restartPass) return false;
  }
  return true;
}

}  // namespace

void guidedExecution(Ui& ui, ProgramState& state) {
  state.stretchBounds = StretchBounds{};
  PassContext pass{ui, state, nullptr};
  try {
    while (!runPass(pass)) pass.restartPass = false;
  } catch (...) {
    abandonLongitudinalStage(pass);
    throw;
  }
}
