#pragma once
// A working directory C:\OBRA\ (label OBRA) under a fresh start directory,
// data files written record by record, and the report file read back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "store/data_file.h"
#include "store/program_state.h"
#include "support/recording_console.h"
#include "support/temp_dir.h"

struct PrintFixture : ::testing::Test {
  TempDir dir;
  ProgramState state;
  RecordingConsole console;
  Ui ui{console};

  void SetUp() override {
    setStartDirectory(dir.path);
    dir.write("C/OBRA/.keep", "");
    state.workingDirectory = "C:\\OBRA\\";
    state.directoryLabel = "OBRA";
  }
  void TearDown() override {
    clearPrinterFaults();
    installDeviceErrorHook({});
    setPrinterDeviceProbe({});
  }

  template <class Record>
  void writeFile(const std::string& name, const std::vector<Record>& records) {
    DataFile file;
    openDataFile(file, state.workingDirectory + name, Record::length);
    for (std::size_t i = 0; i < records.size(); ++i) writeRecord(file, static_cast<std::int32_t>(i + 1), records[i]);
    closeDataFile(file);
  }

  std::string printed() const { return dir.read("C/OBRA/INFORMES.PRN"); }
};

// A row of the screen without its leading and trailing blanks (CP850).
inline std::string trimmedRow(const Screen& screen, int row) {
  std::string text = rowText(screen, row);
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

inline std::string b(int n) { return std::string(static_cast<std::size_t>(n), ' '); }
inline const std::string kCrLf = "\r\n";
