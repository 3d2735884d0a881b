#pragma once
// The fourteen steps of one pass of the guided run, and what a pass hands
// from one step to the next.

#include <memory>

#include "calc/longitudinal_preparation.h"
#include "platform/console.h"
#include "store/file_scope.h"
#include "store/program_state.h"

// Step 11's three files and their indexes, open from the preparation of the
// longitudinal regularization to the end of the measurements (step 14), or
// until the check of previous activities sends the user back.
struct LongitudinalStage {
  explicit LongitudinalStage(ProgramState& state) : scope(state.openScopes, state.workingDirectory) {}
  FileScope scope;  // LONREGUL.DAT its current file
  LongitudinalFiles files;
  SlopeEnds slopes;  // typed in step 11, used again by step 13
  bool raising = false;  // step 13 has begun adding the raise to REGTRANS.DAT and INTERREG.DAT
};

struct PassContext {
  Ui& ui;
  ProgramState& state;
  std::unique_ptr<LongitudinalStage> longitudinal;
  // Set by the return menu: the pass starts again at step 1.
  bool restartPass = false;
};

void runProfileIndexStep(PassContext& pass);                    // 1, with its kilometre part
void runGeometryChangesStep(PassContext& pass);                 // 2
void runProfileGeometryStep(PassContext& pass);                 // 3
void runProfileLevellingStep(PassContext& pass);                // 4
void runAxisLevellingStep(PassContext& pass);                   // 5
void runThicknessChangesStep(PassContext& pass);                // 6
void runStructuralStep(PassContext& pass);                      // 7-8
void runIntermediateGeometryStep(PassContext& pass);            // 9
void runIntermediateRegularizationStep(PassContext& pass);      // 10
void runLongitudinalPreparationStep(PassContext& pass);         // 11
void runPreviousActivitiesCheck(PassContext& pass);             // 12
void runLongitudinalRegularizationStep(PassContext& pass);      // 13
void runMeasurementsStep(PassContext& pass);                    // 14

// Releases step 11's files and indexes.
void closeLongitudinalStage(PassContext& pass);
// An error abandoned the pass during steps 11 to 14: clears the flags of the
// steps whose files these consumed or changed, so that the next pass rebuilds
// them before it prepares again.
void abandonLongitudinalStage(PassContext& pass);
