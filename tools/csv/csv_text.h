#pragma once
// CSV text: rows of cells separated by "," or ";", a cell in double quotes
// when it holds the separator, a quote or a line break.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/csv/faults.h"

struct CsvRow {
  int line = 0;  // where the row starts, from 1
  std::vector<std::string> cells;
};

struct CsvTable {
  char separator = ',';
  CsvRow header;
  std::vector<CsvRow> rows;  // rows whose every cell is empty are left out
};

// The separator is ";" when the header line holds one, otherwise ",". Cells
// lose the blanks around them; a UTF-8 byte order mark is skipped. Nothing
// (and the fault) for a text that is not CSV: a control byte, a quoted cell
// left open, no header.
std::optional<CsvTable> parseCsv(std::string_view text, FaultList& faults);

// false (and the fault) when the row has not the header's width of cells.
bool rowFitsHeader(const CsvRow& row, std::size_t width, FaultList& faults);

// One line, ended by "\n". Cells are numbers and keys: none needs quotes.
std::string csvLine(const std::vector<std::string>& cells, char separator);

// Index of a header name, matched without regard to case; -1 when absent.
int columnIndex(const CsvRow& header, std::string_view name);
bool sameName(std::string_view a, std::string_view b);
// Letters a-z in capitals, other bytes unchanged.
std::string upperAscii(std::string_view s);
