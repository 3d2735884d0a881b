#include "print/drawing_sheet.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "store/numeric_picture.h"

namespace {

// Share of the em the capitals of DejaVu Sans stand above the baseline.
constexpr double kCapHeight = 0.73;

void selectFont(cairo_t* cr, const TextStyle& style) {
  cairo_select_font_face(cr, kDrawingFont, CAIRO_FONT_SLANT_NORMAL,
                         style.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, style.size);
}

Text trimmed(const Text& text) {
  const auto first = text.find_first_not_of(' ');
  if (first == Text::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A value too long for its cell is written smaller, down to 2 mm, and then
// loses its first characters: of a long path the last folders tell most.
Text fitted(cairo_t* cr, const Text& value, double room, TextStyle& style) {
  const double length = textLength(cr, value, style);
  if (length <= room) return value;
  style.size = std::max(2.0, style.size * room / length);
  if (textLength(cr, value, style) <= room) return value;
  Text cut = value;
  while (cut.size() > 1 && textLength(cr, "..." + cut, style) > room) cut.erase(0, 1);
  return "..." + cut;
}

// One cell of the title block: a small heading and its value under it.
void titleCell(cairo_t* cr, double x, double w, const Text& heading, const Text& value, double valueSize) {
  const double top = kSheetBottom;
  strokeRectangle(cr, x, top, w, kTitleBlockHeight, 0.35);
  drawText(cr, x + 2.0, top + 4.5, heading, {2.0});
  TextStyle style{valueSize, Anchor::Start, false, true};
  const Text shown = fitted(cr, value, w - 4.0, style);
  drawText(cr, x + 2.0, top + 13.0 + valueSize / 2.0, shown, style);
}

}  // namespace

double textLength(cairo_t* cr, const Text& text, const TextStyle& style) {
  selectFont(cr, style);
  cairo_text_extents_t e;
  const std::string utf8 = cp850::toUtf8(text);
  cairo_text_extents(cr, utf8.c_str(), &e);
  return e.x_advance;
}

void drawText(cairo_t* cr, double x, double y, const Text& text, const TextStyle& style) {
  const double length = textLength(cr, text, style);  // selects the font too
  const double along = style.anchor == Anchor::Start ? 0.0 : style.anchor == Anchor::Centre ? length / 2.0 : length;
  cairo_save(cr);
  cairo_translate(cr, x, y);
  if (style.vertical) {
    cairo_rotate(cr, -std::numbers::pi / 2.0);
    // Rotated, the text's "down" is the sheet's right: centre the capitals on x.
    cairo_move_to(cr, -along, style.size * kCapHeight / 2.0);
  } else {
    cairo_move_to(cr, -along, 0.0);
  }
  if (style.halo) {
    double x0, y0;
    cairo_get_current_point(cr, &x0, &y0);
    const double pad = 0.4;
    cairo_rectangle(cr, x0 - pad, y0 - style.size * kCapHeight - pad, length + 2 * pad, style.size * kCapHeight + 2 * pad);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, x0, y0);
  }
  const std::string utf8 = cp850::toUtf8(text);
  cairo_show_text(cr, utf8.c_str());
  cairo_new_path(cr);  // the text leaves its end as the current point
  cairo_restore(cr);
}

void strokeLine(cairo_t* cr, double x1, double y1, double x2, double y2, double width) {
  cairo_set_line_width(cr, width);
  cairo_move_to(cr, x1, y1);
  cairo_line_to(cr, x2, y2);
  cairo_stroke(cr);
}

void strokeRectangle(cairo_t* cr, double x, double y, double w, double h, double width) {
  cairo_set_line_width(cr, width);
  cairo_rectangle(cr, x, y, w, h);
  cairo_stroke(cr);
}

cairo_t* beginDrawingSheet(PdfDocument& pdf, const SheetTitle& title) {
  cairo_t* cr = beginPdfPage(pdf, kA3Width, kA3Height);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
  strokeRectangle(cr, kSheetLeft, kSheetTop, kSheetRight - kSheetLeft, 287.0 - kSheetTop, 0.7);

  double x = kSheetLeft;
  const auto cell = [&](double w, const Text& heading, const Text& value, double size) {
    titleCell(cr, x, w, heading, value, size);
    x += w;
  };
  cell(62, Text("CAPAVIAL"_cp), Text("REGULARIZACION CON M.B."_cp), 3.2);
  cell(90, Text("PLANO"_cp), title.drawing, 5.0);
  cell(96, Text("DIRECTORIO DE TRABAJO"_cp), title.workingDirectory, 3.2);
  cell(72, Text("PERFILES"_cp), keyLabel(title.first) + Text(" A "_cp) + keyLabel(title.last), 3.2);
  cell(50, Text("ESCALAS"_cp), title.scales, 3.2);
  cell(kSheetRight - x, Text("HOJA"_cp), std::to_string(title.sheet) + " DE " + std::to_string(title.sheets), 5.0);
  return cr;
}

double datumLevel(double low, double high, double step, double room) {
  const double centred = std::floor(((low + high) / 2.0 - room / 2.0) / step) * step;
  return std::min(centred, std::floor((low - step / 2.0) / step) * step);
}

Text scaleText(int denominator) { return "1:" + std::to_string(denominator); }

Text keyLabel(const ProfileKey& key) { return trimmed(Text(key.text())); }

Text figure(double value, std::string_view picture) { return trimmed(formatPicture(value, picture)); }
