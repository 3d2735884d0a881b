/*
 * Splits CSV text into rows of cells and joins cells into lines. openCsv must come first: it
 * checks the whole text for control bytes, settles the separator and decimal mark, and leaves the
 * reader just past the header with its width set. nextCsvRow then moves the same reader on row by
 * row, and parseCsv wraps both for a whole table. The reader only views the text, which must
 * outlive it. Because false can mean either the end or a fault, callers tell them apart by the
 * fault list.
 */
#include "tools/csv/csv_text.h"

#include <algorithm>

#include "tools/cli/typed_values.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Strips spaces only; a tab inside a cell of a file separated otherwise stays.
void trimInPlace(std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) {
    s.clear();
    return;
  }
  s.erase(s.find_last_not_of(' ') + 1);
  s.erase(0, first);
}

// Tab, CR and LF are let through because they separate cells and rows. Bytes from 0x80 up pass as
// well, so accented text in any encoding is accepted.
bool isControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
}

bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Past the line end at the reader's place (LF, CR LF or CR), one line on.
void skipLineEnd(CsvReader& r) {
  // The reader must stand on a CR or LF. CR LF is passed as a pair so that it counts as one line.
  if (r.text[r.at] == '\r' && r.at + 1 < r.text.size() && r.text[r.at + 1] == '\n') ++r.at;
  ++r.at;
  ++r.line;
}

// The rest of a quoted cell after its opening quote, into cell; false when
// the text ends first. Runs of plain bytes are taken whole.
bool quotedRest(CsvReader& r, std::string& cell) {
  for (;;) {
    const std::size_t stop = r.text.find_first_of("\"\r\n", r.at);
    if (stop == std::string_view::npos) return false;
    cell.append(r.text.substr(r.at, stop - r.at));
    r.at = stop;
    if (r.text[stop] == '"') {
      // A doubled quote stands for one quote: after the opening quote, a""b" gives a"b.
      if (stop + 1 < r.text.size() && r.text[stop + 1] == '"') {
        cell += '"';
        r.at += 2;
        continue;
      }
      ++r.at;
      return true;
    }
    // A line break inside the cell is kept as it is written.
    const std::size_t from = r.at;
    // Going through skipLineEnd keeps the line count right, so rows after a cell of several lines
    // are still reported at their true place.
    skipLineEnd(r);
    cell.append(r.text.substr(from, r.at - from));
  }
}

// The row at the reader's place, every cell; false (and the fault) at a
// quoted cell left open.
bool splitRow(CsvReader& r, CsvRow& row, FaultList& faults) {
  row.line = r.line;
  std::size_t n = 0;
  for (;;) {
    // The strings of the previous row are reused to spare allocations. Each is cleared before use,
    // and the resize at the row's end drops those left over from a longer row.
    if (row.cells.size() <= n) row.cells.emplace_back();
    std::string& cell = row.cells[n++];
    cell.clear();
    bool quoted = false;
    bool blankSoFar = true;
    for (;;) {
      // The end of the text closes a row as a line end does, so the last line needs none. After a
      // trailing separator this yields one more, empty cell.
      if (r.at >= r.text.size() || isLineEnd(r.text[r.at])) {
        // Blanks inside quotes belong to the value, so a quoted cell is not trimmed.
        if (!quoted) trimInPlace(cell);
        if (r.at < r.text.size()) skipLineEnd(r);
        row.cells.resize(n);
        return true;
      }
      const char c = r.text[r.at];
      if (c == r.separator) {
        ++r.at;
        break;
      }
      // A quote opens a quoted cell only when nothing but blanks came before it; in 5"x it is an
      // ordinary character. The blanks already collected are discarded below.
      if (c == '"' && blankSoFar && !quoted) {
        // Kept because quotedRest may move r.line on to the end of the text, while the fault
        // should name the line where the quote opened.
        const int opened = r.line;
        ++r.at;
        cell.clear();
        if (!quotedRest(r, cell)) {
          faults.add(opened, "a quoted cell is not closed");
          return false;
        }
        quoted = true;
        blankSoFar = false;
        // Blanks after the closing quote are dropped; anything else stays with the cell.
        while (r.at < r.text.size() && r.text[r.at] == ' ') ++r.at;
        continue;
      }
      cell += c;
      if (c != ' ') blankSoFar = false;
      ++r.at;
    }
    if (!quoted) trimInPlace(cell);
  }
}

bool allEmpty(const CsvRow& row) {
  return std::all_of(row.cells.begin(), row.cells.end(), [](const std::string& c) { return c.empty(); });
}

// The first line with something on it.
std::string_view headerLine(std::string_view text) {
  while (!text.empty()) {
    const std::string_view line = text.substr(0, text.find_first_of("\r\n"));
    if (line.find_first_not_of(" \t") != std::string_view::npos) return line;
    // Skips one byte of line end; with CR LF the remaining LF makes an empty line that the next
    // turn passes over. The min covers a last line without a line end.
    text.remove_prefix(std::min(text.size(), line.size() + 1));
  }
  return {};
}

