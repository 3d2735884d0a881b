#pragma once
// The first choice of the main menu: one pass over the fourteen steps.

#include <span>
#include <string_view>

#include "app/guided_steps.h"

struct StepRow {
  int number;
  bool (*runs)(const PassContext& pass);  // the step's condition on the flags
  std::string_view title;                 // its ActivityTitle; empty for one that keeps the title
  void (*run)(PassContext& pass);
};

// The steps in the order a pass tests them.
std::span<const StepRow> guidedSteps();

void guidedExecution(Ui& ui, ProgramState& state);
