#include "print/pdf_port.h"

#include <span>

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
// the kilometre lengths of this run or those the folder remembers, or none
// when the stretch lies on one kilometre. Without them the report goes alone
// (capavial-draw takes them).
std::vector<Sheet> longitudinalSheetsOf(const ProgramState& state) {
  std::vector<LongitudinalPoint> points = loadLongitudinalProfile(state.workingDirectory, state.kmLengths);
  if (points.empty()) return {};
  const ProfileKey first = points.front().key, last = points.back().key;
  if (kmLengthsCover(state.kmLengths, first, last)) return longitudinalSheets(points);
  const KmLengthTable remembered = reportKmLengths(state.workingDirectory, state.kmLengths, first, last);
  if (!kmLengthsCover(remembered, first, last)) return {};
  return longitudinalSheets(loadLongitudinalProfile(state.workingDirectory, remembered));
}

std::vector<Sheet> sheetsOf(const ProgramState& state, ReportSheets sheets) {
  switch (sheets) {
    case ReportSheets::None: return {};
    case ReportSheets::CrossSections: return crossSectionSheets(loadCrossSections(state.workingDirectory));
    case ReportSheets::LongitudinalProfile: return longitudinalSheetsOf(state);
  }
  return {};
}

// The drawings that end a report, with their title blocks, numbered on from its pages.
void addReportTitleBlocks(std::vector<Sheet>& sheets, const ProgramState& state, int reportPages,
                          const ProjectFile& project) {
  ProjectTitle title = project.title;
  title.directory = state.workingDirectory;
  if (title.date.empty()) title.date = todayText();
  addTitleBlocks(sheets, title, reportPages + 1, reportPages + static_cast<int>(sheets.size()));
}

// The drawings as DXF beside the PDF when the project file asks for it: the
// DXF's name once written.
std::optional<std::string> writeDxf(const ProgramState& state, const ReportRequest& request,
                                    const std::vector<Sheet>& sheets, const ProjectFile& project) {
  if (sheets.empty() || !project.dxf) return std::nullopt;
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
  std::vector<PrintedPage> pages = layOutPrinterStream(*channel.memory);
  if (pages.empty()) return {};  // no records: nothing printed, no file
  std::vector<Sheet> sheets = sheetsOf(state, request.report->sheets);
  ProjectFile project;
  if (!sheets.empty()) {
    project = readProjectFile(state.workingDirectory);
    addReportTitleBlocks(sheets, state, static_cast<int>(pages.size()), project);
  }
  std::vector<std::string> written;
  if (auto dxf = writeDxf(state, request, sheets, project)) written.push_back(*dxf);
  // A long report's pages and sheets drawn side by side, in shares.
  std::vector<PagePainter> painters;
  addShares(painters, std::span(pages), kPagesPerShare, [](PdfDocument& pdf, std::span<const PrintedPage> share) {
    renderPrinterPages(pdf, share);
  });
  addShares(painters, std::span(sheets), 6, [](PdfDocument& pdf, std::span<const Sheet> share) { drawSheetsToPdf(pdf, share); });
  const std::optional<std::string> bytes = paintedPdf(painters);
  if (bytes && writeWholeFile(dataFilePath(state.workingDirectory, request.report->pdfFileName), *bytes))
    written.insert(written.begin(), std::string(request.report->pdfFileName));
  return written;
}
