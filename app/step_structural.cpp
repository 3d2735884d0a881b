// Steps 7-8: the layer thicknesses of every profile, then of every
// intermediate point, carried by steps from the structural change points.

#include "app/entry_step.h"
#include "app/guided_steps.h"
#include "app/step_table.h"
#include "app/stretch_ends.h"
#include "calc/steps.h"
#include "forms/record_forms.h"
#include "store/file_names.h"

namespace {

// Messages for a stretch whose first or last profile has no structural data; stretchEndsCompleted
// gets them along with the form that types the record.
constexpr StretchEndMessages kMissingDesign{"NO EXISTEN DATOS ESTRUCTURALES EN EL ORIGEN DEL TRAMO"_cp, 54,
                                            "NO EXISTEN DATOS ESTRUCTURALES EN EL FINAL DEL TRAMO"_cp, 52, 9};

}  // namespace

bool runStructuralStep(PassContext& pass) {
  Ui& ui = pass.ui;
  ProgramState& state = pass.state;
  showStepBanner(ui, state.activityTitle, 12);
  FileScope files(state.openScopes, state.workingDirectory);
  // Both parts run inside this one call, the profiles first and then the intermediate points,
  // which is why one row and one flag cover steps 7 and 8.
  structuralStep(files, state.profileIndex, state.intermediateIndex,
                 stretchEndsCompleted(ui, state, files, kThicknessChangesFile, kMissingDesign, state.thickness,
                                      thicknessChangesComplete,
                                      [](Ui& u, ThicknessRecord& r) { thicknessForm(u, r); }),
                 [&] {
                   // Called back by structuralStep to change the title for the second part. It
                   // reads pass.step, which runStep sets only for the duration of the run.
                   state.activityTitle = Text(pass.step->partTitle);
                   showStepBanner(ui, state.activityTitle, 12);
                 });
  return true;
}
