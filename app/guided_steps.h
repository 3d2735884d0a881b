#pragma once
// What a pass of the guided run hands from one step to the next. The steps
// themselves are the rows of the step table.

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

struct StepRow;

struct PassContext {
  Ui& ui;
  ProgramState& state;
  std::unique_ptr<LongitudinalStage> longitudinal;
  // Set by the return menu: the pass starts again at step 1.
  bool restartPass = false;
  const StepRow* step = nullptr;  // the row of the step in progress
};

// Releases step 11's files and indexes.
void closeLongitudinalStage(PassContext& pass);
// An error abandoned the pass during steps 11 to 14: undoes step 11, and step
// 13 once it has begun raising, so that the next pass rebuilds what these
// consumed or changed before it prepares again.
void abandonLongitudinalStage(PassContext& pass);
