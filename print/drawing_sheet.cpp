/*
 * Lays sheets out in paper millimetres and measures their texts, storing each text with the box
 * its ink fills. A sheet begins in startSheet, takes lines and texts through the Sheet methods,
 * and gets frame and title block from addTitleBlocks, which must be told the total of pages. Every
 * measurement goes through inkOf, which serves both the fitting of title values and the tests that
 * keep the figures of a row apart. The measuring state belongs to the thread, so sheets can be
 * laid out side by side.
 */
#include "print/drawing_sheet.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "print/pdf_document.h"
#include "print/side_by_side.h"
#include "store/numeric_picture.h"

namespace {

// Clear room between two upright figures of a row.
constexpr double kFigureGap = 0.6;

// Millimetres from the start of the baseline, y growing downwards, so yBearing is negative for ink
// above the baseline. The advance counts blanks at the ends; the width is ink alone.
struct Ink {
  double xBearing, yBearing, width, height, advance;
};

// Texts are measured on a context of their own, before any page exists, one
// for each thread that lays sheets out. Unhinted, as a PDF lays text out,
// and at a hundred times the size so that no rounding to pixels shows.
constexpr double kMeasuringScale = 100.0;
class Measuring {
 public:
  Measuring() : surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)), cr_(cairo_create(surface_)) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr_, options);
    cairo_font_options_destroy(options);
  }
  // The cairo handles are owned here and released in the destructor, so a copy would release them
  // twice.
  Measuring(const Measuring&) = delete;
  Measuring& operator=(const Measuring&) = delete;
  ~Measuring() {
    cairo_destroy(cr_);
    cairo_surface_destroy(surface_);
  }

  // The same few figures come back on every sheet: each measured once.
  Ink inkOf(const Text& text, const TextStyle& style) {
    // Anchor and direction stay out of the key: they move or turn the ink without changing its
    // extents.
    const auto key = std::make_tuple(text, style.size, style.bold);
    if (const auto it = cache_.find(key); it != cache_.end()) return it->second;
    setPdfFont(cr_, fonts_, style.bold ? PdfFont::DrawingBold : PdfFont::Drawing);
    cairo_set_font_size(cr_, style.size * kMeasuringScale);
    cairo_text_extents_t e;
    const std::string utf8 = cp850::toUtf8(text);
    cairo_text_extents(cr_, utf8.c_str(), &e);
    const double k = 1.0 / kMeasuringScale;
    const Ink ink{e.x_bearing * k, e.y_bearing * k, e.width * k, e.height * k, e.x_advance * k};
    // A full cache still answers for what it holds; other texts are then measured at each call,
    // which bounds the memory.
    if (cache_.size() < 100000) cache_.emplace(key, ink);
    return ink;
  }

 private:
  cairo_surface_t* surface_;
  cairo_t* cr_;
  PdfFonts fonts_;
  std::map<std::tuple<Text, double, bool>, Ink> cache_;
};

Ink inkOf(const Text& text, const TextStyle& style) {
  thread_local Measuring measuring;
  return measuring.inkOf(text, style);
}

