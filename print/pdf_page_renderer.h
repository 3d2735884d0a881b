#pragma once
// The virtual printer: the pages an ESC/P printer would print for a report
// stream, laid out as A4 portrait PDF pages in a monospaced font, the whole
// 136-column line across the sheet. Each line is written as one run of text
// at fixed columns, so that `pdftotext -layout -fixed kPdfColumnPitchPt`
// gives the lines back with their blanks.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "print/pdf_document.h"
#include "print/printer_pages.h"

// The sheet's width holds 154 columns: 9 of margin (12.3 mm) either side of the 136.
inline constexpr int kPdfMarginColumns = 9;
inline constexpr double kPdfColumnPitch = kA4Width / (kPrinterColumns + 2 * kPdfMarginColumns);  // mm
inline constexpr double kPdfColumnPitchPt = kPdfColumnPitch * kPointsPerMm;
inline constexpr double kPdfLinePitch = 25.4 / 6.0;  // mm: 6 lines to the inch

// A long stream's pages are drawn side by side in shares of at least this many.
inline constexpr std::size_t kPagesPerShare = 64;

void renderPrinterPages(PdfDocument& pdf, std::span<const PrintedPage> pages);
// The pages as a PDF of their own, drawn in shares; nothing when cairo could
// not make it.
std::optional<std::string> printedPagesToPdf(const std::vector<PrintedPage>& pages);
