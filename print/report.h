#pragma once
// One paged report on the printer channel: the records of a main file and of
// an optional second file merged in road order, 50 lines a page in condensed
// mode on a 136-column line.

#include <string_view>

#include "platform/console.h"
#include "platform/cp850.h"
#include "platform/printer.h"
#include "store/program_state.h"

struct ReportFile {
  std::string_view name;  // kPlatformFile ...; empty for none
  int recordLength = 0;
};

struct ReportRequest {
  int number = 0;  // 1 geometry .. 5 longitudinal profile: the print-menu item
  ReportFile main;
  ReportFile second;
  Text title;
};

// The report of a print-menu item (1 to 5), with its title.
ReportRequest reportForItem(int item, const Text& title);

// Prints the report, or shows "*** FICHERO  SIN  REGISTROS ***" and sends
// nothing when both files are empty. Every file it opens is closed again.
void printReport(Ui& ui, ProgramState& state, const ReportRequest& request, PrinterChannel& channel);
