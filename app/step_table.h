#pragma once
// One row per step of a pass of the guided run: when it runs, its title,
// what it does, the flag it sets and the flags its undo clears. runPass
// runs a pass over the rows in their order; the return menu and an error
// that abandons steps 11 to 14 undo steps through their rows.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "app/guided_steps.h"
#include "store/program_state.h"

// A set of activity flags, one bit per flag.
using FlagMask = std::uint32_t;
static_assert(kActivityFlagCount <= 32, "one bit of FlagMask a flag");
constexpr FlagMask flagBit(ActivityFlag f) { return FlagMask{1} << f; }
inline constexpr FlagMask kAllFlags = (FlagMask{1} << kActivityFlagCount) - 1;

struct StepRow {
  int number;                              // the step's number in the run (7 for 7-8)
  bool (*runs)(const PassContext& pass);   // its condition
  std::string_view title;                  // its ActivityTitle; empty for one that keeps the title
  std::string_view partTitle;              // the title its second part takes (steps 7-8 and 13), or empty
  bool (*run)(PassContext& pass);          // true once done; an entry step's answer
  std::optional<ActivityFlag> sets;        // := what run returned
  FlagMask undoClears;                     // what must run again when its work is undone
};

// The rows of a pass, in their order.
std::span<const StepRow> guidedSteps();
// The first row of the step (the index of profiles for 1, before its kilometre part).
const StepRow& guidedStep(int number);

// The flags of the mask cleared.
void clearFlags(ProgramState& state, FlagMask flags);

// One step as a pass runs it, once its condition holds: its title, its
// run, then its flag from the outcome.
void runStep(PassContext& pass, const StepRow& step);

// One run over the rows; false when the return menu asked for another.
bool runPass(PassContext& pass, std::span<const StepRow> steps = guidedSteps());
