// The request for a larger window stays whole and readable in narrow windows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/grow_message.h"

namespace {
using Lines = std::vector<std::string>;

std::string joined(const Lines& lines) {
  std::string out;
  for (const std::string& line : lines) out += (out.empty() ? "" : " ") + line;
  return out;
}
}  // namespace

TEST(GrowMessage, BrokenBetweenWordsAndNeverInsideASize) {
  // A line may hold cols - 1 characters. At 20 columns "Agrande la ventana:" fills all 19, and
  // "80" would not fit after "CAPAVIAL necesita" (17 + 3 = 20). That layout takes four lines, so
  // with three rows the short wording is used, and with one row the current size is dropped.
  const struct {
    int cols, rows;
    Lines expected;
  } cases[] = {
      {80, 20, {"Agrande la ventana: CAPAVIAL necesita 80 x 25 (ahora 80 x 20)"}},
      // 61 characters in all; 59 fit beside the last column.
      {60, 15, {"Agrande la ventana: CAPAVIAL necesita 80 x 25", "(ahora 60 x 15)"}},
      {20, 10, {"Agrande la ventana:", "CAPAVIAL necesita", "80 x 25", "(ahora 20 x 10)"}},
      // Too few rows for the long wording: the short one.
      {20, 3, {"Agrande a 80 x 25", "(ahora 20 x 3)"}},
      {20, 1, {"Agrande a 80 x 25"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.cols) + " x " + std::to_string(c.rows));
    EXPECT_EQ(growMessageLines(c.cols, c.rows), c.expected);
  }
}

TEST(GrowMessage, FitsEveryWindowFromTwentyColumns) {
  for (int cols = 20; cols <= 80; ++cols)
    for (int rows = 1; rows <= 25; ++rows) {
      SCOPED_TRACE(std::to_string(cols) + " x " + std::to_string(rows));
      const Lines lines = growMessageLines(cols, rows);
      ASSERT_FALSE(lines.empty());
      EXPECT_LE(lines.size(), static_cast<std::size_t>(rows));
      for (const std::string& line : lines) EXPECT_LE(line.size(), static_cast<std::size_t>(cols - 1)) << line;
      // Joined with blanks, the text can be searched wherever the lines were broken; the exact
      // breaks are the business of the table test above.
      const std::string text = joined(lines);
      EXPECT_NE(text.find("80 x 25"), std::string::npos) << text;
      // A single row may have no room for the current size, as in the 20 x 1 case.
      if (rows >= 2) {
        EXPECT_NE(text.find("(ahora " + std::to_string(cols) + " x " + std::to_string(rows) + ")"), std::string::npos)
            << text;
      }
    }
}
