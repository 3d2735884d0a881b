#include "print/pdf_port.h"

#include "platform/printer.h"
#include "platform/whole_file.h"
#include "print/drawing_cross_sections.h"
#include "print/drawing_longitudinal.h"
#include "print/pdf_page_renderer.h"
#include "store/file_names.h"

namespace {

// The longitudinal profile's sheets need a road distance for every point:
// the kilometre lengths of this run, or none when the stretch lies on one
// kilometre. Without them the report goes alone (capavial-draw takes them).
void appendLongitudinalSheets(PdfDocument& pdf, const ProgramState& state) {
  std::vector<LongitudinalPoint> points = loadLongitudinalProfile(state.workingDirectory, state.kmLengths);
  if (points.empty() || !kmLengthsCover(state.kmLengths, points.front().key, points.back().key)) return;
  drawLongitudinalSheets(pdf, points, state.workingDirectory);
}

}  // namespace

std::string_view pdfFileName(int report) {
  switch (report) {
    case 1: return "GEOMETRIA.PDF";
    case 2: return "NIVELACION.PDF";
    case 3: return "ESPESORES.PDF";
    case 4: return "REGULARIZACION.PDF";
    case 5: return "LONGITUDINAL.PDF";
    default: return {};
  }
}

void printReportToPdf(Ui& ui, ProgramState& state, const ReportRequest& request) {
  PrinterChannel channel;
  openMemoryPrinterChannel(channel);
  printReport(ui, state, request, channel);
  const std::vector<PrintedPage> pages = layOutPrinterStream(*channel.memory);
  if (pages.empty()) return;  // no records: nothing printed, no file
  PdfDocument pdf;
  renderPrinterPages(pdf, pages);
  if (request.number == 4) drawCrossSectionSheets(pdf, loadCrossSections(state.workingDirectory), state.workingDirectory);
  if (request.number == 5) appendLongitudinalSheets(pdf, state);
  if (const std::optional<std::string> bytes = finishPdf(pdf))
    writeWholeFile(dataFilePath(state.workingDirectory, pdfFileName(request.number)), *bytes);
}
