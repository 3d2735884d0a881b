// The virtual printer's PDF read back as a reader would: pdfinfo for the
// pages, pdftotext for the text, pdffonts for the font.
#include "print/pdf_page_renderer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "print/report.h"
#include "print_fixture.h"
#include "support/pdf_tools.h"
#include "support/temp_dir.h"

namespace {

struct PdfRenderer : PrintFixture {
  std::string pdfPath() const { return dir.path + "/out.pdf"; }
  // The stream through the virtual printer into out.pdf.
  void render(const std::string& stream) {
    const std::optional<std::string> pdf = printedPagesToPdf(layOutPrinterStream(stream));
    ASSERT_TRUE(pdf.has_value());
    dir.write("out.pdf", *pdf);
  }
  // pdftotext at the grid's own pitch gives every column back; the 9 columns
  // of the left margin come first on every line.
  std::vector<std::string> pageLines(int page) const {
    std::ostringstream pitch;
    pitch << kPdfColumnPitchPt;
    std::string text = pdfText(pdfPath(), "-layout -fixed " + pitch.str(), page, page);
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
      if (line == "\f") break;
      lines.push_back(line.size() >= 9 && line.starts_with(std::string(9, ' ')) ? line.substr(9) : line);
    }
    while (!lines.empty() && (lines.back().empty() || lines.back() == "\f")) lines.pop_back();
    return lines;
  }
  // A report of the print menu into memory, as the PDF port prints it.
  std::string reportStream(int report, const std::string& title) {
    PrinterChannel channel;
    openMemoryPrinterChannel(channel);
    printReport(ui, state, reportForItem(report, title), channel);
    return *channel.memory;
  }
};

TEST_F(PdfRenderer, OnePagePerFormFeedWithItsLinesReadBackLineForLine) {
  const std::vector<std::string> first = {"                 Hoja  1", "", "  PERFIL    12+ 980.00   100.125",
                                          std::string(136, '=')};
  const std::vector<std::string> second = {"Segunda hoja", "", "", "   tres líneas más abajo"};
  std::string stream = "\x1b@\x0f";
  for (const auto& l : first) stream += cp850::fromUtf8(l) + "\r\n";
  stream += "\x0c\x1b@\x0f";
  for (const auto& l : second) stream += cp850::fromUtf8(l) + "\r\n";
  stream += "\x0c\x18\x12\x1b@";
  ASSERT_NO_FATAL_FAILURE(render(stream));

  EXPECT_EQ(pdfPageCount(pdfPath()), 2);
  EXPECT_EQ(pdfInfo(pdfPath(), "Page size"), "595.276 x 841.89 pts (A4)");
  EXPECT_EQ(pageLines(1), first);
  EXPECT_EQ(pageLines(2), second);
}

TEST_F(PdfRenderer, FramesAndAccentedLettersComeBackAsTheirCharacters) {
  const std::string line = "╔═══╗ ║ ╚═╝ ┌─┬─┐ │ └─┴─┘ ░▒▓█ Nivelación Regularización ÑÁÉÍÓÚáéíóúü ºª ½ ± ²";
  ASSERT_NO_FATAL_FAILURE(render(cp850::fromUtf8(line) + "\r\n\x0c"));
  EXPECT_EQ(pageLines(1), std::vector<std::string>{line});
  EXPECT_NE(pdfFonts(pdfPath()).find("DejaVuSansMono"), std::string::npos) << pdfFonts(pdfPath());
}

// 50 records and their frame make 58 lines, within the 65 of a sheet; the
// 51st record comes after a form feed, on a second page.
TEST_F(PdfRenderer, FiftyRecordsMakeOnePageAndFiftyOneTwo) {
  for (int n : {50, 51}) {
    SCOPED_TRACE(n);
    std::vector<LongitudinalRecord> records;
    for (int i = 1; i <= n; ++i) records.push_back({keyOf(0, 10.0 * i), 7, 99, 99, 99, 0, 0, 50, 0, 0, 0});
    std::remove((dir.path + "/C/OBRA/LONREGUL.DAT").c_str());
    writeFile("LONREGUL.DAT", records);
    ASSERT_NO_FATAL_FAILURE(render(reportStream(3, "ESPESORES ESTRUCTURALES EN REFUERZO")));
    EXPECT_EQ(pdfPageCount(pdfPath()), n == 50 ? 1 : 2);
    const std::vector<std::string> last = pageLines(n == 50 ? 1 : 2);
    ASSERT_FALSE(last.empty());
    // Hand-made: 17 + 11 blanks, the key, 12 blanks, "  50" and three "   0" after 13 blanks each.
    const std::string key = std::string(keyOf(0, 10.0 * n).text());
    EXPECT_EQ(last.back(), std::string(28, ' ') + key + std::string(12, ' ') + "  50" + std::string(13, ' ') + "   0" +
                               std::string(13, ' ') + "   0" + std::string(13, ' ') + "   0");
  }
}

}  // namespace
