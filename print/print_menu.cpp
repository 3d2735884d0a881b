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

void showPrinting(Ui& ui, const Text& title) {
  const Text message = Text("IMPRIMIENDO "_cp) + title;
  drawBox(ui, static_cast<int>(message.size()) + 4, 1, 20, 0, 2);
  showCentred(ui, message, 3, 21);
  // Printing waits for no key: shown now, the message stays while a slow
  // printer takes the report.
  ui.console.present(ui.screen);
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
  for (;;) {
    clearWindow(ui.screen);
    const int item = chooseFromMenu(ui, "  IMPRESION  DE  LOS  FICHEROS  "_cp, printMenuItems(), 0, 0);
    if (item == static_cast<int>(printMenuItems().size())) break;
    const Text title = upperNoAccents(printMenuItems()[static_cast<std::size_t>(item - 1)]);
    showPrinting(ui, title);
    if (toPdf) {
      printReportToPdf(ui, state, reportForItem(item, title));
    } else {
      printReport(ui, state, reportForItem(item, title), channel);
    }
  }
  if (toPdf) return;
  printerWrite(channel, kClosingBytes);
  closePrinterChannel(channel);
}
