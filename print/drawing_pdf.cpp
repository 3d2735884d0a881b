#include "print/drawing_pdf.h"

#include <algorithm>
#include <numbers>
#include <span>
#include <tuple>
#include <string>

namespace {

void setStroke(cairo_t* cr, Stroke stroke) {
  static const double dashed[] = {2.0, 1.0};
  static const double dashDot[] = {3.0, 1.0, 0.5, 1.0};
  switch (stroke) {
    case Stroke::Solid: cairo_set_dash(cr, nullptr, 0, 0); break;
    case Stroke::Dashed: cairo_set_dash(cr, dashed, 2, 0); break;
    case Stroke::DashDot: cairo_set_dash(cr, dashDot, 4, 0); break;
  }
}

bool sameStroke(const SheetLine& a, const SheetLine& b) {
  return a.width == b.width && a.stroke == b.stroke && a.grey == b.grey;
}

// A run of lines drawn alike goes out as one path, stroked once: a sheet has
// thousands of them and the PDF is smaller and quicker to write.
// Lighter lines first, under the darker ones.
void drawLines(cairo_t* cr, const std::vector<SheetLine>& sheetLines) {
  std::vector<const SheetLine*> lines;
  for (const SheetLine& l : sheetLines) lines.push_back(&l);
  std::stable_sort(lines.begin(), lines.end(), [](const SheetLine* a, const SheetLine* b) {
    return std::tie(b->grey, a->width, a->stroke) < std::tie(a->grey, b->width, b->stroke);
  });
  for (std::size_t i = 0; i < lines.size();) {
    const SheetLine& first = *lines[i];
    cairo_set_source_rgb(cr, first.grey, first.grey, first.grey);
    cairo_set_line_width(cr, first.width);
    setStroke(cr, first.stroke);
    for (; i < lines.size() && sameStroke(*lines[i], first); ++i) {
      const SheetLine& l = *lines[i];
      if (l.points.size() < 2) continue;
      cairo_move_to(cr, l.points.front().x, l.points.front().y);
      for (std::size_t k = 1; k < l.points.size(); ++k) cairo_line_to(cr, l.points[k].x, l.points[k].y);
    }
    cairo_stroke(cr);
  }
}

void drawArea(cairo_t* cr, const SheetArea& a) {
  if (a.outline.size() < 3) return;
  cairo_set_source_rgb(cr, a.grey, a.grey, a.grey);
  cairo_move_to(cr, a.outline.front().x, a.outline.front().y);
  for (const SheetPoint& p : a.outline) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
  cairo_fill(cr);
}

bool sameFont(const SheetText* a, const SheetText* b) {
  return a->style.bold == b->style.bold && a->style.size == b->style.size && a->style.vertical == b->style.vertical;
}

// The glyphs of many texts, with the characters each stands for, shown at once.
struct GlyphRun {
  std::string utf8;
  std::vector<cairo_glyph_t> glyphs;
  std::vector<cairo_text_cluster_t> clusters;

  // The text's glyphs from (x, y) on, as cairo would show it there: from
  // the current point, which cairo holds in 1/256 of a point.
  void add(cairo_t* cr, cairo_scaled_font_t* font, double x, double y, const std::string& text) {
    cairo_move_to(cr, x, y);
    cairo_get_current_point(cr, &x, &y);
    cairo_glyph_t* g = nullptr;
    cairo_text_cluster_t* c = nullptr;
    int glyphCount = 0, clusterCount = 0;
    cairo_text_cluster_flags_t flags{};
    if (cairo_scaled_font_text_to_glyphs(font, x, y, text.data(), static_cast<int>(text.size()), &g, &glyphCount, &c,
                                         &clusterCount, &flags) == CAIRO_STATUS_SUCCESS) {
      utf8 += text;
      glyphs.insert(glyphs.end(), g, g + glyphCount);
      clusters.insert(clusters.end(), c, c + clusterCount);
    }
    cairo_glyph_free(g);
    cairo_text_cluster_free(c);
  }
  void show(cairo_t* cr) const {
    if (glyphs.empty()) return;
    cairo_show_text_glyphs(cr, utf8.data(), static_cast<int>(utf8.size()), glyphs.data(), static_cast<int>(glyphs.size()),
                           clusters.data(), static_cast<int>(clusters.size()), cairo_text_cluster_flags_t{});
  }
};

// Texts in one font and direction as one run of glyphs, in one frame:
// turned a quarter left for upright texts. cairo records and writes a run
// at a time, so a sheet is a few runs rather than hundreds of texts.
void drawTextRun(cairo_t* cr, PdfFonts& fonts, std::span<const SheetText* const> run) {
  const TextStyle& style = run.front()->style;
  cairo_save(cr);
  setPdfFont(cr, fonts, style.bold ? PdfFont::DrawingBold : PdfFont::Drawing);
  cairo_set_font_size(cr, style.size);
  if (style.vertical) cairo_rotate(cr, -std::numbers::pi / 2.0);
  cairo_scaled_font_t* font = cairo_get_scaled_font(cr);
  GlyphRun glyphs;
  for (const SheetText* t : run) {
    const double along = t->style.anchor == Anchor::Start ? 0.0 : t->style.anchor == Anchor::Centre ? t->advance / 2.0 : t->advance;
    // (x, y) on the sheet is (-y, x) in the turned frame.
    if (style.vertical) glyphs.add(cr, font, -t->at.y - along, t->at.x + style.size * kCapHeight / 2.0, cp850::toUtf8(t->text));
    else glyphs.add(cr, font, t->at.x - along, t->at.y, cp850::toUtf8(t->text));
  }
  glyphs.show(cr);
  cairo_new_path(cr);
  cairo_restore(cr);
}

}  // namespace

void drawSheetsToPdf(PdfDocument& pdf, std::span<const Sheet> sheets) {
  for (const Sheet& s : sheets) {
    cairo_t* cr = beginPdfPage(pdf, kA3Width, kA3Height);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    for (const SheetArea& a : s.areas) drawArea(cr, a);
    drawLines(cr, s.lines);
    cairo_set_source_rgb(cr, 0, 0, 0);
    // No text lies over another, so their order is free: those in one font
    // and direction together, which the PDF writes as one run.
    std::vector<const SheetText*> texts;
    for (const SheetText& t : s.texts) texts.push_back(&t);
    std::stable_sort(texts.begin(), texts.end(), [](const SheetText* a, const SheetText* b) {
      return std::tie(a->style.bold, a->style.size, a->style.vertical) < std::tie(b->style.bold, b->style.size, b->style.vertical);
    });
    for (std::size_t i = 0; i < texts.size();) {
      std::size_t j = i + 1;
      while (j < texts.size() && sameFont(texts[i], texts[j])) ++j;
      drawTextRun(cr, pdf.fonts, std::span<const SheetText* const>(texts.data() + i, j - i));
      i = j;
    }
    endPdfPage(pdf);
  }
}
