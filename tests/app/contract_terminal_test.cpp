// The contract stretch of tests/fixtures/contract typed into the real
// program in a pseudo-terminal as its engineer would: the whole guided run
// with a partial measurement, every view of the view menus, every report
// printed to the report file, and the end from the main menu, key by key
// from keys.txt. Afterwards every file field by field, the measurement
// screens and the reports against what work_out.py worked out.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/contract_fixture.h"
#include "platform/folder_lock.h"
#include "store/folder_state.h"
#include "support/pty_keys.h"
#include "support/temp_dir.h"

namespace {

// Where /proc cannot tell that the program waits for a key: the silence
// before each answer, longer than the 50 ms in which the program tells a
// lone Esc from a key's sequence.
constexpr int kQuietMs = 80;

constexpr const char* kTotalQuestion = "DESEA  MEDICIONES  ENTRE  PERFILES  DETERMINADOS";
constexpr const char* kPartialQuestion = "DESEA  MAS  MEDICIONES  ENTRE  PERFILES  DETERMINADOS";

void report(const std::string& name, long long value, const char* unit) {
  ::testing::Test::RecordProperty(name, static_cast<int>(value));
  std::cout << "[ " << name << ": " << value << " " << unit << " ]\n";
}

// Rows 10 to 18 from column 19: each worked text, and nothing after it.
void expectMeasurementScreen(const std::string& which, const PtyScreen& screen, const std::map<int, std::string>& rows) {
  SCOPED_TRACE(which + " measurements\n" + screen.dump());
  ASSERT_FALSE(rows.empty());
  for (const auto& [r, text] : rows) {
    const std::string shown = screen.text(r, 19);
    EXPECT_EQ(shown.substr(0, text.size()), text) << "row " << r;
    EXPECT_EQ(shown.find_first_not_of(' ', text.size()), std::string::npos) << "row " << r;
  }
}

std::vector<std::string> linesOf(const std::string& bytes) {
  std::vector<std::string> lines(1);
  for (char c : bytes) {
    lines.back() += c;
    if (c == '\n') lines.emplace_back();
  }
  return lines;
}

// Line by line, so that a failure shows the printed lines that differ.
void expectSameLines(const std::string& name, const std::string& actual, const std::string& expected) {
  const std::vector<std::string> a = linesOf(actual), e = linesOf(expected);
  int shown = 0;
  for (std::size_t i = 0; i < std::max(a.size(), e.size()) && shown < 10; ++i) {
    const std::string got = i < a.size() ? a[i] : "(none)", want = i < e.size() ? e[i] : "(none)";
    if (got == want) continue;
    ++shown;
    ADD_FAILURE() << name << " line " << i + 1 << "\n  printed: " << ::testing::PrintToString(got)
                  << "\n  worked:  " << ::testing::PrintToString(want);
  }
  EXPECT_EQ(actual.size(), expected.size()) << name;
}

TEST(ContractTerminal, TheContractTypedViewedAndPrintedThroughTheProgram) {
  const ContractFixture expected = readContractFixture("expected.txt");
  const KeyScript script = readKeyScriptFile(contractPath("keys.txt"));
  TempDir start;
  const auto began = std::chrono::steady_clock::now();
  PtyProgram program(start.path);
  ASSERT_GT(program.pid, 0);

  // The measurement screens as they stand when their question waits.
  std::map<std::string, PtyScreen> measurements;
  const auto keep = [&](const KeyAnswer& a) {
    for (const std::string& text : a.awaited) {
      if (text == kTotalQuestion) measurements["total"] = program.screen;
      if (text == kPartialQuestion) measurements["partial"] = program.screen;
    }
  };
  ASSERT_NO_FATAL_FAILURE(typeInto(program, script, kQuietMs, keep));
  EXPECT_EQ(program.wait(), 0);
  report("answers_typed", static_cast<long long>(script.answers.size()), "answers");
  report("wall_time_of_the_whole_contract_run",
         std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - began).count(),
         "ms");

  for (const char* which : {"total", "partial"}) {
    ASSERT_EQ(measurements.count(which), 1u) << which;
    expectMeasurementScreen(which, measurements.at(which), expected.screens.at(which));
  }

  const std::string folder = start.path + "/C/OBRA/";
  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) left.insert(entry.path().filename().string());
  const std::vector<std::string> finals = finalFileNames(expected);
  std::set<std::string> wanted(finals.begin(), finals.end());
  wanted.insert("INFORMES.PRN");
  left.erase(kFolderLockFile);
  EXPECT_EQ(left.erase(std::string(kFolderStateFile)), 1u);
  // The folder remembers the run as finished, with what it was given
  // (the contract's --km-lengths 12=998.40,13=1003.25, slopes 1.80 and -0.20).
  EXPECT_EQ(start.read("C/OBRA/" + std::string(kFolderStateFile)),
            "RESULTADOS=ACTUALES\nKILOMETROS=12=998.40,13=1003.25\nPENDIENTE ENTRADA=1.80\nPENDIENTE SALIDA=-0.20\n");

  EXPECT_EQ(left, wanted);
  for (const std::string& name : finals)
    expectFileAsWorkedOut(name, expected.files.at(name), start.read("C/OBRA/" + name));

  // Each report's message reached the terminal while the report went out.
  for (const char* title : {"GEOMETRIA DE LA NUEVA PLATAFORMA", "NIVELACION DE LA CALZADA EXISTENTE",
                            "ESPESORES ESTRUCTURALES EN REFUERZO", "ESPESORES DE REGULARIZACION DEFINITIVOS",
                            "PERFILES LONGITUDINALES", "MEDICIONES"})
    EXPECT_NE(program.output.find(std::string("IMPRIMIENDO ") + title), std::string::npos) << title;

  // The six reports one after the other, byte for byte: the pages with their
  // headings, every record line, the change lines, the measurements interval
  // by interval with the stretch's totals and the partial asked, the closing bytes.
  expectSameLines("INFORMES.PRN", start.read("C/OBRA/INFORMES.PRN"), readReportStream("reports.txt"));
}

}  // namespace
