#pragma once
// The PDF port: each report goes through the virtual printer into its own
// PDF file in the working directory, which a new print replaces whole. The
// regularization report ends with the cross-section sheets, and the
// longitudinal profile report with the longitudinal profile's sheets when the
// kilometre lengths of the stretch are known in this run.

#include <string>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "print/report.h"
#include "store/program_state.h"

// The port of the PDF files, beside LPT1 ... and INFORMES.PRN.
PrinterPort pdfFilesPort();

// The DXF beside a report's PDF (REGULARIZACION.DXF beside REGULARIZACION.PDF):
// its drawings, when the project file of the working directory asks for DXF.
std::string dxfFileName(std::string_view pdfFileName);

// Prints the report into its file (the row's pdfFileName), and its drawings
// as DXF when asked; a report with no records writes none. The names of the
// files written.
std::vector<std::string> printReportToPdf(Ui& ui, ProgramState& state, const ReportRequest& request);
