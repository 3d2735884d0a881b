#pragma once
// The program frame on the scripted console, with a temporary start directory.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "app/run_program.h"
#include "platform/cp850.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "platform/scripted_console.h"
#include "store/program_state.h"
#include "support/temp_dir.h"

struct FrameTest : ::testing::Test {
  TempDir dir;
  ScriptedConsole console;
  Ui ui{console};
  std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();

  void SetUp() override {
    setStartDirectory(dir.path);
    clearFaults();
    clearPrinterFaults();
  }
  void TearDown() override {
    clearFaults();
    clearPrinterFaults();
    installDeviceErrorHook({});
  }

  // n cells of row r from column c, as UTF-8.
  std::string text(int r, int c, int n) const {
    return cp850::toUtf8(rowText(ui.screen, r).substr(static_cast<std::size_t>(c - 1), static_cast<std::size_t>(n)));
  }
  std::string row(int r) const { return cp850::toUtf8(rowText(ui.screen, r)); }
  std::uint8_t attrAt(int r, int c) const { return cellAt(ui.screen, r, c).attr; }
  // True when every cell of row r from column c, n wide, has the attribute.
  bool allAttr(int r, int c, int n, std::uint8_t a) const {
    for (int k = 0; k < n; ++k)
      if (attrAt(r, c + k) != a) return false;
    return true;
  }
  std::string dump() const { return screenDump(ui.screen); }
  // The four corners of a double frame from (top, left) to (bottom, right).
  bool doubleFrame(int top, int left, int bottom, int right) const {
    return text(top, left, 1) == "╔" && text(top, right, 1) == "╗" && text(bottom, left, 1) == "╚" &&
           text(bottom, right, 1) == "╝";
  }

  void typeUtf8(std::string_view s) { console.type(cp850::fromUtf8(s)); }
  // The start-up prompt answered with a directory and S.
  void answerDirectory(std::string_view typed) {
    typeUtf8(typed);
    console.enter();
    console.type("S");
  }
  void down(int n) {
    for (int k = 0; k < n; ++k) console.pressExtended(keys::Down);
  }
  // The fourth choice of the main menu, from its first line.
  void chooseEnd() {
    down(3);
    console.enter();
  }
  EndProgram run(MainMenuChoiceRunner runner = runMainMenuChoice) { return runProgram(ui, *state, runner); }
};
