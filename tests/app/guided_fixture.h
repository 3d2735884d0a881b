#pragma once
// The guided run on the scripted console, on a temporary working directory
// C:\OBRA\, with the program's error handler installed; the keys a user types
// on each form, and readers for the files the steps leave.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/device_error_handler.h"
#include "app/guided_execution.h"
#include "app/step_table.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/unwind.h"
#include "store/data_file.h"
#include "store/program_state.h"
#include "support/key_script.h"
#include "support/recording_console.h"
#include "support/temp_dir.h"

// A step as a pass runs it, whatever the flags: the row of the step that
// sets the flag, its title, the step, then the flag from its outcome.
inline void runAsInPass(PassContext& pass, ActivityFlag sets) {
  for (const StepRow& row : guidedSteps())
    if (row.sets == sets) return runStep(pass, row);
  ADD_FAILURE() << "no step sets flag " << sets;
}

// What a user types, form by form, straight into the console's script.
struct Typist : KeyScript {
  explicit Typist(ScriptedConsole& c) : KeyScript(c) {}
};

struct GuidedTest : ::testing::Test {
  TempDir dir;
  RecordingConsole console;
  Ui ui{console};
  std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
  Typist typist{console};

  void SetUp() override {
    setStartDirectory(dir.path);
    clearFaults();
    state->workingDirectory = "C:\\OBRA\\";
    std::filesystem::create_directories(std::filesystem::path(dir.path) / "C" / "OBRA");
    installDeviceErrorHandler(ui, *state);
  }
  void TearDown() override {
    clearFaults();
    installDeviceErrorHook({});
  }

  bool flag(ActivityFlag f) const { return state->activityFlags[f]; }
  std::string path(std::string_view name) const { return "C:\\OBRA\\" + std::string(name); }

  template <class Record>
  std::vector<Record> records(std::string_view name) const {
    DataFile file;
    openDataFile(file, path(name), Record::length);
    std::vector<Record> out(static_cast<std::size_t>(file.count));
    for (std::int32_t r = 1; r <= file.count; ++r) readRecord(file, r, out[static_cast<std::size_t>(r - 1)]);
    closeDataFile(file);
    return out;
  }
  template <class Record>
  void writeRecords(std::string_view name, const std::vector<Record>& rs) const {
    DataFile file;
    openEmptyDataFile(file, path(name), Record::length);
    for (std::size_t r = 0; r < rs.size(); ++r) writeRecord(file, static_cast<std::int32_t>(r + 1), rs[r]);
    closeDataFile(file);
  }

  // The titles of the explanatory screens and banners the user saw, in order,
  // each once however many screens showed it.
  std::vector<std::string> titlesSeen(const std::vector<std::string>& candidates) const {
    std::vector<std::string> seen;
    for (const Screen& s : console.shown) {
      std::string all;
      for (int r = 1; r <= 12; ++r) all += rowText(s, r);
      for (const std::string& t : candidates)
        if (all.find(t) != std::string::npos && (seen.empty() || seen.back() != t)) seen.push_back(t);
    }
    return seen;
  }
};
