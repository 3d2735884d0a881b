#pragma once
// The printed reports, one row each: the print menu offers the rows, the
// report printer prints one, the PDF port names its file. A paged report
// holds the records of a main file and of an optional second file merged in
// road order, 50 lines a page in condensed mode on a 136-column line.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/cp850.h"
#include "platform/printer.h"
#include "store/data_file.h"
#include "store/file_names.h"
#include "store/program_state.h"

// Reads one record of a report's file and gives its printed line; nothing
// for a record that cannot be read.
using ReportRecordLine = std::optional<Text> (*)(DataFile& file, std::int32_t number);

struct ReportFile {
  DataFileSpec file;  // a name of none: no file
  ReportRecordLine line = nullptr;
};

// The drawings the PDF port puts after a report's pages.
enum class ReportSheets { None, CrossSections, LongitudinalProfile };

// A report of computed figures rather than of records: its column headings
// and its lines, in groups that a page never splits.
struct ComputedReport {
  Text headings;
  std::vector<Text> groups;  // each one or more complete printer lines
};

struct Report {
  std::string_view menuItem;  // CP850; its capitals without accents are the title
  ReportFile main;
  ReportFile second;
  Text (*columnHeadings)();
  // The change points of THICKNES.DAT as lines between the records.
  bool thicknessChangeLines = false;
  std::string_view pdfFileName;
  ReportSheets sheets = ReportSheets::None;
  // Set for a computed report (no files above): its lines, or nothing after
  // the message that says why there are none.
  std::optional<ComputedReport> (*computed)(Ui& ui, ProgramState& state) = nullptr;
};

// Every report, in the order of the print menu.
std::span<const Report> reports();

struct ReportRequest {
  const Report* report = nullptr;
  Text title;
  bool notCurrent = false;  // set by the printer: its results are no finished run of the inputs
};

// The report of a print-menu item (1 to the number of reports), with its title.
ReportRequest reportForItem(int item, const Text& title);

// Prints the report, or shows "*** FICHERO  SIN  REGISTROS ***" and sends
// nothing when both files are empty. Every file it opens is closed again.
void printReport(Ui& ui, ProgramState& state, const ReportRequest& request, PrinterChannel& channel);