Text trimmed(const Text& text) {
  const auto first = text.find_first_not_of(' ');
  // Blanks alone give an empty text; without this test substr would start past the end and throw.
  if (first == Text::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// A value too long for its cell is written smaller, down to 2 mm, and then
// loses its first characters: of a long path the last folders tell most.
Text fitted(const Text& value, double room, TextStyle& style) {
  const double length = textLength(value, style);
  if (length <= room) return value;
  // Length is proportional to size. A value 60 mm long at size 2.6 with 49 mm of room goes to 2.6
  // * 49 / 60 = 2.12; one of 98 mm would need 1.3, stops at 2.0 and must lose characters too.
  style.size = std::max(2.0, style.size * room / length);
  if (textLength(value, style) <= room) return value;
  Text cut = value;
  while (cut.size() > 1 && textLength("..." + cut, style) > room) cut.erase(0, 1);
  return "..." + cut;
}

// One cell of the title block: a small heading and its value under it.
void titleCell(Sheet& s, double x, double top, double w, double h, const Text& heading, const Text& value,
               double valueSize) {
  s.rectangle(SheetLayer::Frame, x, top, w, h, 0.35);
  s.text(x + 1.5, top + 3.0, heading, {1.8});
  TextStyle style{valueSize, Anchor::Start, false, true};
  // fitted may lower style.size, and the baseline is worked out from the size it leaves. In a half
  // cell 12 mm high at size 2.6 it falls 6 + 1.5 + 0.95 = 8.45 mm below the top.
  const Text shown = fitted(value, w - 3.0, style);
  if (!shown.empty()) s.text(x + 1.5, top + h / 2.0 + 1.5 + style.size * kCapHeight / 2.0, shown, style);
}

}  // namespace

Text exaggerationText(double exaggeration) {
  const double whole = std::round(exaggeration);
  // The tolerance absorbs rounding in the ratio of the scales: 1000 over 50 gives x20, while 1000
  // over 400 goes on to the decimals.
  if (std::abs(exaggeration - whole) < 1e-9) return "x" + std::to_string(static_cast<long>(whole));
  Text shown = figure(exaggeration, "####.##");
  while (shown.ends_with('0')) shown.pop_back();  // x2.5, not x2.50
  return "x" + shown;
}

const char* layerName(SheetLayer layer) {
  switch (layer) {
    case SheetLayer::Existing: return "EXISTENTE";
    case SheetLayer::Before: return "ANTES_REGULARIZACION";
    case SheetLayer::Regularized: return "REGULARIZACION";
    case SheetLayer::Final: return "RASANTE";
    case SheetLayer::Layers: return "CAPAS";
    case SheetLayer::Band: return "GUITARRA";
    case SheetLayer::Frame: return "MARCO";
    case SheetLayer::Text: return "TEXTO";
  }
  return "0";
}

bool overlaps(const TextBox& a, const TextBox& b) {
  // Strict comparisons: boxes that merely share an edge do not overlap.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool crosses(const TextBox& box, SheetPoint p, SheetPoint q) {
  // Liang-Barsky: clip the segment to the open box.
  double t0 = 0, t1 = 1;
  const double dx = q.x - p.x, dy = q.y - p.y;
  // For each edge, d is the segment's movement towards it and room the distance from p, negative
  // when p is outside. With a box from 0 to 10 both ways and a segment from (-5, 5) to (15, 5),
  // the left edge gives t0 = 5/20 and the right t1 = 15/20, so a stretch remains inside.
  const double edges[4][2] = {{-dx, p.x - box.left}, {dx, box.right - p.x}, {-dy, p.y - box.top}, {dy, box.bottom - p.y}};
  for (const auto& [d, room] : edges) {
    if (d == 0) {
      // Parallel to this edge and on it or beyond it, so no part can be inside.
      if (room <= 0) return false;
      continue;
    }
    const double t = room / d;
    if (d < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    // A remainder of a single point is no crossing, so touching a corner does not count.
    if (t0 >= t1) return false;
  }
  return true;
}

double textLength(const Text& text, const TextStyle& style) { return inkOf(text, style).advance; }

SheetText measuredText(double x, double y, const Text& text, const TextStyle& style) {
  const Ink ink = inkOf(text, style);
  const double along = style.anchor == Anchor::Start ? 0.0 : style.anchor == Anchor::Centre ? ink.advance / 2.0 : ink.advance;
  SheetText t{{x, y}, text, style, {}, ink.advance};
  if (style.vertical) {
    // Turned a quarter left about (x, y): along the text is up the sheet,
    // and the capitals stand centred on x.
    const double v0 = style.size * kCapHeight / 2.0 + ink.yBearing;
    t.box = {x + v0, y + along - ink.xBearing - ink.width, x + v0 + ink.height, y + along - ink.xBearing};
  } else {
    const double x0 = x - along + ink.xBearing;
    t.box = {x0, y + ink.yBearing, x0 + ink.width, y + ink.yBearing + ink.height};
  }
  return t;
}

void Sheet::line(SheetLayer layer, std::vector<SheetPoint> points, double width, Stroke stroke, double grey) {
  lines.push_back({layer, std::move(points), width, stroke, grey});
}

void Sheet::rectangle(SheetLayer layer, double x, double y, double w, double h, double width) {
  // The first corner is repeated because a SheetLine is an open polyline.
  line(layer, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}}, width);
}

SheetText& Sheet::text(double x, double y, const Text& value, const TextStyle& style) {
  texts.push_back(measuredText(x, y, value, style));
  // The reference holds only until the next text is added, which may move the vector's storage.
  return texts.back();
}

Sheet startSheet(const Text& drawing, const ProfileKey& first, const ProfileKey& last, int horizontal, int vertical) {
  Sheet s;
  s.drawing = drawing;
  s.first = first;
  s.last = last;
  s.horizontalScale = scaleText(horizontal);
  s.verticalScale = scaleText(vertical);
  s.exaggeration = static_cast<double>(horizontal) / vertical;
  // Paper millimetres to metres: 1 m at 1:1000, half a metre at 1:500.
  s.modelScale = horizontal / 1000.0;
  return s;
}

