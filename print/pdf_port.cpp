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

void appendSheets(PdfDocument& pdf, const ProgramState& state, ReportSheets sheets) {
  switch (sheets) {
    case ReportSheets::None: return;
    case ReportSheets::CrossSections:
      drawCrossSectionSheets(pdf, loadCrossSections(state.workingDirectory), state.workingDirectory);
      return;
    case ReportSheets::LongitudinalProfile: appendLongitudinalSheets(pdf, state); return;
  }
}

}  // namespace

PrinterPort pdfFilesPort() { return {PrinterKind::PdfFiles, "PDF", {}}; }

void printReportToPdf(Ui& ui, ProgramState& state, const ReportRequest& request) {
  PrinterChannel channel;
  openMemoryPrinterChannel(channel);
  printReport(ui, state, request, channel);
  const std::vector<PrintedPage> pages = layOutPrinterStream(*channel.memory);
  if (pages.empty()) return;  // no records: nothing printed, no file
  PdfDocument pdf;
  renderPrinterPages(pdf, pages);
  appendSheets(pdf, state, request.report->sheets);
  if (const std::optional<std::string> bytes = finishPdf(pdf))
    writeWholeFile(dataFilePath(state.workingDirectory, request.report->pdfFileName), *bytes);
}
