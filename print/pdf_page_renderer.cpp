#include "print/pdf_page_renderer.h"

namespace {

// DejaVu Sans Mono advances 1233 units of its 2048 to the em.
constexpr double kMonoAdvance = 1233.0 / 2048.0;
// Condensed print narrows the characters, not their height: the glyphs are
// as tall as those of a 10-pitch line.
constexpr double kGlyphHeight = 3.2;  // mm to the em
constexpr double kFirstBaseline = 13.0;  // mm from the top

void setPrinterFont(cairo_t* cr) {
  cairo_select_font_face(cr, kMonospacedFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, kPdfColumnPitch / kMonoAdvance, kGlyphHeight);
  cairo_set_font_matrix(cr, &m);
}

// One line, every character at its own column whatever the font's advances.
void showLine(cairo_t* cr, const Text& line, double baseline) {
  const std::string utf8 = cp850::toUtf8(line);
  cairo_glyph_t* glyphs = nullptr;
  int count = 0;
  if (cairo_scaled_font_text_to_glyphs(cairo_get_scaled_font(cr), 0, 0, utf8.c_str(), static_cast<int>(utf8.size()),
                                       &glyphs, &count, nullptr, nullptr, nullptr) != CAIRO_STATUS_SUCCESS)
    return;
  for (int i = 0; i < count; ++i) {
    glyphs[i].x = (kPdfMarginColumns + i) * kPdfColumnPitch;
    glyphs[i].y = baseline;
  }
  cairo_show_glyphs(cr, glyphs, count);
  cairo_glyph_free(glyphs);
}

}  // namespace

void renderPrinterPages(PdfDocument& pdf, const std::vector<PrintedPage>& pages) {
  for (const PrintedPage& page : pages) {
    cairo_t* cr = beginPdfPage(pdf, kA4Width, kA4Height);
    setPrinterFont(cr);
    for (std::size_t n = 0; n < page.lines.size(); ++n)
      if (!page.lines[n].empty()) showLine(cr, page.lines[n], kFirstBaseline + static_cast<double>(n) * kPdfLinePitch);
    endPdfPage(pdf);
  }
}

std::optional<std::string> printedPagesToPdf(const std::vector<PrintedPage>& pages) {
  PdfDocument pdf;
  renderPrinterPages(pdf, pages);
  return finishPdf(pdf);
}