namespace {

void addTitleBlock(Sheet& s, const ProjectTitle& project, int number, int total) {
  s.rectangle(SheetLayer::Frame, kSheetLeft, kSheetTop, kSheetRight - kSheetLeft, kSheetFoot - kSheetTop, 0.7);
  const double top = kSheetBottom, half = kTitleBlockHeight / 2.0;
  // Each cell or pair moves x on, so the order of the calls is the order on paper. The widths
  // before the last make 370 mm, leaving it 410 - 380 = 30 mm.
  double x = kSheetLeft;
  // A cell of the full height, or two halves one over the other.
  const auto cell = [&](double w, const Text& heading, const Text& value, double size) {
    titleCell(s, x, top, w, kTitleBlockHeight, heading, value, size);
    x += w;
  };
  const auto pair = [&](double w, const Text& h1, const Text& v1, const Text& h2, const Text& v2) {
    titleCell(s, x, top, w, half, h1, v1, 2.6);
    titleCell(s, x, top + half, w, half, h2, v2, 2.6);
    x += w;
  };
  pair(52, Text("CAPAVIAL"_cp), Text("REGULARIZACION CON M.B."_cp), Text("DIRECTORIO DE TRABAJO"_cp),
       project.directory);
  pair(96, Text("OBRA"_cp), project.work, Text("CARRETERA"_cp), project.road);
  cell(70, Text("PLANO"_cp), s.drawing, 4.2);
  cell(62, Text("PERFILES"_cp), keyLabel(s.first) + Text(" A "_cp) + keyLabel(s.last), 3.0);
  pair(46, Text("ESCALAS"_cp), Text("H "_cp) + s.horizontalScale + Text("  V "_cp) + s.verticalScale,
       Text("EXAGERACION VERTICAL"_cp), exaggerationText(s.exaggeration));
  pair(44, Text("FECHA"_cp), project.date, Text("DIBUJADO"_cp), project.drawnBy);
  cell(kSheetRight - x, Text("HOJA"_cp), std::to_string(number) + " DE " + std::to_string(total), 4.2);
}

}  // namespace

void addTitleBlocks(std::vector<Sheet>& sheets, const ProjectTitle& project, int firstNumber, int total) {
  inShares(sheets.size(), kSheetsLaidOutPerShare, [&](std::size_t from, std::size_t to) {
    // The number follows from the index, not from which share finishes first: with firstNumber 3,
    // the sheet at index 2 is 5.
    for (std::size_t i = from; i < to; ++i) addTitleBlock(sheets[i], project, firstNumber + static_cast<int>(i), total);
  });
}

// 102.37 in steps of 0.5 gives 204 steps, 102.0. The small addition catches quotients just short
// of a whole: 0.3 / 0.1 comes out slightly under 3 and would drop a step.
double levelBelow(double low, double step) { return std::floor(low / step + 1e-9) * step; }

Text scaleText(int denominator) { return "1:" + std::to_string(denominator); }

Text keyLabel(const ProfileKey& key) { return trimmed(Text(key.text())); }

Text figure(double value, std::string_view picture) { return trimmed(formatPicture(value, picture)); }

std::vector<double> spreadOut(std::vector<double> at, double room) {
  // Positions must come in ascending order. With room 2, the row 10, 11, 11.5 becomes 10, 12, 14:
  // a figure moved on can push the next, and none moves left.
  for (std::size_t i = 1; i < at.size(); ++i) at[i] = std::max(at[i], at[i - 1] + room);
  return at;
}

void uprightRow(Sheet& sheet, double middle, const std::vector<RowFigure>& figures) {
  std::vector<double> staying;
  std::vector<const RowFigure*> kept;
  double room = 0;
  for (const RowFigure& f : figures)
    if (f.stays) {
      kept.push_back(&f);
      // The largest figure sets one spacing for the row: size 2.3 needs 1.68 + 0.6 = 2.28 mm.
      room = std::max(room, f.size * kCapHeight + kFigureGap);
    }
  // spreadOut needs this order; figures at the same x keep the caller's order.
  std::stable_sort(kept.begin(), kept.end(), [](const RowFigure* a, const RowFigure* b) { return a->x < b->x; });
  for (const RowFigure* f : kept) staying.push_back(f->x);
  staying = spreadOut(staying, room);
  std::vector<std::pair<double, double>> taken;  // across, of every figure written
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const SheetText& t = sheet.text(staying[i], middle, kept[i]->text, {kept[i]->size, Anchor::Centre, true});
    taken.push_back({t.box.left - kFigureGap, t.box.right + kFigureGap});
  }
  // Runs after the staying figures have their final places. Candidates are tried in the caller's
  // order, so of two that clash the earlier is written.
  for (const RowFigure& f : figures) {
    if (f.stays) continue;
    const SheetText t = measuredText(f.x, middle, f.text, {f.size, Anchor::Centre, true});
    const bool clear = std::none_of(taken.begin(), taken.end(),
                                    [&](const auto& r) { return t.box.left < r.second && r.first < t.box.right; });
    if (!clear) continue;
    sheet.texts.push_back(t);
    taken.push_back({t.box.left - kFigureGap, t.box.right + kFigureGap});
  }
}
