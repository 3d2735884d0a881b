#include "print/pdf_port.h"

#include "platform/printer.h"
#include "platform/whole_file.h"
#include "print/drawing_cross_sections.h"
#include "print/drawing_longitudinal.h"
#include "print/drawing_pdf.h"
#include "print/drawing_title.h"
#include "print/dxf_writer.h"
#include "print/pdf_page_renderer.h"
#include "store/file_names.h"

namespace {

// The longitudinal profile's sheets need a road distance for every point:
// the kilometre lengths of this run, or none when the stretch lies on one
// kilometre. Without them the report goes alone (capavial-draw takes them).
std::vector<Sheet> longitudinalSheetsOf(const ProgramState& state) {
  std::vector<LongitudinalPoint> points = loadLongitudinalProfile(state.workingDirectory, state.kmLengths);
  if (points.empty() || !kmLengthsCover(state.kmLengths, points.front().key, points.back().key)) return {};
  return longitudinalSheets(points);
}

std::vector<Sheet> sheetsOf(const ProgramState& state, ReportSheets sheets) {
  switch (sheets) {
    case ReportSheets::None: return {};
    case ReportSheets::CrossSections: return crossSectionSheets(loadCrossSections(state.workingDirectory));
    case ReportSheets::LongitudinalProfile: return longitudinalSheetsOf(state);
  }
  return {};
}

// The drawings that end a report, numbered on from its pages; and as DXF
// beside the PDF when the project file asks for it: the DXF's name once written.
std::optional<std::string> appendDrawings(PdfDocument& pdf, const ProgramState& state, const ReportRequest& request,
                                          int reportPages) {
  std::vector<Sheet> sheets = sheetsOf(state, request.report->sheets);
  if (sheets.empty()) return std::nullopt;
  ProjectFile project = readProjectFile(state.workingDirectory);
  project.title.directory = state.workingDirectory;
  if (project.title.date.empty()) project.title.date = todayText();
  addTitleBlocks(sheets, project.title, reportPages + 1, reportPages + static_cast<int>(sheets.size()));
  drawSheetsToPdf(pdf, sheets);
  if (!project.dxf) return std::nullopt;
  const std::string name = dxfFileName(request.report->pdfFileName);
  if (!writeWholeFile(dataFilePath(state.workingDirectory, name), dxfOfSheets(sheets))) return std::nullopt;
  return name;
}

}  // namespace

PrinterPort pdfFilesPort() { return {PrinterKind::PdfFiles, "PDF", {}}; }

std::string dxfFileName(std::string_view pdfFileName) {
  std::string name(pdfFileName);
  if (name.ends_with(".PDF")) name.replace(name.size() - 4, 4, ".DXF");
  return name;
}

std::vector<std::string> printReportToPdf(Ui& ui, ProgramState& state, const ReportRequest& request) {
  PrinterChannel channel;
  openMemoryPrinterChannel(channel);
  printReport(ui, state, request, channel);
  const std::vector<PrintedPage> pages = layOutPrinterStream(*channel.memory);
  if (pages.empty()) return {};  // no records: nothing printed, no file
  PdfDocument pdf;
  renderPrinterPages(pdf, pages);
  std::vector<std::string> written;
  if (auto dxf = appendDrawings(pdf, state, request, static_cast<int>(pages.size()))) written.push_back(*dxf);
  const std::optional<std::string> bytes = finishPdf(pdf);
  if (bytes && writeWholeFile(dataFilePath(state.workingDirectory, request.report->pdfFileName), *bytes))
    written.insert(written.begin(), std::string(request.report->pdfFileName));
  return written;
}
