/*
 * Checks how a CSV text in memory becomes a table with a separator, a header and numbered rows,
 * and how cells are joined into a line again. Texts that must be accepted go through parsed(),
 * those that must be refused through faultsOf(). Both call the text X.csv, which is why the
 * expected faults begin with that name and a line number. No file is read and the tests share no
 * state.
 */
#include "tools/csv/csv_text.h"

#include <gtest/gtest.h>

namespace {

using Cells = std::vector<std::string>;

// A refused text fails the test with the parser's first fault and yields an empty table, so the
// caller still gets a value back.
CsvTable parsed(std::string_view text) {
  FaultList faults;
  faults.file = "X.csv";
  const std::optional<CsvTable> table = parseCsv(text, faults);
  EXPECT_TRUE(table.has_value()) << (faults.lines.empty() ? "" : faults.lines.front());
  return table.value_or(CsvTable{});
}

std::vector<std::string> faultsOf(std::string_view text) {
  FaultList faults;
  faults.file = "X.csv";
  EXPECT_FALSE(parseCsv(text, faults).has_value());
  return faults.lines;
}

TEST(ParseCsv, CommaOrSemicolonFromTheHeader) {
  const CsvTable comma = parsed("profileKey,axisReading\n12+980,1.5\n");
  EXPECT_EQ(comma.separator, ',');
  EXPECT_EQ(comma.header.cells, (Cells{"profileKey", "axisReading"}));
  ASSERT_EQ(comma.rows.size(), 1u);
  EXPECT_EQ(comma.rows[0].cells, (Cells{"12+980", "1.5"}));
  EXPECT_EQ(comma.rows[0].line, 2);

  const CsvTable semicolon = parsed("profileKey;axisReading\r\n12+980;1,5\r\n");
  EXPECT_EQ(semicolon.separator, ';');
  EXPECT_EQ(semicolon.rows[0].cells, (Cells{"12+980", "1,5"}));
}

TEST(ParseCsv, QuotesBlanksByteOrderMarkAndEmptyRows) {
  const CsvTable t = parsed(
      "\xEF\xBB\xBF"
      "a, b ,c\n"
      "\"1,5\", \" x \" ,\"say \"\"hi\"\"\"\n"
      ",,\n"
      "\n"
      "\"two\nlines\",,3");
  EXPECT_EQ(t.header.cells, (Cells{"a", "b", "c"}));
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_EQ(t.rows[0].cells, (Cells{"1,5", " x ", "say \"hi\""}));
  EXPECT_EQ(t.rows[1].cells, (Cells{"two\nlines", "", "3"}));
  // Rows are counted by the line they start on.
  EXPECT_EQ(t.rows[1].line, 5);
}

TEST(ParseCsv, TextsThatAreNotCsv) {
  // The length is given because the text holds zero bytes: built from the pointer alone, the
  // string would end at the first of them.
  EXPECT_EQ(faultsOf(std::string(" 12+ 980.00\0\0\xC8\x42", 15)),
            (Cells{"X.csv:1: not a CSV text: it holds the byte \\x00"}));
  EXPECT_EQ(faultsOf("a,b\n1,2\n\x1b[2J"), (Cells{"X.csv:3: not a CSV text: it holds the byte \\x1b"}));
  EXPECT_EQ(faultsOf("a,b\n\"1,2\n"), (Cells{"X.csv:2: a quoted cell is not closed"}));
  EXPECT_EQ(faultsOf(""), (Cells{"X.csv:1: not a CSV text: there is no header line"}));
  EXPECT_EQ(faultsOf(" \n,\n"), (Cells{"X.csv:1: not a CSV text: there is no header line"}));
}

TEST(ParseCsv, LineEndsTabsAndTrailingSeparators) {
  const struct {
    const char* name;
    std::string_view text;
    char separator;
  } cases[] = {
      {"lone CR", "a,b\r1,2\r\r3,4", ','},
      {"CR LF", "a,b\r\n1,2\r\n\r\n3,4\r\n", ','},
      {"LF", "a,b\n1,2\n\n3,4\n", ','},
      {"tabs", "a\tb\n1\t2\n\n3\t4\n", '\t'},
      {"trailing empty columns and separators", "a;b;;\r1;2;\r\r3;4;;;\r", ';'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CsvTable t = parsed(c.text);
    EXPECT_EQ(t.separator, c.separator);
    EXPECT_EQ(t.header.cells, (Cells{"a", "b"}));
    ASSERT_EQ(t.rows.size(), 2u);
    EXPECT_EQ(t.rows[0].cells, (Cells{"1", "2"}));
    EXPECT_EQ(t.rows[1].cells, (Cells{"3", "4"}));
    // Line 3 is empty: the second row is on line 4.
    EXPECT_EQ(t.rows[1].line, 4);
  }
  // A cell past the header's width that holds something stays, to be refused.
  EXPECT_EQ(parsed("a,b\n1,2,x\n").rows[0].cells, (Cells{"1", "2", "x"}));
  EXPECT_EQ(faultsOf("a,,b\n1,2,3\n"), (Cells{"X.csv:1: column 2: the header cell is empty"}));
}

TEST(CsvLine, CellsJoinedWithTheSeparator) {
  EXPECT_EQ(csvLine({"12+980.00", "1.5", ""}, ','), "12+980.00,1.5,\n");
  EXPECT_EQ(csvLine({"a", "1,5"}, ';'), "a;1,5\n");
}

TEST(ColumnIndex, NamesMatchWithoutRegardToCase) {
  CsvRow header{1, {"profileKey", "PK", "Cota"}};
  EXPECT_EQ(columnIndex(header, "profilekey"), 0);
  EXPECT_EQ(columnIndex(header, "pk"), 1);
  EXPECT_EQ(columnIndex(header, "cota"), 2);
  EXPECT_EQ(columnIndex(header, "level"), -1);
}

}  // namespace
