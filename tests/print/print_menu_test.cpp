#include "print/print_menu.h"
#include "print/pdf_port.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <optional>
#include <set>

#include "expected_report.h"
#include "print_fixture.h"
#include "support/finished_profiles.h"
#include "screen/primitives.h"

namespace {

const std::string kClosing = "\x18\x12\x1b@";  // 24, 18, 27, 64

struct PrintMenu : PrintFixture {
  void installPorts(std::set<std::string> devices) {
    setPrinterDeviceProbe([devices](const std::string& path) { return devices.count(path) > 0; });
  }
  void up() { console.pressExtended(keys::Up); }
  void down(int n) {
    for (int i = 0; i < n; ++i) console.pressExtended(keys::Down);
  }
  // The error handler's printer rows, as the program frame shows them.
  void installPrinterMessages() {
    installDeviceErrorHook([this](int number, const std::string&) {
      if (number == 25) showCentred(ui, "CONECTE  SU  IMPRESORA"_cp, 1, 24);
      if (number == 27 || number == 57) showCentred(ui, "COMPRUEBE SU IMPRESORA"_cp, 1, 24);
      if (number != 24) waitAnyKey(ui, 25);
      return ErrorAction::Retry;
    });
  }
  // The first screen shown with this text on the row, or null.
  const Screen* shownWith(int row, const std::string& text) const {
    for (const auto& screen : console.shown)
      if (trimmedRow(screen, row) == text) return &screen;
    return nullptr;
  }
};

TEST_F(PrintMenu, PortMenuOffersTheInstalledPortsTheReportFileAndThePdfFiles) {
  installPorts({"/dev/lp0", "/dev/ttyS0"});
  down(1);
  console.enter();
  console.type("s");
  EXPECT_EQ(choosePrinterPort(ui), (PrinterPort{PrinterKind::Serial, "COM1", "/dev/ttyS0"}));
  EXPECT_TRUE(console.script.empty());

  // Four items: top row 21 - 4 = 17. Interior 23 + 4 = 27 wide, centred at
  // column (80 - 27) div 2 = 26; items at 26 + 1 + 2 = 29 from row 20.
  const Screen& asked = console.lastPresented;
  EXPECT_EQ(cellAt(asked, 17, 26).ch, static_cast<std::uint8_t>("╔"_cp[0])) << screenDump(asked);
  EXPECT_EQ(cellAt(asked, 24, 54).ch, static_cast<std::uint8_t>("╝"_cp[0]));
  EXPECT_EQ(rowText(asked, 18).substr(32, 15), "IMPRESION POR :");
  EXPECT_EQ(rowText(asked, 20).substr(28, 23), "Paralelo : LPT1        ");
  EXPECT_EQ(rowText(asked, 21).substr(28, 23), "Serie    : COM1        ");
  EXPECT_EQ(rowText(asked, 22).substr(28, 23), "Fichero  : INFORMES.PRN");
  EXPECT_EQ(rowText(asked, 23).substr(28, 23), "Ficheros : PDF         ");
  EXPECT_EQ(cellAt(asked, 21, 28).attr, attr::Reverse);
  EXPECT_EQ(trimmedRow(asked, 25), "¿ ES CORRECTO ? (S/N)"_cp);
  EXPECT_EQ(cellAt(asked, 25, 1).attr, attr::Bright);
  // The area is cleared again once the port is chosen.
  for (int row = 17; row <= 25; ++row) EXPECT_EQ(trimmedRow(ui.screen, row), "") << screenDump(ui.screen);
}

TEST_F(PrintMenu, AnsweringNoShowsThePortMenuAgain) {
  installPorts({"/dev/lp1"});
  console.enter();  // LPT2
  console.type("n");
  down(1);
  console.enter();  // the file
  console.type("S");
  EXPECT_EQ(choosePrinterPort(ui), reportFilePort());
  EXPECT_TRUE(console.script.empty());
  // Three items: the menu's top row is 21 - 3 = 18.
  EXPECT_EQ(cellAt(console.lastPresented, 18, 26).ch, static_cast<std::uint8_t>("╔"_cp[0]))
      << screenDump(console.lastPresented);
}

TEST_F(PrintMenu, FirstVisitAsksForThePortAndLeavingWithoutPrintingStillResetsThePrinter) {
  installPorts({});
  console.enter();
  console.type("s");
  up();  // to "Volver al Menu Principal"
  console.enter();
  printFiles(ui, state);
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(state.printerPort, reportFilePort());
  EXPECT_EQ(printed(), kClosing);
}

TEST_F(PrintMenu, SecondVisitKeepsThePortAndAppendsToTheReportFile) {
  state.printerPort = reportFilePort();
  dir.write("C/OBRA/INFORMES.PRN", kClosing);
  up();
  console.enter();
  printFiles(ui, state);
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(printed(), kClosing + kClosing);
}

TEST_F(PrintMenu, APrinterFaultAsksForThePrinterAndTheFailedLineIsSentAgain) {
  state.printerPort = reportFilePort();
  writeFile<LongitudinalRecord>("LONREGUL.DAT", {{makeKey("  0+ 000.00"), 7, 99.5f, 99.61f, 99.65f, 0, 0, 50, 60, 0, 0},
                                                 {makeKey("  0+ 010.00"), 7, 99.5f, 99.61f, 99.65f, 0, 0, 50, 60, 0, 0}});
  // Calls count with their retries: 2 is the page heading, 10 the second
  // record line (after the heading's retry), 13 and 14 the closing bytes.
  injectPrinterFault(PrinterOp::Write, 2, ENXIO);
  injectPrinterFault(PrinterOp::Write, 10, ENOSPC);
  injectPrinterFault(PrinterOp::Write, 13, EIO);
  injectPrinterFault(PrinterOp::Write, 14, ETIMEDOUT);
  installPrinterMessages();
  down(4);
  console.enter();  // "Perfiles Longitudinales"
  console.type("ab");  // a key for each message while printing
  up();
  console.enter();
  console.type("c");  // and one while the closing bytes are sent
  printFiles(ui, state);
  EXPECT_TRUE(console.script.empty());

  auto line = [](const char* k) {
    return b(23) + k + b(15) + "  99.500" + b(18) + "  99.610" + b(18) + "  99.650" + kCrLf;
  };
  EXPECT_EQ(printed(), pageFrame(1, "PERFILES LONGITUDINALES", kHeadings5) + line("  0+ 000.00") +
                           line("  0+ 010.00") + kFormFeed + kClosing);

  const Screen* connect = shownWith(24, "CONECTE  SU  IMPRESORA");
  ASSERT_NE(connect, nullptr);
  EXPECT_EQ(trimmedRow(*connect, 25), "Pulse cualquier tecla...");
  // "IMPRIMIENDO " and the title, 35 characters, bright at column 23, in a
  // double frame 39 wide from column (80 - 39) div 2 = 20 on rows 20 to 22.
  EXPECT_EQ(rowText(*connect, 21).substr(22, 35), "IMPRIMIENDO PERFILES LONGITUDINALES") << screenDump(*connect);
  EXPECT_EQ(cellAt(*connect, 21, 23).attr, attr::Bright);
  EXPECT_EQ(cellAt(*connect, 20, 20).ch, static_cast<std::uint8_t>("╔"_cp[0]));
  EXPECT_EQ(cellAt(*connect, 22, 60).ch, static_cast<std::uint8_t>("╝"_cp[0]));
  EXPECT_NE(shownWith(24, "COMPRUEBE SU IMPRESORA"), nullptr);
}

TEST_F(PrintMenu, TheMessageIsOnTheScreenBeforeTheReportGoesOut) {
  state.printerPort = reportFilePort();
  writeFile<LongitudinalRecord>("LONREGUL.DAT", {{makeKey("  0+ 000.00"), 7, 99.5f, 99.61f, 99.65f, 0, 0, 50, 60, 0, 0}});
  std::optional<std::string> printedWhenShown;
  console.onPresent = [&] {
    if (!printedWhenShown && trimmedRow(console.lastPresented, 21) == "║  IMPRIMIENDO PERFILES LONGITUDINALES  ║"_cp)
      printedWhenShown = printed();
  };
  down(4);
  console.enter();  // "Perfiles Longitudinales"
  up();
  console.enter();
  printFiles(ui, state);
  EXPECT_TRUE(console.script.empty());
  ASSERT_TRUE(printedWhenShown.has_value()) << "the message never reached the screen";
  EXPECT_EQ(*printedWhenShown, "");
  EXPECT_NE(printed().find("PERFILES LONGITUDINALES"), std::string::npos);
}

// After a PDF print the frame under the menu names the file written, until
// the next choice; the report file's screens say nothing of the kind.
TEST_F(PrintMenu, APdfPrintNamesTheFileItWroteUnderTheMenu) {
  const struct {
    PrinterPort port;
    bool named;
  } ports[] = {{pdfFilesPort(), true}, {reportFilePort(), false}};
  for (const auto& p : ports) {
    SCOPED_TRACE(p.port.name);
    console.shown.clear();
    state.printerPort = p.port;
    writeFile<LongitudinalRecord>("LONREGUL.DAT",
                                  {{makeKey("  0+ 000.00"), 7, 99.5f, 99.61f, 99.65f, 0, 0, 50, 60, 0, 0}});
    down(4);
    console.enter();  // "Perfiles Longitudinales"
    down(1);          // the menu comes back with its bar on the first item
    console.enter();  // "Nivelación de la Calzada Existente": no records
    console.type("x");
    up();
    console.enter();
    printFiles(ui, state);
    EXPECT_TRUE(console.script.empty());

    // "GRABADO EN C:\OBRA\LONGITUDINAL.PDF", 35 characters, in the frame of
    // IMPRIMIENDO: 39 wide from column (80 - 39) div 2 = 20 on rows 20 to 22.
    const std::string message(("║  GRABADO EN C:\\OBRA\\LONGITUDINAL.PDF  ║"_cp));
    const Screen* named = shownWith(21, message);
    if (!p.named) {
      EXPECT_EQ(named, nullptr);
      continue;
    }
    ASSERT_NE(named, nullptr);
    EXPECT_TRUE(dir.exists("C/OBRA/LONGITUDINAL.PDF"));
    EXPECT_NE(screenDump(*named).find("IMPRESION  DE  LOS  FICHEROS"), std::string::npos) << screenDump(*named);
    EXPECT_EQ(cellAt(*named, 21, 23).attr, attr::Bright);
    EXPECT_EQ(cellAt(*named, 20, 20).ch, static_cast<std::uint8_t>("╔"_cp[0]));
    EXPECT_EQ(cellAt(*named, 22, 60).ch, static_cast<std::uint8_t>("╝"_cp[0]));
    // The next print shows its own frame, and an empty report writes nothing to name.
    const Screen* next = shownWith(21, std::string("║  IMPRIMIENDO NIVELACION DE LA CALZADA EXISTENTE  ║"_cp));
    ASSERT_NE(next, nullptr);
    // 46 characters in a frame 52 wide from column 15: nothing of the message before it.
    EXPECT_EQ(rowText(*next, 21).substr(0, 14), std::string(14, ' ')) << screenDump(*next);
    EXPECT_FALSE(dir.exists("C/OBRA/NIVELACION.PDF"));
    EXPECT_EQ(trimmedRow(console.lastPresented, 21), "") << screenDump(console.lastPresented);
  }
}

// The regularization report with its drawings also as DXF, as PROYECTO.TXT
// asks: both files named, the directory once.
TEST_F(PrintMenu, APdfPrintWithItsDxfNamesBoth) {
  writeFinishedFiles(dir, "C/OBRA/", finishedFiles({keyOf(0, 0), keyOf(0, 20), keyOf(0, 40)}));
  dir.write("C/OBRA/PROYECTO.TXT", "DXF: SI");
  state.printerPort = pdfFilesPort();
  down(3);
  console.enter();  // "Espesores de Regularización Definitivos"
  up();
  console.enter();
  printFiles(ui, state);
  EXPECT_TRUE(console.script.empty());
  EXPECT_TRUE(dir.exists("C/OBRA/REGULARIZACION.PDF"));
  EXPECT_TRUE(dir.exists("C/OBRA/REGULARIZACION.DXF"));
  EXPECT_NE(shownWith(21, std::string("║  GRABADOS EN C:\\OBRA\\ : REGULARIZACION.PDF Y REGULARIZACION.DXF  ║"_cp)), nullptr);
}

TEST_F(PrintMenu, AReportOfEmptyFilesSendsOnlyTheClosingBytes) {
  state.printerPort = reportFilePort();
  console.enter();  // geometry, no files yet
  console.type("x");
  up();
  console.enter();
  printFiles(ui, state);
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(printed(), kClosing);
  const Screen* empty = shownWith(24, "*** FICHERO  SIN  REGISTROS ***");
  ASSERT_NE(empty, nullptr);
  // Inside its frame: two blanks either side of the message.
  EXPECT_EQ(trimmedRow(*empty, 21), "║  IMPRIMIENDO GEOMETRIA DE LA NUEVA PLATAFORMA  ║"_cp);
}

}  // namespace