char separatorOf(std::string_view header) {
  if (header.find(';') != std::string_view::npos) return ';';
  if (header.find('\t') != std::string_view::npos) return '\t';
  return ',';
}

// Blank or not, the next row with every cell read; false at the end or on a fault.
bool nextAnyRow(CsvReader& r, CsvRow& row, FaultList& faults) {
  if (r.at >= r.text.size()) return false;
  return splitRow(r, row, faults);
}

}  // namespace

bool openCsv(std::string_view text, bool decimalComma, CsvReader& reader, CsvRow& header, FaultList& faults) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int line = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (isControl(c)) {
      faults.add(line, "not a CSV text: it holds the byte " + printable(std::string_view(&c, 1)));
      return false;
    }
    // Counts lines as skipLineEnd does, a CR only when no LF follows, so that faults from both
    // agree on the line.
    if (c == '\n' || (c == '\r' && (i + 1 >= text.size() || text[i + 1] != '\n'))) ++line;
  }
  reader = CsvReader{};
  reader.text = text;
  reader.separator = separatorOf(headerLine(text));
  // With "," between cells, 1,5 would be split in two before it could be read as a number.
  if (decimalComma && reader.separator == ',') {
    faults.add(1, "--decimal-comma: the header separates its cells by \",\", which cannot then be the decimal mark");
    return false;
  }
  // A file separated by ";" or a tab is taken to use the decimal comma even when the option is not
  // given.
  reader.decimalComma = decimalComma || reader.separator != ',';
  do {
    if (!nextAnyRow(reader, header, faults)) {
      // An open quote has already added its fault; only a text that ran out gets this one. The
      // test relies on the caller passing an empty list.
      if (faults.empty()) faults.add(1, "not a CSV text: there is no header line");
      return false;
    }
  } while (allEmpty(header));
  while (!header.cells.empty() && header.cells.back().empty()) header.cells.pop_back();
  // Taken after the empty cells at the end are dropped: "A,B,," has width 2, and later rows are
  // measured against that.
  reader.width = header.cells.size();
  bool named = true;
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    // Goes on after the first empty cell, so that every unnamed column is reported in one run.
    if (!header.cells[i].empty()) continue;
    faults.add(header.line, "column " + std::to_string(i + 1), "the header cell is empty");
    named = false;
  }
  return named;
}

bool nextCsvRow(CsvReader& reader, CsvRow& row, FaultList& faults) {
  // With width 2, "1,2,," is cut to 2 cells, but "1,2,,4" keeps its 4 for rowFitsHeader to report.
  // Short rows are not filled up.
  while (nextAnyRow(reader, row, faults)) {
    while (row.cells.size() > reader.width && row.cells.back().empty()) row.cells.pop_back();
    if (!allEmpty(row)) return true;
  }
  return false;
}

std::size_t linesAfter(const CsvReader& reader) {
  const std::string_view rest = reader.text.substr(std::min(reader.at, reader.text.size()));
  // Starts at 1 for a last line without a line end: "a\nb" gives 2. Blank lines and breaks inside
  // quotes count too, so the result is an upper bound.
  std::size_t lines = 1;
  for (std::size_t i = 0; i < rest.size(); ++i)
    if (rest[i] == '\n' || (rest[i] == '\r' && (i + 1 >= rest.size() || rest[i + 1] != '\n'))) ++lines;
  return lines;
}

std::optional<CsvTable> parseCsv(std::string_view text, FaultList& faults, bool decimalComma) {
  CsvReader reader;
  CsvTable table;
  if (!openCsv(text, decimalComma, reader, table.header, faults)) return std::nullopt;
  table.separator = reader.separator;
  table.decimalComma = reader.decimalComma;
  CsvRow row;
  while (nextCsvRow(reader, row, faults)) table.rows.push_back(row);
  // The loop also stops at an open quote, and the rows read before it are then discarded. Faults
  // already in the list on entry would have the same effect.
  if (!faults.empty()) return std::nullopt;
  return table;
}

bool rowFitsHeader(const CsvRow& row, std::size_t width, FaultList& faults) {
  if (row.cells.size() == width) return true;
  faults.add(row.line, std::to_string(row.cells.size()) + " cells where the header has " + std::to_string(width));
  return false;
}

std::string csvLine(const std::vector<std::string>& cells, char separator) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line += separator;
    line += cells[i];
  }
  return line + "\n";
}

// Folds only A-Z, so accented letters must match byte for byte.
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

// When two columns bear the same name, the first is the one found.
int columnIndex(const CsvRow& header, std::string_view name) {
  for (std::size_t i = 0; i < header.cells.size(); ++i)
    if (sameName(header.cells[i], name)) return static_cast<int>(i);
  return -1;
}

std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}
