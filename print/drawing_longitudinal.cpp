#include "print/drawing_longitudinal.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "print/drawing_sheet.h"

namespace {

constexpr int kScales[] = {2000, 1000, 500};
// A column of the band wants this much room at the usual spacing of the
// profiles: the figures stand upright in it with room to spare.
constexpr double kComfortableColumn = 15.0;  // mm

// Across: the band's row names on the left, then the drawing.
constexpr double kNamesRight = 60.0;
constexpr double kDrawLeft = 66.0;
constexpr double kDrawRight = kDrawLeft + kProfileDrawingWidth;
// Down: the legend, the profile down to its datum line, the band.
constexpr double kLegendBaseline = 17.0;
constexpr double kProfileTop = 22.0;
constexpr double kDatumY = 168.0;
constexpr double kBandTop = 172.0;

struct BandRow {
  Text name;
  double height;
};
const BandRow kBandRows[] = {
    {Text("PERFIL"_cp), 25},          {Text("DISTANCIA AL ORIGEN (m)"_cp), 14}, {Text("COTA CALZADA EXISTENTE (m)"_cp), 14},
    {Text("COTA RASANTE DEFINITIVA (m)"_cp), 14}, {Text("ESPESOR TOTAL EN EJE (mm)"_cp), 12}, {Text("PENDIENTE (%)"_cp), 12},
};
enum Row { KeyRow, DistanceRow, ExistingRow, FinalRow, ThicknessRow, GradeRow };

double rowTop(int row) {
  double y = kBandTop;
  for (int r = 0; r < row; ++r) y += kBandRows[r].height;
  return y;
}
double rowMiddle(int row) { return rowTop(row) + kBandRows[row].height / 2.0; }

double medianProfileSpacing(const std::vector<LongitudinalPoint>& points) {
  std::vector<double> spacing;
  std::optional<double> last;
  for (const LongitudinalPoint& p : points) {
    if (!p.isProfile) continue;
    if (last) spacing.push_back(p.distance - *last);
    last = p.distance;
  }
  if (spacing.empty()) return 0;
  std::nth_element(spacing.begin(), spacing.begin() + spacing.size() / 2, spacing.end());
  return spacing[spacing.size() / 2];
}

double highest(const LongitudinalPoint& p) {
  return std::max({p.before, p.existing.value_or(p.before), p.final.value_or(p.before)});
}
double lowest(const LongitudinalPoint& p) {
  return std::min({p.before, p.existing.value_or(p.before), p.final.value_or(p.before)});
}

// One sheet: the road from start to start + length, and the points drawn on
// it (those on it and the next one either side, whose lines reach the edges).
struct Sheet {
  double start = 0, length = 0;
  std::size_t from = 0, to = 0;  // points [from, to)
  int scale = 1000;
  double datum = 0;  // level of the datum line, m

