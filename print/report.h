#pragma once
// The printed reports, one row each: the print menu offers the rows, the
// report printer prints one, the PDF port names its file. A paged report
// holds the records of a main file and of an optional second file merged in
// road order, 50 lines a page in condensed mode on a 136-column line.

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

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

struct Report {
  std::string_view menuItem;  // CP850; its capitals without accents are the title
  ReportFile main;
  ReportFile second;
  Text (*columnHeadings)();
  // The change points of THICKNES.DAT as lines between the records.
  bool thicknessChangeLines = false;
  std::string_view pdfFileName;
  ReportSheets sheets = ReportSheets::None;
};

// Every report, in the order of the print menu.
std::span<const Report> reports();

struct ReportRequest {
  const Report* report = nullptr;
  Text title;
};

// The report of a print-menu item (1 to the number of reports), with its title.
ReportRequest reportForItem(int item, const Text& title);

// Prints the report, or shows "*** FICHERO  SIN  REGISTROS ***" and sends
// nothing when both files are empty. Every file it opens is closed again.
void printReport(Ui& ui, ProgramState& state, const ReportRequest& request, PrinterChannel& channel);
