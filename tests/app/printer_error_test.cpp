// The print menu with the program's own error handler: a printer fault while a
// report goes out asks for the printer on rows 24 and 25, and after a key the
// report file holds the same bytes as a run without the fault.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "app/device_error_handler.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/printer.h"
#include "platform/scripted_console.h"
#include "print/print_menu.h"
#include "store/data_file.h"
#include "store/program_state.h"
#include "support/temp_dir.h"

namespace {

// Keeps what the user saw each time a key was asked for.
struct KeyWaitConsole : ScriptedConsole {
  std::vector<Screen> atKeys;
  std::optional<Key> readKey(bool wait) override {
    if (wait) atKeys.push_back(lastPresented);
    return ScriptedConsole::readKey(wait);
  }
};

struct PrinterErrorTest : ::testing::Test {
  TempDir dir;
  KeyWaitConsole console;
  Ui ui{console};
  std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();

  void SetUp() override {
    setStartDirectory(dir.path);
    clearFaults();
    clearPrinterFaults();
    dir.write("C/OBRA/.keep", "");
    state->workingDirectory = "C:\\OBRA\\";
    state->directoryLabel = "OBRA";
    state->printerPort = reportFilePort();
    DataFile platform;
    openDataFile(platform, "C:\\OBRA\\PLATFORM.DAT", GeometryRecord::length);
    const GeometryRecord records[] = {
        {keyOf(0, 0.0), 3.5f, 3.5f, 1.0f, 1.0f, 2.0f, 2.0f},
        {keyOf(0, 20.0), 3.5f, 3.5f, 1.5f, 1.5f, 2.0f, -2.0f},
        {keyOf(0, 40.0), 3.75f, 3.75f, 1.5f, 1.5f, 2.5f, 2.5f},
    };
    for (int r = 0; r < 3; ++r) writeRecord(platform, r + 1, records[r]);
    closeDataFile(platform);
    installDeviceErrorHandler(ui, *state);
  }
  void TearDown() override {
    clearPrinterFaults();
    installDeviceErrorHook({});
  }

  // Report 1, then "Volver al Menu Principal" (Up from the first line); the
  // handler's keys are typed in between. Returns the report file.
  std::string printGeometry(std::string_view keysForHandler) {
    std::filesystem::remove(std::filesystem::path(dir.path) / "C" / "OBRA" / "INFORMES.PRN");
    console.script.clear();
    console.atKeys.clear();
    console.enter();
    console.type(keysForHandler);
    console.pressExtended(keys::Up);
    console.enter();
    printFiles(ui, *state);
    EXPECT_TRUE(console.script.empty());
    return dir.read("C/OBRA/INFORMES.PRN");
  }
};

std::string cells(const Screen& s, int row, int col, int n) {
  return cp850::toUtf8(rowText(s, row).substr(static_cast<std::size_t>(col - 1), static_cast<std::size_t>(n)));
}

bool allAttr(const Screen& s, int row, int col, int n, std::uint8_t a) {
  for (int k = 0; k < n; ++k)
    if (cellAt(s, row, col + k).attr != a) return false;
  return true;
}

}  // namespace

TEST_F(PrinterErrorTest, AFaultAsksForThePrinterAndTheReportComesOutWhole) {
  const std::string whole = printGeometry("");
  ASSERT_EQ(console.atKeys.size(), 3u);  // the print menu three times
  ASSERT_NE(whole.find("  0+ 020.00"), std::string::npos) << whole;

  struct Case {
    const char* name;
    int errnoValue;
    int nthWrite;  // 2: the page heading; 9: a record line
    const char* message;
  };
  const Case cases[] = {
      {"ENXIO: 25", ENXIO, 9, "CONECTE  SU  IMPRESORA"},
      {"ENOSPC: 27", ENOSPC, 2, "COMPRUEBE SU IMPRESORA"},
      {"EIO: 57", EIO, 9, "COMPRUEBE SU IMPRESORA"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    console.tones.clear();
    injectPrinterFault(PrinterOp::Write, c.nthWrite, c.errnoValue);
    EXPECT_EQ(printGeometry("k"), whole);
    clearPrinterFaults();
    // Menu, the handler's key, menu, menu.
    ASSERT_EQ(console.atKeys.size(), 4u);
    const Screen& asked = console.atKeys[1];
    // 22 characters centred: (80 - 22) div 2 + 1 = 30; blinking bright.
    EXPECT_EQ(cells(asked, 24, 30, 22), c.message) << screenDump(asked);
    EXPECT_TRUE(allAttr(asked, 24, 30, 22, attr::BlinkBright));
    EXPECT_EQ(cells(asked, 24, 1, 29), std::string(29, ' '));
    // "Pulse cualquier tecla..." is 24 characters: (80 - 24) div 2 + 1 = 29.
    EXPECT_EQ(cells(asked, 25, 29, 24), "Pulse cualquier tecla...");
    EXPECT_TRUE(allAttr(asked, 25, 29, 24, attr::Normal));
    // The fault came while the report was going out.
    EXPECT_NE(rowText(asked, 21).find("IMPRIMIENDO GEOMETRIA DE LA NUEVA PLATAFORMA"), std::string::npos);
    EXPECT_EQ(console.beeps(), 0);
  }
}
