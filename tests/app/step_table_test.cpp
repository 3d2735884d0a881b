// The step table as a table: for the flags set before a pass, which steps
// the pass runs, every step standing in for itself by a recorder that
// answers yes (or no, for the step a case says no to).

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/step_table.h"
#include "support/recording_console.h"

namespace {

std::vector<int> g_ran;
int g_noTo = 0;

// A step that only notes its number; step 11 leaves its files for 12 to 14
// as the real one does.
bool recordStep(PassContext& pass) {
  g_ran.push_back(pass.step->number);
  if (pass.step->number == 11) pass.longitudinal = std::make_unique<LongitudinalStage>(pass.state);
  return pass.step->number != g_noTo;
}

FlagMask flags(std::initializer_list<ActivityFlag> set) {
  FlagMask mask = 0;
  for (ActivityFlag f : set) mask |= flagBit(f);
  return mask;
}

struct PassCase {
  const char* name;
  FlagMask before;  // the flags set when the pass begins
  int profiles;
  int noTo;  // the entry step answered no, or 0
  std::vector<int> ran;
};

void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

constexpr FlagMask kNoFlag = 0;
// Every flag but runComplete: a pass that ended after step 11's preparation.
const FlagMask kPrepared = flags({indexComplete, kmLengthsDone, geometryChangesComplete, profileGeometryDone,
                                  profileLevellingDone, axisLevellingDone, thicknessChangesComplete, structuralDone,
                                  intermediateGeometryDone, intermediateRegularizationDone});

const PassCase kPasses[] = {
    // Step 1 appears twice: the index, then its kilometre part.
    {"first run, every answer yes", kNoFlag, 3, 0, {1, 1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14}},
    {"no to the index", kNoFlag, 3, 1, {1, 2, 6}},
    {"yes to the index, no to the geometry changes", kNoFlag, 3, 2, {1, 1, 2, 6}},
    {"two profiles stop after step 10", kNoFlag, 2, 0, {1, 1, 2, 3, 4, 5, 6, 7, 9, 10}},
    {"after a complete run", kPrepared | flags({runComplete}), 3, 0, {}},
    // What the return menu leaves: choice 3 clears 6, 7 and 10; choice 2
    // clears 4, 5 and 7 to 10.
    {"return-menu choice 3",
     kPrepared & ~flags({thicknessChangesComplete, structuralDone}), 3, 0, {6, 7, 11, 12, 13, 14}},
    {"return-menu choice 2",
     kPrepared & ~flags({profileLevellingDone, axisLevellingDone, structuralDone, intermediateGeometryDone,
                         intermediateRegularizationDone}),
     3, 0, {4, 5, 7, 9, 10, 11, 12, 13, 14}},
    // An error interrupted the kilometre part after the index was confirmed.
    {"the kilometre part alone", flags({indexComplete}), 3, 0, {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14}},
    // A full disk once step 13 had raised the thicknesses: the layers and
    // the regularizations are computed again.
    {"after an error in step 13",
     kPrepared & ~flags({profileLevellingDone, structuralDone, intermediateRegularizationDone}), 3, 0,
     {4, 7, 10, 11, 12, 13, 14}},
};

struct StepTable : ::testing::TestWithParam<PassCase> {};

TEST_P(StepTable, TheFlagsBeforeAPassChooseItsSteps) {
  const PassCase& c = GetParam();
  RecordingConsole console;
  Ui ui{console};
  ProgramState state;
  for (std::size_t f = 0; f < kActivityFlagCount; ++f) state.activityFlags[f] = (c.before >> f) & 1;
  for (int k = 0; k < c.profiles; ++k) state.profileIndex.push_back({ProfileKey{}, k + 1});
  std::vector<StepRow> rows(guidedSteps().begin(), guidedSteps().end());
  for (StepRow& row : rows) row.run = recordStep;
  g_ran.clear();
  g_noTo = c.noTo;

  PassContext pass{ui, state, nullptr};
  EXPECT_TRUE(runPass(pass, rows));
  EXPECT_EQ(g_ran, c.ran);
  // Every step from an empty start done: every flag set.
  if (c.before == kNoFlag && c.noTo == 0 && c.profiles >= 3) {
    for (bool f : state.activityFlags) EXPECT_TRUE(f);
  }
}

INSTANTIATE_TEST_SUITE_P(Passes, StepTable, ::testing::ValuesIn(kPasses),
                         [](const auto& info) {
                           std::string name;
                           for (const char* p = info.param.name; *p != '\0'; ++p)
                             name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return name;
                         });

// The flag a step sets is its answer: a no leaves it clear, and the steps
// that need it wait.
TEST(StepTable, AnEntryStepsAnswerIsItsFlag) {
  RecordingConsole console;
  Ui ui{console};
  ProgramState state;
  std::vector<StepRow> rows(guidedSteps().begin(), guidedSteps().end());
  for (StepRow& row : rows) row.run = recordStep;
  g_ran.clear();
  g_noTo = 2;
  PassContext pass{ui, state, nullptr};
  runPass(pass, rows);
  EXPECT_TRUE(state.activityFlags[indexComplete]);
  EXPECT_TRUE(state.activityFlags[kmLengthsDone]);
  EXPECT_FALSE(state.activityFlags[geometryChangesComplete]);
  EXPECT_TRUE(state.activityFlags[thicknessChangesComplete]);
  EXPECT_FALSE(state.activityFlags[profileGeometryDone]);
}

// What undoing a step clears: the return menu's three choices undo steps 1,
// 4 and 6 (every flag; 4, 5 and 7 to 10; 6, 7 and 10), and an error in steps
// 11 to 14 undoes step 11 (its STRUCTAL.DAT read and deleted: 7) and, once
// the raise is added, step 13 (4 and 9, whose files it raised).
TEST(StepTable, WhatEachUndoClears) {
  const struct {
    int step;
    FlagMask clears;
  } cases[] = {
      {1, kAllFlags},
      {4, flags({profileLevellingDone, axisLevellingDone, structuralDone, intermediateGeometryDone,
                 intermediateRegularizationDone, runComplete})},
      {6, flags({thicknessChangesComplete, structuralDone, runComplete})},
      {11, flags({structuralDone})},
      {13, flags({profileLevellingDone, intermediateRegularizationDone})},
  };
  for (const auto& c : cases) EXPECT_EQ(guidedStep(c.step).undoClears, c.clears) << "step " << c.step;
}

}  // namespace
