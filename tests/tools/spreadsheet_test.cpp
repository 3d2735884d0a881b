// MEDICIONES.csv as LibreOffice Calc reads it: the plain and the Spanish
// export of the contract stretch, converted headless to a flat spreadsheet,
// give a number in every cell that holds one, equal to the text's.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <regex>
#include <sstream>

#include "contract_folder.h"
#include "csv_fixture.h"

namespace {

// Exports a contract folder to MEDICIONES.csv twice, plain and with decimal commas, has soffice
// convert each export to a flat spreadsheet and compares the two cell by cell. sheetRows takes the
// converted document apart with regular expressions, csvRows splits the export itself, and
// numberOf brings both spellings of a number to one double. The two row lists must agree in order
// and column position, since one pair of indices finds a cell in both.
struct Cell {
  std::string type;  // "float", "string" or empty
  std::string value;
};

// The cells of each row of a flat ODS document, repeated empty cells spread out.
std::vector<std::vector<Cell>> sheetRows(const std::string& fods) {
  // [\s\S] stands in for the dot, which does not match a line break; the lazy body ends at the
  // first closing tag, so one match is one row.
  static const std::regex row(R"re(<table:table-row[^>]*>([\s\S]*?)</table:table-row>)re");
  // Group 1 is lazy so that it leaves the slash of a self-closing cell to the "/>" branch; a
  // greedy one would take it and run on into the next cell. Group 3 is empty for a self-closing
  // cell.
  static const std::regex cell(R"re(<table:table-cell([^>]*?)(/>|>([\s\S]*?)</table:table-cell>))re");
  static const std::regex type(R"re(office:value-type="([a-z]+)")re"), value(R"re(office:value="([^"]*)")re"),
      repeated(R"re(table:number-columns-repeated="([0-9]+)")re"), text(R"re(<text:p>([^<]*)</text:p>)re");
  std::vector<std::vector<Cell>> rows;
  for (std::sregex_iterator r(fods.begin(), fods.end(), row), end; r != end; ++r) {
    std::vector<Cell> cells;
    // A named copy, because the cell iterator below keeps pointing into it.
    const std::string body = (*r)[1];
    for (std::sregex_iterator c(body.begin(), body.end(), cell); c != end; ++c) {
      const std::string attributes = (*c)[1], inner = (*c)[3];
      std::smatch m;
      Cell one;
      if (std::regex_search(attributes, m, type)) one.type = m[1];
      // The attribute holds the plain number, the paragraph only its displayed form, so the text
      // serves just the cells without a value.
      if (std::regex_search(attributes, m, value)) {
        one.value = m[1];
      } else if (std::regex_search(inner, m, text)) {
        one.value = m[1];
      }
      // A run of equal cells is written once with a count; a count of 3 must give three entries or
      // the later columns would shift.
      int times = 1;
      if (std::regex_search(attributes, m, repeated)) times = std::stoi(m[1]);
      cells.insert(cells.end(), static_cast<std::size_t>(times), one);
    }
    rows.push_back(cells);
  }
  return rows;
}

std::vector<std::vector<std::string>> csvRows(const std::string& text, char separator) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // One empty cell to start with, so "a,,b" gives a, empty, b, and a trailing separator gives a
    // last empty cell.
    std::vector<std::string> cells(1);
    for (char c : line) {
      if (c == separator) {
        cells.emplace_back();
      } else {
        cells.back() += c;
      }
    }
    rows.push_back(cells);
  }
  return rows;
}

// Takes a copy to turn "2,45" into "2.45", as from_chars knows only the point, whatever the
// locale. Text that starts with no number gives 0.
double numberOf(std::string text) {
  for (char& c : text)
    if (c == ',') c = '.';
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

TEST(Spreadsheet, LibreOfficeReadsMedicionesAsNumbersInThePlainAndTheSpanishForm) {
  ContractFolder contract;
  TempDir scratch, converted, profile;
  const ToolRun batch = runProgram(CAPAVIAL_BATCH_BINARY, contract.dir.path + " " + contract.expected.arguments, scratch);
  ASSERT_EQ(batch.status, 0) << batch.err;
  const struct {
    const char* option;
    char separator;
    // LibreOffice's CSV filter: separator, text delimiter, UTF-8, first line;
    // the Spanish locale for the decimal comma.
    const char* filter;
  } forms[] = {{"", ',', "CSV:44,34,76,1"}, {"--decimal-comma", ';', "CSV:59,34,76,1,,3082"}};
  // Both passes write the same file names in converted, so each reads its results before the next
  // replaces them.
  for (const auto& form : forms) {
    SCOPED_TRACE(form.filter);
    const ToolRun csv = runProgram(CAPAVIAL_CSV_BINARY,
                                   "export " + contract.dir.path + " --out " + converted.path + " --km-lengths " +
                                       contract.option("--km-lengths") + " --density wearing=2.45,intermediate=2.4,"
                                       "base1=2.35 --tack-coat " + form.option,
                                   scratch);
    ASSERT_EQ(csv.status, 0) << csv.err;
    const std::string text = converted.read("MEDICIONES.csv");
    // A user profile of its own keeps LibreOffice apart from the settings and open windows of
    // whoever runs the tests.
    const ToolRun office = runProgram(
        "soffice", "-env:UserInstallation=file://" + profile.path + " --headless --infilter=\"" + form.filter +
                       "\" --convert-to fods --outdir " + converted.path + " " + converted.path + "/MEDICIONES.csv",
        scratch);
    ASSERT_EQ(office.status, 0) << office.out << office.err;
    const auto sheet = sheetRows(converted.read("MEDICIONES.fods"));
    const auto rows = csvRows(text, form.separator);
    // The header, 17 profiles and the totals.
    ASSERT_EQ(rows.size(), 19u);
    // Asserted, as the loop below indexes sheet by the rows of the text.
    ASSERT_EQ(sheet.size(), rows.size());
    int numbers = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        SCOPED_TRACE("row " + std::to_string(r + 1) + ", column " + rows[0][c]);
        ASSERT_LT(c, sheet[r].size());
        const std::string& cell = rows[r][c];
        const Cell& read = sheet[r][c];
        if (cell.empty()) {
          EXPECT_EQ(read.type, "");
        } else if (r == 0 || c == 0) {
          // The header and the keys (12+940.00, TOTAL) stay text.
          EXPECT_EQ(read.type, "string");
          EXPECT_EQ(read.value, cell);
        } else {
          EXPECT_EQ(read.type, "float") << cell;
          // LibreOffice writes 15 significant digits.
          const double wanted = numberOf(cell);
          // The tolerance is relative above 1 and absolute below: 2500 allows 2.5e-10, 0.5 allows
          // 1e-13.
          EXPECT_NEAR(numberOf(read.value), wanted, 1e-13 * std::max(1.0, std::fabs(wanted))) << cell;
          ++numbers;
        }
      }
    }
    // Keeps an almost empty export from passing: more than 680 numbers must have been compared,
    // the totals row included.
    EXPECT_GT(numbers, 17 * 40);
  }
}

}  // namespace
