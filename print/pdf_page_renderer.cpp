#include "print/pdf_page_renderer.h"

namespace {

// DejaVu Sans Mono advances 1233 units of its 2048 to the em.
constexpr double kMonoAdvance = 1233.0 / 2048.0;
// Condensed print narrows the characters, not their height: the glyphs are
// as tall as those of a 10-pitch line.
constexpr double kGlyphHeight = 3.2;  // mm to the em
constexpr double kFirstBaseline = 13.0;  // mm from the top

void setPrinterFont(cairo_t* cr, PdfFonts& fonts) {
  setPdfFont(cr, fonts, PdfFont::Monospaced);
  cairo_matrix_t m;
  cairo_matrix_init_scale(&m, kPdfColumnPitch / kMonoAdvance, kGlyphHeight);
  cairo_set_font_matrix(cr, &m);
}

// The printer's font, set up on the document's first page and kept for the
// others, with the glyph of each of the 256 CP850 bytes looked up once: a
// line then becomes its glyphs without a conversion or a font look-up.
class PrinterFont {
 public:
  PrinterFont() = default;
  PrinterFont(const PrinterFont&) = delete;
  PrinterFont& operator=(const PrinterFont&) = delete;
  ~PrinterFont() {
    if (font_) cairo_scaled_font_destroy(font_);
  }

  void setOn(cairo_t* cr, PdfFonts& fonts) {
    if (font_) {
      cairo_set_scaled_font(cr, font_);
      return;
    }
    setPrinterFont(cr, fonts);
    font_ = cairo_scaled_font_reference(cairo_get_scaled_font(cr));
    for (int byte = 0; byte < 256; ++byte) glyphOf_[byte] = glyphOfByte(static_cast<char>(byte));
  }

  // The page's lines as one run of glyphs, every character at its own
  // column whatever the font's advances: cairo records and writes the page
  // as one text rather than one a line.
  void showPage(cairo_t* cr, const PrintedPage& page) {
    glyphs_.clear();
    for (std::size_t n = 0; n < page.lines.size(); ++n) {
      const Text& line = page.lines[n];
      const double baseline = kFirstBaseline + static_cast<double>(n) * kPdfLinePitch;
      for (std::size_t i = 0; i < line.size(); ++i)
        glyphs_.push_back({glyphOf_[static_cast<unsigned char>(line[i])],
                           (kPdfMarginColumns + static_cast<double>(i)) * kPdfColumnPitch, baseline});
    }
    if (!glyphs_.empty()) cairo_show_glyphs(cr, glyphs_.data(), static_cast<int>(glyphs_.size()));
  }

 private:
  // The glyph cairo gives the character, as it would inside a line.
  unsigned long glyphOfByte(char byte) {
    const std::string utf8 = cp850::toUtf8(std::string_view(&byte, 1));
    cairo_glyph_t* glyphs = nullptr;
    int count = 0;
    unsigned long index = 0;
    if (cairo_scaled_font_text_to_glyphs(font_, 0, 0, utf8.c_str(), static_cast<int>(utf8.size()), &glyphs, &count,
                                         nullptr, nullptr, nullptr) == CAIRO_STATUS_SUCCESS &&
        count == 1)
      index = glyphs[0].index;
    cairo_glyph_free(glyphs);
    return index;
  }

  cairo_scaled_font_t* font_ = nullptr;
  unsigned long glyphOf_[256] = {};
  std::vector<cairo_glyph_t> glyphs_;
};

}  // namespace

void renderPrinterPages(PdfDocument& pdf, std::span<const PrintedPage> pages) {
  PrinterFont font;
  for (const PrintedPage& page : pages) {
    cairo_t* cr = beginPdfPage(pdf, kA4Width, kA4Height);
    font.setOn(cr, pdf.fonts);
    font.showPage(cr, page);
    endPdfPage(pdf);
  }
}

std::optional<std::string> printedPagesToPdf(const std::vector<PrintedPage>& pages) {
  std::vector<PagePainter> painters;
  addShares(painters, std::span(pages), kPagesPerShare,
            [](PdfDocument& pdf, std::span<const PrintedPage> share) { renderPrinterPages(pdf, share); });
  if (painters.empty()) painters.push_back([](PdfDocument&) {});  // no page: a document of none
  return paintedPdf(painters);
}
