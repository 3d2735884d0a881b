// Documents drawn side by side and joined: the pages of each in order, each
// page as it was, read back as a reader would.
#include "print/pdf_join.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "print/pdf_document.h"
#include "print/pdf_page_renderer.h"
#include "support/pdf_tools.h"
#include "support/temp_dir.h"

namespace {

// Pages of one line each: "PAGE <name>".
std::vector<PrintedPage> pagesNamed(const std::vector<std::string>& names) {
  std::vector<PrintedPage> pages;
  for (const std::string& n : names) pages.push_back(PrintedPage{{Text("PAGE " + n)}});
  return pages;
}

std::string pdfOf(const std::vector<std::string>& names) {
  const std::optional<std::string> pdf = printedPagesToPdf(pagesNamed(names));
  return pdf.value_or("");
}

TEST(JoinPdfs, ThePagesOfEachPartFollowInOrder) {
  TempDir dir;
  const std::optional<std::string> joined = joinCairoPdfs({pdfOf({"A"}), pdfOf({"B", "C"}), pdfOf({"D"})});
  ASSERT_TRUE(joined.has_value());
  dir.write("joined.pdf", *joined);
  const std::string path = dir.path + "/joined.pdf";
  EXPECT_EQ(pdfPageCount(path), 4);
  const char* names[] = {"A", "B", "C", "D"};
  for (int page = 1; page <= 4; ++page) {
    SCOPED_TRACE(page);
    EXPECT_NE(pdfText(path, "", page, page).find(std::string("PAGE ") + names[page - 1]), std::string::npos);
  }
  EXPECT_NE(pdfInfo(path, "Creator").find("CAPAVIAL"), std::string::npos);
}

// Painters drawn side by side give the pages of one painter after another.
TEST(JoinPdfs, PaintersSideBySideMakeOneDocument) {
  TempDir dir;
  std::vector<PagePainter> painters;
  const std::vector<PrintedPage> first = pagesNamed({"1", "2"}), second = pagesNamed({"3"});
  painters.push_back([&](PdfDocument& pdf) { renderPrinterPages(pdf, first); });
  painters.push_back([&](PdfDocument& pdf) { renderPrinterPages(pdf, second); });
  const std::optional<std::string> pdf = paintedPdf(painters);
  ASSERT_TRUE(pdf.has_value());
  dir.write("painted.pdf", *pdf);
  const std::string path = dir.path + "/painted.pdf";
  EXPECT_EQ(pdfPageCount(path), 3);
  EXPECT_NE(pdfText(path, "", 3, 3).find("PAGE 3"), std::string::npos);
}

// A stream of more pages than a share (capavial-pdf on a report file of
// several reports) comes back whole: every page, each in its place.
TEST(JoinPdfs, ALongStreamDrawnInSharesKeepsItsPagesInOrder) {
  TempDir dir;
  std::vector<std::string> names;
  for (std::size_t n = 1; n <= 3 * kPagesPerShare + 5; ++n) names.push_back(std::to_string(n));
  dir.write("long.pdf", pdfOf(names));
  const std::string path = dir.path + "/long.pdf";
  ASSERT_EQ(pdfPageCount(path), static_cast<int>(names.size()));
  const std::string text = pdfText(path, "");
  std::size_t at = 0;
  for (const std::string& n : names) {
    SCOPED_TRACE(n);
    const std::size_t end = text.find('\f', at);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(text.substr(at, end - at), "PAGE " + n + "\n\n");
    at = end + 1;
  }
}

TEST(JoinPdfs, WhatCairoDidNotWriteIsRefused) {
  EXPECT_FALSE(joinCairoPdfs({pdfOf({"A"}), "not a PDF"}).has_value());
  EXPECT_FALSE(joinCairoPdfs({}).has_value());
}

}  // namespace
