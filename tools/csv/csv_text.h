#pragma once
// CSV text: rows of cells separated by ",", ";" or a tab, a cell in double
// quotes when it holds the separator, a quote or a line break; lines ended by
// LF, CR LF or CR alone, as the spreadsheets of every system save them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/csv/faults.h"

struct CsvRow {
  int line = 0;  // where the row starts, from 1
  std::vector<std::string> cells;
};

// A CSV text read one row at a time, so that a large file is never held
// twice. The header decides the separator: ";" when its line holds one, else
// a tab when it holds one, else ",".
struct CsvReader {
  std::string_view text;
  std::size_t at = 0;
  int line = 1;
  char separator = ',';
  bool decimalComma = false;  // "," is the decimal mark: given, or the separator is not ","
  std::size_t width = 0;      // the header's cells
};

// Reads the header. Cells lose the blanks around them; a UTF-8 byte order
// mark is skipped; empty cells at the end of the header (a spreadsheet's
// unused columns) are left out. false (and the fault) for a text that is not
// CSV (a control byte, no header), an empty header cell before the last named
// one, or decimalComma given for a file separated by ",".
bool openCsv(std::string_view text, bool decimalComma, CsvReader& reader, CsvRow& header, FaultList& faults);
// The next row with something in it, empty cells past the header's width
// (trailing separators) left out; false at the end of the text, or (with the
// fault) at a quoted cell left open.
bool nextCsvRow(CsvReader& reader, CsvRow& row, FaultList& faults);

// The lines left to read: as many rows at most.
std::size_t linesAfter(const CsvReader& reader);

struct CsvTable {
  char separator = ',';
  bool decimalComma = false;
  CsvRow header;
  std::vector<CsvRow> rows;  // rows whose every cell is empty are left out
};
// The whole text at once, for small files.
std::optional<CsvTable> parseCsv(std::string_view text, FaultList& faults, bool decimalComma = false);

// false (and the fault) when the row has not the header's width of cells.
bool rowFitsHeader(const CsvRow& row, std::size_t width, FaultList& faults);

// One line, ended by "\n". Cells are numbers and keys: none needs quotes.
std::string csvLine(const std::vector<std::string>& cells, char separator);

// Index of a header name, matched without regard to case; -1 when absent.
int columnIndex(const CsvRow& header, std::string_view name);
bool sameName(std::string_view a, std::string_view b);
// Letters a-z in capitals, other bytes unchanged.
std::string upperAscii(std::string_view s);
