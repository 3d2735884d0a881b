// What the virtual printer puts on each sheet for a stream of the codes the
// reports send.
#include "print/printer_pages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Pages = std::vector<std::vector<std::string>>;

// Keeps the pages and their lines in order, so one comparison covers a whole stream and an ejected
// empty sheet still shows as {}.
Pages linesOf(const std::vector<PrintedPage>& pages) {
  Pages out;
  for (const PrintedPage& p : pages) out.push_back(p.lines);
  return out;
}

// Some streams are written as two adjacent literals because a hex escape takes every hex digit
// after it: "\x0cB" would be one escape, while "\x0c" "B" is a form feed and then the letter B.
TEST(PrinterPages, CodesOfTheReportsMoveTheHeadAsTheirPrinterDoes) {
  const struct {
    const char* name;
    std::string stream;
    Pages pages;
  } cases[] = {
      {"lines and a form feed", "\x1b@\x0f  A\r\n\nB\r\n\x0c", {{"  A", "", "B"}}},
      {"one page per form feed", "A\r\n\x0c" "B\r\n\x0c", {{"A"}, {"B"}}},
      {"the closing bytes print no page", "A\r\n\x0c\x18\x12\x1b@", {{"A"}}},
      {"text after the last form feed is one more page", "A\x0c" "B", {{"A"}, {"B"}}},
      {"line feeds alone after it print nothing", "A\x0c\r\n\n\n", {{"A"}}},
      {"a form feed on an empty sheet ejects it", "A\x0c\x0c" "B\x0c", {{"A"}, {}, {"B"}}},
      {"nothing at all", "", {}},
      {"CAN drops the line not yet printed", "AB\x18" "C\r\n\x0c", {{"C"}}},
      {"ESC @ drops it as well", "AB\x1b@C\r\n\x0c", {{"C"}}},
      {"another ESC command is passed over with its letter", "A\x1bMB\r\n", {{"AB"}}},
      {"CR alone overprints, blanks leave what is there", "ABC\r X\r\n", {{"AXC"}}},
      {"LF returns to the start of the line", "AB\nC\r\n", {{"AB", "C"}}},
      {"SI and DC2 move nothing", "A\x0f" "B\x12" "C\r\n", {{"ABC"}}},
      {"trailing blanks are dropped", "A   \r\n", {{"A"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(linesOf(layOutPrinterStream(c.stream)), c.pages);
  }
}

TEST(PrinterPages, ALineLongerThanTheCarriageGoesOnBelow) {
  // 136 columns, then the 137th character starts the next line.
  const std::string full(136, 'x');
  EXPECT_EQ(linesOf(layOutPrinterStream(full + "yz\r\n")), (Pages{{full, "yz"}}));
  // Exactly 136 characters and CR LF must give one line, with no empty one after it for a wrap
  // that had nothing to carry over.
  EXPECT_EQ(linesOf(layOutPrinterStream(full + "\r\n")), (Pages{{full}}));
}

TEST(PrinterPages, ASheetOfMoreThanSixtyFiveLinesGoesOnOverTheNext) {
  std::string stream;
  // Each line's text is its own number, so a line lost or doubled at the page break shows up by
  // name.
  for (int n = 1; n <= 66; ++n) stream += std::to_string(n) + "\r\n";
  stream += "\x0c";
  const std::vector<PrintedPage> pages = layOutPrinterStream(stream);
  // Ends the test if the count is wrong, since both pages are indexed below.
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0].lines.size(), 65u);
  EXPECT_EQ(pages[0].lines.back(), "65");
  EXPECT_EQ(pages[1].lines, std::vector<std::string>{"66"});
}

TEST(PrinterPages, BytesOfTheCodePageStayAsTheyAre) {
  // Bytes from 0x80 upwards must be neither taken for control codes nor converted on the way to
  // the page.
  const std::string frame = "\xc9\xcd\xbb \xa4\xa5 \xb5\x90\xd6\xe0\xe9";  // ╔═╗ ñÑ ÁÉÍÓÚ
  EXPECT_EQ(linesOf(layOutPrinterStream(frame + "\r\n")), (Pages{{frame}}));
}

}  // namespace
