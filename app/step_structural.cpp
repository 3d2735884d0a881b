// Steps 7-8: the layer thicknesses of every profile, then of every
// intermediate point, carried by steps from the structural change points.

#include "app/damaged_values.h"
#include "app/entry_step.h"
#include "app/guided_steps.h"
#include "app/stretch_ends.h"
#include "calc/structural.h"
#include "forms/record_forms.h"
#include "store/file_names.h"

namespace {

constexpr StretchEndMessages kMissingDesign{"NO EXISTEN DATOS ESTRUCTURALES EN EL ORIGEN DEL TRAMO"_cp, 54,
                                            "NO EXISTEN DATOS ESTRUCTURALES EN EL FINAL DEL TRAMO"_cp, 52, 9};
constexpr std::string_view kIntermediateTitle = "CALCULO DE ESPESORES ESTRUCTURALES EN PUNTOS INTERMEDIOS"_cp;

}  // namespace

void runStructuralStep(PassContext& pass) {
  Ui& ui = pass.ui;
  ProgramState& state = pass.state;
  FileScope files(state.openScopes, state.workingDirectory);
  DataFile& structural =
      beginCalculation(ui, state.activityTitle, files, kStructuralFile, ThicknessRecord::length);
  IndexArray changeIndex;
  DataFile& changes =
      openChangesWithEnds(ui, files, kThicknessChangesFile, kMissingDesign, state.profileIndex, state.thickness,
                          changeIndex, [](Ui& u, ThicknessRecord& r) { thicknessForm(u, r); });

  refuseDamagedChanges<ThicknessRecord>(ui, state, changes, changeIndex, kThicknessChangesFile,
                                        thicknessChangesComplete);
  files.makeCurrent(structural);
  distributeProfileThicknesses(changes, changeIndex, structural, state.profileIndex);
  state.activityTitle = Text(kIntermediateTitle);
  showStepBanner(ui, state.activityTitle, 12);
  distributeIntermediateThicknesses(changes, changeIndex, structural,
                                    static_cast<std::int32_t>(state.profileIndex.size()), state.intermediateIndex);
  files.close(structural);
  state.activityFlags[structuralDone] = true;
}
