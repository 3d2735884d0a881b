// The complete run of the worked stretch typed into the real program in a
// pseudo-terminal, key by key as a person types, each answer once the
// program waits for it; the files are checked afterwards against the same
// hand-worked values as the scripted run.

#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <memory>

#include "support/pty_keys.h"
#include "support/temp_dir.h"
#include "app/worked_stretch.h"

namespace {

// Where /proc cannot tell that the program waits for a key, the terminal
// must be quiet this long before the next answer: longer than the 50 ms in
// which the program tells a lone Esc from a key's sequence.
constexpr int kQuietMs = 80;

void report(const std::string& name, long long value, const char* unit) {
  ::testing::Test::RecordProperty(name, static_cast<int>(value));
  std::cout << "[ " << name << ": " << value << " " << unit << " ]\n";
}

TEST(CalculationTerminal, TheWorkedStretchTypedThroughTheProgram) {
  TempDir start;
  const StretchTyping stretch = workedStretch();
  const auto began = std::chrono::steady_clock::now();
  PtyProgram program(start.path);
  ASSERT_GT(program.pid, 0);
  ASSERT_TRUE(program.waitForRow(21, "UNIDAD Y DIRECTORIO DE TRABAJO = ")) << program.dump();

  // Up to the regularized pavement in its browser.
  KeyScript toPavement;
  typeStartUp(toPavement, "c:\\obra");
  typeIndexStep(toPavement, stretch);
  typeGeometryChangesStep(toPavement, stretch);
  typeLevellingStep(toPavement, stretch);
  typeAxisStep(toPavement, stretch);
  typeThicknessChangesStep(toPavement, stretch);
  typePreparationStep(toPavement, stretch);
  typeCheckOfPreviousActivities(toPavement, false);
  ASSERT_NO_FATAL_FAILURE(typeInto(program, toPavement, kQuietMs));
  ASSERT_TRUE(program.waitUntil([&] { return onScreen(program, "PAVIMENTO  REGULARIZADO  LONGITUDINALMENTE"); }))
      << program.dump();

  // Esc leaves the browser: what the terminal receives until the measurement
  // screen stands whole and waits for its question's answer.
  program.drain(kQuietMs);
  const std::size_t before = program.output.size();
  program.send("\x1b");
  ASSERT_TRUE(program.waitForRow(25, "DESEA  MEDICIONES  ENTRE  PERFILES  DETERMINADOS")) << program.dump();
  program.drain(300);
  report("bytes_for_the_measurement_screen", static_cast<long long>(program.output.size() - before), "bytes");
  for (int r = 1; r <= PtyScreen::Rows; ++r) {
    SCOPED_TRACE(r);
    std::string want = kWholeStretchMeasurements[r - 1];
    const std::string row = program.screen.text(r);
    // Padded with blanks to the 80 cells of the row (the box characters are
    // several bytes in UTF-8: pad by what is missing from the end of the row).
    EXPECT_EQ(row.substr(0, want.size()), want);
    EXPECT_EQ(row.find_first_not_of(' ', want.size()), std::string::npos);
  }
  EXPECT_TRUE(program.screen.reversed(25, 1, 80));
  EXPECT_FALSE(program.screen.anyReversed(16));

  KeyScript toEnd;
  toEnd.no();
  typeProgramEnd(toEnd);
  ASSERT_NO_FATAL_FAILURE(typeInto(program, toEnd, kQuietMs));
  EXPECT_EQ(program.wait(), 0);
  report("wall_time_of_the_whole_run",
         std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count(),
         "ms");

  expectWorkedStretchFiles(start.path + "/C/OBRA/");
}

}  // namespace
