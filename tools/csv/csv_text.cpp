#include "tools/csv/csv_text.h"

#include <algorithm>

#include "tools/cli/typed_values.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::string trimmed(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

bool isControl(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return (byte < 0x20 && c != '\t' && c != '\r' && c != '\n') || byte == 0x7F;
}

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Splits the text into rows; false (with the fault) when a quoted cell is not closed.
bool splitRows(std::string_view text, char separator, std::vector<CsvRow>& rows, FaultList& faults) {
  int line = 1;
  std::size_t i = 0;
  while (i < text.size()) {
    CsvRow row;
    row.line = line;
    std::string cell;
    bool quotedCellText = false;
    for (;;) {
      if (i >= text.size() || text[i] == '\n') {
        row.cells.push_back(quotedCellText ? cell : trimmed(cell));
        if (i < text.size()) ++line, ++i;
        break;
      }
      const char c = text[i];
      if (c == separator) {
        row.cells.push_back(quotedCellText ? cell : trimmed(cell));
        cell.clear();
        quotedCellText = false;
        ++i;
      } else if (c == '"' && trimmed(cell).empty() && !quotedCellText) {
        const int opened = line;
        cell.clear();
        ++i;
        for (;;) {
          if (i >= text.size()) {
            faults.add(opened, "a quoted cell is not closed");
            return false;
          }
          if (text[i] == '"' && i + 1 < text.size() && text[i + 1] == '"') {
            cell += '"';
            i += 2;
          } else if (text[i] == '"') {
            ++i;
            break;
          } else {
            if (text[i] == '\n') ++line;
            cell += text[i++];
          }
        }
        quotedCellText = true;
        // Blanks after the closing quote are dropped; anything else stays with the cell.
        while (i < text.size() && text[i] == ' ') ++i;
      } else if (c == '\r' && (i + 1 >= text.size() || text[i + 1] == '\n')) {
        ++i;
      } else {
        cell += c;
        ++i;
      }
    }
    rows.push_back(std::move(row));
  }
  return true;
}

// The first line with something on it.
std::string_view headerLine(std::string_view text) {
  while (!text.empty()) {
    const std::string_view line = text.substr(0, text.find('\n'));
    if (line.find_first_not_of(" \t\r") != std::string_view::npos) return line;
    text.remove_prefix(std::min(text.size(), line.size() + 1));
  }
  return {};
}

bool allEmpty(const CsvRow& row) {
  for (const std::string& cell : row.cells)
    if (!cell.empty()) return false;
  return true;
}

}  // namespace

std::optional<CsvTable> parseCsv(std::string_view text, FaultList& faults) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  int line = 1;
  for (char c : text) {
    if (isControl(c)) {
      faults.add(line, "not a CSV text: it holds the byte " + printable(std::string_view(&c, 1)));
      return std::nullopt;
    }
    if (c == '\n') ++line;
  }
  CsvTable table;
  table.separator = headerLine(text).find(';') != std::string_view::npos ? ';' : ',';
  std::vector<CsvRow> rows;
  if (!splitRows(text, table.separator, rows, faults)) return std::nullopt;
  std::size_t next = 0;
  while (next < rows.size() && allEmpty(rows[next])) ++next;
  if (next == rows.size()) {
    faults.add(1, "not a CSV text: there is no header line");
    return std::nullopt;
  }
  table.header = rows[next++];
  for (; next < rows.size(); ++next)
    if (!allEmpty(rows[next])) table.rows.push_back(std::move(rows[next]));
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

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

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
