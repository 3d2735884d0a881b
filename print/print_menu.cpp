#include "print/print_menu.h"

#include <vector>

#include "platform/printer.h"
#include "print/pdf_port.h"
#include "print/report.h"
#include "screen/menus.h"
#include "screen/primitives.h"

namespace {

// ESC/P: cancel the line buffer, end condensed printing, reset the printer.
const Text kClosingBytes = "\x18\x12\x1b@";

// One item a report, then the way back.
const std::vector<Text>& printMenuItems() {
  static const std::vector<Text> items = [] {
    std::vector<Text> list;
    for (const Report& report : reports()) list.emplace_back(report.menuItem);
    list.emplace_back("Volver al Menu Principal"_cp);
    return list;
  }();
  return items;
}

Text portItem(const PrinterPort& port) {
  switch (port.kind) {
    case PrinterKind::Parallel: return Text("Paralelo : "_cp) + port.name;
    case PrinterKind::Serial: return Text("Serie    : "_cp) + port.name;
    case PrinterKind::ReportFile: return Text("Fichero  : "_cp) + port.name;
    case PrinterKind::PdfFiles: return Text("Ficheros : "_cp) + port.name;
  }
  return {};
}

// A message in the frame under the print menu, rows 20 to 22.
void showPrintMessage(Ui& ui, const Text& message) {
  drawBox(ui, static_cast<int>(message.size()) + 4, 1, 20, 0, 2);
  showCentred(ui, message, 3, 21);
}

void showPrinting(Ui& ui, const Text& title) {
  showPrintMessage(ui, Text("IMPRIMIENDO "_cp) + title);
  // Printing waits for no key: shown now, the message stays while a slow
  // printer takes the report.
  ui.console.present(ui.screen);
}

// Where a PDF print went, in the form the working directory was typed in:
// "GRABADO EN C:\OBRA\GEOMETRIA.PDF" (the longest directory, 43, and name,
// 18, still fit the frame); "GRABADOS EN C:\OBRA\ : A.PDF Y A.DXF", without
// the directory when that would not fit.
Text writtenMessage(const ProgramState& state, const std::vector<std::string>& files) {
  if (files.size() == 1) return Text("GRABADO EN "_cp) + state.workingDirectory + Text(files.front());
  Text names;
  for (const std::string& f : files) names += (names.empty() ? "" : " Y ") + f;
  const Text withDirectory = Text("GRABADOS EN "_cp) + state.workingDirectory + " : " + names;
  constexpr std::size_t kFrameRoom = Screen::Cols - 6;
  return withDirectory.size() <= kFrameRoom ? withDirectory : Text("GRABADOS : "_cp) + names;
}

}  // namespace

PrinterPort choosePrinterPort(Ui& ui) {
  std::vector<PrinterPort> ports = installedPrinterPorts();
  // Most machines have no printer port left: the report file is always offered.
  ports.push_back(reportFilePort());
  // Each report in a PDF file of its own, through the virtual printer.
  ports.push_back(pdfFilesPort());
  std::vector<Text> items;
  for (const auto& port : ports) items.push_back(portItem(port));

  const int n = static_cast<int>(items.size());
  const int top = 21 - n;
  for (;;) {
    clearArea(ui, 78, n + 5, top, 2);
    const int chosen = chooseFromMenu(ui, "IMPRESION POR :"_cp, items, top, 0);
    if (askYesNo(ui, "ES CORRECTO"_cp, 3, 25) != 0) {
      clearArea(ui, 78, n + 5, top, 2);
      return ports[static_cast<std::size_t>(chosen - 1)];
    }
  }
}

void printFiles(Ui& ui, ProgramState& state) {
  if (!state.printerPort) state.printerPort = choosePrinterPort(ui);
  const bool toPdf = state.printerPort->kind == PrinterKind::PdfFiles;
  PrinterChannel channel;
  if (!toPdf) openPrinterChannel(channel, *state.printerPort, state.workingDirectory);
  // After a PDF print, the frame that said IMPRIMIENDO says where the file
  // went, under the menu until the next choice.
  Text written;
  for (;;) {
    clearWindow(ui.screen);
    if (!written.empty()) showPrintMessage(ui, written);
    const int item = chooseFromMenu(ui, "  IMPRESION  DE  LOS  FICHEROS  "_cp, printMenuItems(), 0, 0);
    if (item == static_cast<int>(printMenuItems().size())) break;
    const Text title = upperNoAccents(printMenuItems()[static_cast<std::size_t>(item - 1)]);
    // A longer message before it would show past the new frame's ends.
    if (!written.empty()) clearArea(ui, Screen::Cols, 3, 20, 1);
    showPrinting(ui, title);
    written.clear();
    if (toPdf) {
      const std::vector<std::string> files = printReportToPdf(ui, state, reportForItem(item, title));
      if (!files.empty()) written = writtenMessage(state, files);
    } else {
      printReport(ui, state, reportForItem(item, title), channel);
    }
  }
  if (toPdf) return;
  printerWrite(channel, kClosingBytes);
  closePrinterChannel(channel);
}