  double x(double distance) const { return kDrawLeft + (distance - start) * 1000.0 / scale; }
  double y(double level) const { return kDatumY - (level - datum) * 1000.0 / (scale / 10.0); }
  bool holds(double distance) const { return distance >= start - 1e-6 && distance <= start + length + 1e-6; }
};

Sheet sheetOf(const std::vector<LongitudinalPoint>& points, const LongitudinalLayout& layout, int n) {
  Sheet s;
  s.start = n * layout.sheetLength;
  s.length = layout.sheetLength;
  s.scale = layout.scale;
  const auto first = std::find_if(points.begin(), points.end(), [&](const auto& p) { return s.holds(p.distance); });
  const auto after = std::find_if(first, points.end(),
                                  [&](const auto& p) { return p.distance > s.start + s.length + 1e-6; });
  s.from = static_cast<std::size_t>(std::max<long>(0, (first - points.begin()) - 1));
  s.to = static_cast<std::size_t>(std::min<long>(static_cast<long>(points.size()), (after - points.begin()) + 1));
  double low = lowest(points[s.from]), high = highest(points[s.from]);
  for (std::size_t i = s.from; i < s.to; ++i) {
    low = std::min(low, lowest(points[i]));
    high = std::max(high, highest(points[i]));
  }
  // The level scale has a step every 10 mm.
  s.datum = datumLevel(low, high, s.scale / 1000.0, (kDatumY - kProfileTop) * (s.scale / 10.0) / 1000.0);
  return s;
}

bool fitsHeight(const std::vector<LongitudinalPoint>& points, const LongitudinalLayout& layout) {
  for (int n = 0; n < layout.sheets; ++n) {
    const Sheet s = sheetOf(points, layout, n);
    for (std::size_t i = s.from; i < s.to; ++i)
      if (s.y(highest(points[i])) < kProfileTop) return false;
  }
  return true;
}

LongitudinalLayout layoutAt(const std::vector<LongitudinalPoint>& points, int scale) {
  LongitudinalLayout l;
  l.scale = scale;
  l.sheetLength = kProfileDrawingWidth * scale / 1000.0;
  const double length = points.empty() ? 0 : points.back().distance;
  l.sheets = std::max(1, static_cast<int>(std::ceil(length / l.sheetLength - 1e-9)));
  return l;
}

void drawBandFrame(cairo_t* cr) {
  const double bottom = rowTop(GradeRow + 1);
  strokeRectangle(cr, kSheetLeft, kBandTop, kSheetRight - kSheetLeft, bottom - kBandTop, 0.5);
  strokeLine(cr, kNamesRight, kBandTop, kNamesRight, bottom, 0.5);
  for (int r = 0; r <= GradeRow; ++r) {
    if (r > 0) strokeLine(cr, kSheetLeft, rowTop(r), kSheetRight, rowTop(r), 0.25);
    drawText(cr, kSheetLeft + 2.0, rowMiddle(r) + 1.0, kBandRows[r].name, {2.3});
  }
}

void drawLegend(cairo_t* cr) {
  const struct {
    Text name;
    double width;
    bool dashed;
  } lines[] = {{Text("CALZADA EXISTENTE EN EL EJE"_cp), 0.3, false},
               {Text("EJE ANTES DE LA REGULARIZACION LONGITUDINAL"_cp), 0.3, true},
               {Text("RASANTE DEFINITIVA"_cp), 0.7, false}};
  double x = kDrawLeft;
  for (const auto& l : lines) {
    const double dash[] = {2.0, 1.0};
    cairo_set_dash(cr, dash, l.dashed ? 2 : 0, 0);
    strokeLine(cr, x, kLegendBaseline - 1.0, x + 10.0, kLegendBaseline - 1.0, l.width);
    cairo_set_dash(cr, nullptr, 0, 0);
    drawText(cr, x + 12.0, kLegendBaseline, l.name, {2.5});
    x += 12.0 + textLength(cr, l.name, {2.5}) + 10.0;
  }
}

// The level scale on the left: a tick and the level every 10 mm, the datum at its foot.
void drawLevelScale(cairo_t* cr, const Sheet& s) {
  const double step = s.scale / 1000.0;  // m in 10 mm at 1:scale/10
  strokeLine(cr, kDrawLeft - 3.0, kProfileTop, kDrawLeft - 3.0, kDatumY, 0.25);
  for (int k = 0; s.y(s.datum + k * step) >= kProfileTop - 1e-6; ++k) {
    const double y = s.y(s.datum + k * step);
    strokeLine(cr, kDrawLeft - 4.5, y, kDrawLeft - 3.0, y, 0.25);
    drawText(cr, kDrawLeft - 5.5, y + 0.9, figure(s.datum + k * step, "####.##"), {2.3, Anchor::End});
  }
  drawText(cr, kSheetLeft + 2.0, kDatumY - 1.0, Text("P.C. "_cp) + figure(s.datum, "####.##"), {2.3, Anchor::Start, false, true});
}

// A line through the points that have the level; where one has none the line breaks.
template <class Level>
void strokeLevels(cairo_t* cr, const std::vector<LongitudinalPoint>& points, const Sheet& s, Level level,
                  double width, bool dashed) {
  const double dash[] = {2.0, 1.0};
  cairo_set_dash(cr, dash, dashed ? 2 : 0, 0);
  cairo_set_line_width(cr, width);
  cairo_new_path(cr);
  bool drawing = false;
  for (std::size_t i = s.from; i < s.to; ++i) {
    const std::optional<double> z = level(points[i]);
    if (!z) {
      drawing = false;
      continue;
    }
    if (drawing) {
      cairo_line_to(cr, s.x(points[i].distance), s.y(*z));
    } else {
      cairo_new_sub_path(cr);
      cairo_move_to(cr, s.x(points[i].distance), s.y(*z));
      drawing = true;
    }
  }
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void drawProfileLines(cairo_t* cr, const std::vector<LongitudinalPoint>& points, const Sheet& s) {
  cairo_save(cr);
  cairo_rectangle(cr, kDrawLeft, kProfileTop, kProfileDrawingWidth, kDatumY - kProfileTop);
  cairo_clip(cr);
  // The ordinate of every profile, from the datum line up to its lines.
  cairo_set_source_rgb(cr, 0.6, 0.6, 0.6);
  for (std::size_t i = s.from; i < s.to; ++i)
    if (points[i].isProfile) strokeLine(cr, s.x(points[i].distance), kDatumY, s.x(points[i].distance), s.y(highest(points[i])), 0.1);
  cairo_set_source_rgb(cr, 0, 0, 0);
  strokeLevels(cr, points, s, [](const LongitudinalPoint& p) { return p.existing; }, 0.3, false);
  strokeLevels(cr, points, s, [](const LongitudinalPoint& p) { return std::optional<double>(p.before); }, 0.3, true);
  strokeLevels(cr, points, s, [](const LongitudinalPoint& p) { return p.final; }, 0.7, false);
  cairo_restore(cr);
  strokeLine(cr, kDrawLeft, kDatumY, kDrawRight, kDatumY, 0.35);
}

void bandFigure(cairo_t* cr, double x, int row, const std::optional<Text>& text) {
  if (text) drawText(cr, x, rowMiddle(row), *text, {2.5, Anchor::Centre, true});
}

std::optional<Text> levelFigure(const std::optional<double>& level) {
  if (!level) return std::nullopt;
  return figure(*level, "####.###");
}

void drawBandColumns(cairo_t* cr, const std::vector<LongitudinalPoint>& points, const Sheet& s) {
  // The profile before the sheet's first point, for the grade up to the first profile.
  const LongitudinalPoint* previous = nullptr;
  for (std::size_t i = s.from; i-- > 0 && !previous;)
    if (points[i].isProfile) previous = &points[i];
  for (std::size_t i = s.from; i < s.to; ++i) {
    const LongitudinalPoint& p = points[i];
    const double x = s.x(p.distance);
    if (s.holds(p.distance)) {
      // A tick at every point on the datum line; the profiles have the longer one.
      strokeLine(cr, x, kDatumY, x, kDatumY - (p.isProfile ? 4.0 : 2.0), p.isProfile ? 0.35 : 0.25);
      if (p.isProfile) {
        strokeLine(cr, x, rowTop(GradeRow), x, rowTop(GradeRow + 1), 0.25);
        bandFigure(cr, x, KeyRow, keyLabel(p.key));
        bandFigure(cr, x, DistanceRow, figure(p.distance, "#####.##"));
        bandFigure(cr, x, ExistingRow, levelFigure(p.existing));
        bandFigure(cr, x, FinalRow, levelFigure(p.final));
        if (p.totalThickness) bandFigure(cr, x, ThicknessRow, figure(*p.totalThickness, "####"));
      }
    }
    if (!p.isProfile) continue;
    // The grade of the final line from the profile before, written halfway.
    if (previous && previous->final && p.final && p.distance > previous->distance) {
      const double middle = (previous->distance + p.distance) / 2.0;
      const double grade = (*p.final - *previous->final) / (p.distance - previous->distance) * 100.0;
      if (s.holds(middle)) bandFigure(cr, s.x(middle), GradeRow, figure(grade, "+##.###"));
    }
    previous = &p;
  }
}

ProfileKey coveredKey(const std::vector<LongitudinalPoint>& points, const Sheet& s, bool first) {
  std::optional<ProfileKey> key;
  for (std::size_t i = s.from; i < s.to; ++i)
    if (points[i].isProfile && s.holds(points[i].distance) && (!key || !first)) key = points[i].key;
  return key.value_or(points[first ? s.from : s.to - 1].key);
}

}  // namespace

LongitudinalLayout chooseLongitudinalLayout(const std::vector<LongitudinalPoint>& points) {
  const double spacing = medianProfileSpacing(points);
  // The smallest scale at which the usual column has its room...
  int chosen = kScales[std::size(kScales) - 1];
  for (int scale : kScales)
    if (spacing * 1000.0 / scale >= kComfortableColumn) {
      chosen = scale;
      break;
    }
  // ... and a smaller one where the levels of a sheet would not fit its height.
  for (auto it = std::rbegin(kScales); it != std::rend(kScales); ++it)
    if (const int scale = *it; scale > chosen && !fitsHeight(points, layoutAt(points, chosen))) chosen = scale;
  return layoutAt(points, chosen);
}

void drawLongitudinalSheets(PdfDocument& pdf, const std::vector<LongitudinalPoint>& points,
                            const Text& workingDirectory) {
  if (points.empty()) return;
  const LongitudinalLayout layout = chooseLongitudinalLayout(points);
  for (int n = 0; n < layout.sheets; ++n) {
    const Sheet s = sheetOf(points, layout, n);
    SheetTitle title{Text("PERFIL LONGITUDINAL"_cp), workingDirectory, n + 1, layout.sheets,
                     coveredKey(points, s, true), coveredKey(points, s, false),
                     Text("H "_cp) + scaleText(layout.scale) + Text("   V "_cp) + scaleText(layout.scale / 10)};
    cairo_t* cr = beginDrawingSheet(pdf, title);
    drawLegend(cr);
    drawLevelScale(cr, s);
    drawProfileLines(cr, points, s);
    drawBandFrame(cr);
    drawBandColumns(cr, points, s);
    endPdfPage(pdf);
  }
}
