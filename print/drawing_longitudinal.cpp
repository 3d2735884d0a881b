#include "print/drawing_longitudinal.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "print/side_by_side.h"

namespace {

constexpr int kScales[] = {2000, 1000, 500};
constexpr int kWidestScale = 5000;  // for profiles further apart than a sheet at 1:2000
// Vertical scales, the largest first.
constexpr int kVerticalScales[] = {10, 20, 25, 50, 100, 200, 250, 500, 1000, 2000, 2500, 5000};
// A column of the band wants this much room at the usual spacing of the
// profiles: the figures stand upright in it with room to spare.
constexpr double kComfortableColumn = 15.0;  // mm
// The level grid has a step every 10 mm.
constexpr double kGridStep = 10.0;

// Across: the band's row names on the left, then the drawing.
constexpr double kNamesRight = 60.0;
constexpr double kDrawLeft = 66.0;
constexpr double kDrawRight = kDrawLeft + kProfileDrawingWidth;
// Down: the legend, the graph of levels down to its datum line, the strip
// of thicknesses, the band.
constexpr double kLegendBaseline = 16.0;
constexpr double kDatumY = 122.0;
constexpr double kProfileTop = kDatumY - kProfileGraphHeight;
constexpr double kStripTop = 127.0, kStripBase = 153.0;
constexpr double kBandTop = 156.0;

struct BandRow {
  Text name;
  double height;
};
const BandRow kBandRows[] = {
    {Text("PERFIL"_cp), 21},
    {Text("DISTANCIA AL ORIGEN (m)"_cp), 13},
    {Text("DISTANCIA PARCIAL (m)"_cp), 9},
    {Text("COTA CALZADA EXISTENTE (m)"_cp), 13},
    {Text("COTA RASANTE DEFINITIVA (m)"_cp), 13},
    {Text("ESPESOR TOTAL EN EJE (mm)"_cp), 10},
    {Text("PENDIENTE (%)"_cp), 9},
};
enum Row { KeyRow, DistanceRow, PartialRow, ExistingRow, FinalRow, ThicknessRow, GradeRow, RowCount };

constexpr double kProfileFigure = 2.3, kPointFigure = 1.9;  // mm to the em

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

// mm the grade line lifted the point: final over before.
double raiseOf(const LongitudinalPoint& p) { return p.final ? (*p.final - p.before) * 1000.0 : 0.0; }

double highest(const LongitudinalPoint& p) {
  return std::max({p.before, p.existing.value_or(p.before), p.final.value_or(p.before)});
}
double lowest(const LongitudinalPoint& p) {
  return std::min({p.before, p.existing.value_or(p.before), p.final.value_or(p.before)});
}

// Where sheets may start and end: the profiles (every point, in a file
// without any).
std::vector<std::size_t> breakPoints(const std::vector<LongitudinalPoint>& points) {
  std::vector<std::size_t> at;
  for (std::size_t i = 0; i < points.size(); ++i)
    if (points[i].isProfile) at.push_back(i);
  if (at.size() < 2) {
    at.clear();
    for (std::size_t i = 0; i < points.size(); ++i) at.push_back(i);
  }
  return at;
}

// From each break, the furthest break within a sheet's length, and at least
// the next one: sheets share their boundary profile and none holds a lone point.
std::vector<std::pair<std::size_t, std::size_t>> splitIntoSheets(const std::vector<LongitudinalPoint>& points,
                                                                 double length) {
  const std::vector<std::size_t> at = breakPoints(points);
  std::vector<std::pair<std::size_t, std::size_t>> sheets;
  if (points.empty()) return sheets;
  if (at.size() < 2) return {{0, points.size() - 1}};
  std::size_t k = 0;
  while (k + 1 < at.size()) {
    std::size_t end = k + 1;
    while (end + 1 < at.size() && points[at[end + 1]].distance - points[at[k]].distance <= length + 1e-6) ++end;
    sheets.push_back({at[k], at[end]});
    k = end;
  }
  // Axis points before the first profile or after the last belong to the end sheets.
  sheets.front().first = 0;
  sheets.back().second = points.size() - 1;
  return sheets;
}

double longestInterval(const std::vector<LongitudinalPoint>& points) {
  const std::vector<std::size_t> at = breakPoints(points);
  double longest = 0;
  for (std::size_t k = 1; k < at.size(); ++k)
    longest = std::max(longest, points[at[k]].distance - points[at[k - 1]].distance);
  return longest;
}

LongitudinalLayout layoutAt(const std::vector<LongitudinalPoint>& points, int scale) {
  LongitudinalLayout l;
  l.scale = scale;
  l.sheetLength = kProfileDrawingWidth * scale / 1000.0;
  l.sheets = splitIntoSheets(points, l.sheetLength);
  return l;
}

// One sheet's frame of reference.
struct Frame {
  double start = 0;  // road distance at the left of the drawing
  int scale = 1000, vertical = 100;
  double datum = 0;  // level of the datum line, m
  int steps = 1;     // of the level grid above it
  double x(double distance) const { return kDrawLeft + (distance - start) * 1000.0 / scale; }
  double y(double level) const {
    // A level far off the grid (a damaged record) stays near the sheet.
    return std::clamp(kDatumY - (level - datum) * 1000.0 / vertical, kProfileTop - 5.0, kDatumY + 2.0);
  }
  double step() const { return vertical * kGridStep / 1000.0; }
};

Frame frameOf(const std::vector<LongitudinalPoint>& points, std::size_t from, std::size_t to, int scale) {
  Frame f;
  f.start = points[from].distance;
  f.scale = scale;
  double low = lowest(points[from]), high = highest(points[from]);
  for (std::size_t i = from; i <= to; ++i) {
    low = std::min(low, lowest(points[i]));
    high = std::max(high, highest(points[i]));
  }
  f.vertical = chooseVerticalScale(low, high, scale);
  f.datum = levelBelow(low, f.step());
  const double span = std::ceil((high - f.datum) / f.step() - 1e-9);
  f.steps = static_cast<int>(std::clamp(span, 1.0, kProfileGraphHeight / kGridStep));
  return f;
}

void drawBandFrame(Sheet& s) {
  const double bottom = rowTop(RowCount);
  s.rectangle(SheetLayer::Band, kSheetLeft, kBandTop, kSheetRight - kSheetLeft, bottom - kBandTop, 0.5);
  s.line(SheetLayer::Band, kNamesRight, kBandTop, kNamesRight, bottom, 0.5);
  for (int r = 0; r < RowCount; ++r) {
    if (r > 0) s.line(SheetLayer::Band, kSheetLeft, rowTop(r), kSheetRight, rowTop(r), 0.25);
    s.text(kSheetLeft + 2.0, rowMiddle(r) + 1.0, kBandRows[r].name, {2.2});
  }
}

void drawLegend(Sheet& s) {
  const struct {
    SheetLayer layer;
    Text name;
    double width;
    Stroke stroke;
  } lines[] = {{SheetLayer::Existing, Text("CALZADA EXISTENTE EN EL EJE"_cp), 0.3, Stroke::Solid},
               {SheetLayer::Before, Text("EJE ANTES DE LA REGULARIZACION LONGITUDINAL"_cp), 0.3, Stroke::Dashed},
               {SheetLayer::Final, Text("RASANTE DEFINITIVA"_cp), 0.7, Stroke::Solid},
               {SheetLayer::Layers, Text("ESPESOR TOTAL EN EJE"_cp), 0.35, Stroke::Solid}};
  double x = kDrawLeft;
  for (const auto& l : lines) {
    s.line(l.layer, {{x, kLegendBaseline - 1.0}, {x + 10.0, kLegendBaseline - 1.0}}, l.width, l.stroke);
    x += 12.0 + s.text(x + 12.0, kLegendBaseline, l.name, {2.4}).advance + 8.0;
  }
  s.areas.push_back({SheetLayer::Regularized, {{x, kLegendBaseline - 2.5}, {x + 10, kLegendBaseline - 2.5},
                                                {x + 10, kLegendBaseline}, {x, kLegendBaseline}}, 0.7});
  s.text(x + 12.0, kLegendBaseline, Text("ELEVACION DE LA RASANTE"_cp), {2.4});
}

// The level scale on the left: a tick and the level every 10 mm, the datum at its foot.
void drawLevelScale(Sheet& s, const Frame& f) {
  const double top = kDatumY - f.steps * kGridStep;
  s.line(SheetLayer::Band, kDrawLeft - 3.0, top, kDrawLeft - 3.0, kDatumY, 0.25);
  for (int k = 0; k <= f.steps; ++k) {
    const double y = kDatumY - k * kGridStep;
    s.line(SheetLayer::Band, kDrawLeft - 4.5, y, kDrawLeft - 3.0, y, 0.25);
    // The level grid across the graph, faint.
    if (k > 0) s.line(SheetLayer::Band, {{kDrawLeft, y}, {kDrawRight, y}}, 0.1, Stroke::Solid, 0.8);
    s.text(kDrawLeft - 5.5, y + 0.9, figure(f.datum + k * f.step(), "#####.##"), {2.2, Anchor::End});
  }
  s.text(kSheetLeft + 2.0, kDatumY - 1.0, Text("P.C. "_cp) + figure(f.datum, "#####.##"), {2.2, Anchor::Start, false, true});
}

// A line through the points that have the level; where one has none the line breaks.
template <class Level>
void levelLines(Sheet& s, SheetLayer layer, const std::vector<LongitudinalPoint>& points, std::size_t from,
                std::size_t to, Level level, double width, Stroke stroke) {
  std::vector<SheetPoint> run;
  const auto flush = [&] {
    if (run.size() > 1) s.line(layer, run, width, stroke);
    run.clear();
  };
  for (std::size_t i = from; i <= to; ++i) {
    const std::optional<SheetPoint> at = level(points[i]);
    if (!at) flush();
    else run.push_back(*at);
  }
  flush();
}

void drawProfileLines(Sheet& s, const std::vector<LongitudinalPoint>& points, std::size_t from, std::size_t to,
                      const Frame& f) {
  // The ordinate of every profile, from the datum line up to its lines.
  for (std::size_t i = from; i <= to; ++i)
    if (points[i].isProfile)
      s.line(SheetLayer::Band, {{f.x(points[i].distance), kDatumY}, {f.x(points[i].distance), f.y(highest(points[i]))}},
             0.1, Stroke::Solid, 0.6);
  const auto at = [&](const LongitudinalPoint& p, std::optional<double> level) -> std::optional<SheetPoint> {
    if (!level) return std::nullopt;
    return SheetPoint{f.x(p.distance), f.y(*level)};
  };
  levelLines(s, SheetLayer::Existing, points, from, to, [&](const auto& p) { return at(p, p.existing); }, 0.3,
             Stroke::Solid);
  levelLines(s, SheetLayer::Before, points, from, to, [&](const auto& p) { return at(p, p.before); }, 0.3,
             Stroke::Dashed);
  levelLines(s, SheetLayer::Final, points, from, to, [&](const auto& p) { return at(p, p.final); }, 0.7, Stroke::Solid);
  s.line(SheetLayer::Band, kDrawLeft, kDatumY, kDrawRight, kDatumY, 0.35);
}

// The strip under the profile: the total thickness on the axis as a line,
// and under it, shaded, the part of it that the raise of the grade line
// added. Like the levels it stands on a round datum under the sheet's
// thinnest point, at the largest of 1, 2, 5, 10, 20 or 50 mm of thickness to
// the mm of paper at which the sheet's thickest point fits.
void drawThicknessStrip(Sheet& s, const std::vector<LongitudinalPoint>& points, std::size_t from, std::size_t to,
                        const Frame& f) {
  double thinnest = std::numeric_limits<double>::max(), thickest = 0;
  for (std::size_t i = from; i <= to; ++i) {
    const LongitudinalPoint& p = points[i];
    if (!p.totalThickness) continue;
    thickest = std::max(thickest, *p.totalThickness);
    thinnest = std::min(thinnest, *p.totalThickness - std::max(0.0, raiseOf(p)));
  }
  if (thickest == 0) thinnest = 0;
  const double height = kStripBase - kStripTop - 2.0;
  int per = 50;
  double datum = 0;
  for (int candidate : {1, 2, 5, 10, 20, 50}) {
    datum = std::max(0.0, levelBelow(thinnest, 5.0 * candidate));
    per = candidate;
    if ((thickest - datum) / candidate <= height) break;
  }
  const double top = datum + height * per;
  const auto y = [&](double mm) { return kStripBase - (std::clamp(mm, datum, top) - datum) / per; };
  s.line(SheetLayer::Band, kDrawLeft, kStripBase, kDrawRight, kStripBase, 0.25);
  // Its scale: a tick and the thickness every 5 mm of paper.
  s.line(SheetLayer::Band, kDrawLeft - 3.0, kStripTop, kDrawLeft - 3.0, kStripBase, 0.25);
  for (int k = 0; k * 5.0 <= height + 1e-6; ++k) {
    const double yk = kStripBase - 5.0 * k;
    s.line(SheetLayer::Band, kDrawLeft - 4.5, yk, kDrawLeft - 3.0, yk, 0.25);
    s.text(kDrawLeft - 5.5, yk + 0.8, figure(datum + 5.0 * k * per, "######"), {2.0, Anchor::End});
  }
  s.text(kSheetLeft + 2.0, kStripTop + 6.0, Text("ESPESOR TOTAL Y"_cp), {2.2});
  s.text(kSheetLeft + 2.0, kStripTop + 9.5, Text("ELEVACION EN EJE (mm)"_cp), {2.2});
  s.text(kSheetLeft + 2.0, kStripTop + 13.0, Text("1 mm = "_cp) + std::to_string(per) + Text(" mm"_cp), {2.0});

  // The raise, under the total thickness, between runs of points that have both.
  std::vector<SheetPoint> over, under;
  const auto flush = [&] {
    if (over.size() > 1) {
      std::vector<SheetPoint> area = over;
      area.insert(area.end(), under.rbegin(), under.rend());
      s.areas.push_back({SheetLayer::Regularized, area, 0.7});
    }
    over.clear();
    under.clear();
  };
  for (std::size_t i = from; i <= to; ++i) {
    const LongitudinalPoint& p = points[i];
    if (!p.totalThickness || !p.final) {
      flush();
      continue;
    }
    const double x = f.x(p.distance);
    over.push_back({x, y(*p.totalThickness)});
    under.push_back({x, y(*p.totalThickness - std::max(0.0, raiseOf(p)))});
  }
  flush();
  levelLines(s, SheetLayer::Layers, points, from, to,
             [&](const LongitudinalPoint& p) -> std::optional<SheetPoint> {
               if (!p.totalThickness) return std::nullopt;
               return SheetPoint{f.x(p.distance), y(*p.totalThickness)};
             },
             0.35, Stroke::Solid);
}

std::optional<Text> levelFigure(const std::optional<double>& level) {
  if (!level) return std::nullopt;
  return figure(*level, "#####.###");
}

// Where the axis is off the old pavement the file has no regularization
// there: the layers alone, in brackets.
Text thicknessFigure(const LongitudinalPoint& p) {
  if (p.totalThickness) return figure(*p.totalThickness, "#####");
  return "(" + figure(p.layers, "#####") + ")";
}

void drawBandColumns(Sheet& s, const std::vector<LongitudinalPoint>& points, std::size_t from, std::size_t to,
                     const Frame& f) {
  std::vector<RowFigure> rows[RowCount];
  std::vector<double> separators;  // across the rows between profiles
  const LongitudinalPoint* previous = nullptr;
  for (std::size_t i = from; i <= to; ++i) {
    const LongitudinalPoint& p = points[i];
    const double x = f.x(p.distance);
    const bool stays = p.isProfile;
    const double size = stays ? kProfileFigure : kPointFigure;
    // A tick at every point on the datum line; the profiles have the longer one.
    s.line(SheetLayer::Band, x, kDatumY, x, kDatumY - (stays ? 4.0 : 2.0), stays ? 0.35 : 0.25);
    rows[KeyRow].push_back({x, keyLabel(p.key), stays, size});
    rows[DistanceRow].push_back({x, figure(p.distance, "######.##"), stays, size});
    if (const auto e = levelFigure(p.existing)) rows[ExistingRow].push_back({x, *e, stays, size});
    if (const auto z = levelFigure(p.final)) rows[FinalRow].push_back({x, *z, stays, size});
    rows[ThicknessRow].push_back({x, thicknessFigure(p), stays, size});
    if (!p.isProfile) continue;
    separators.push_back(x);
    if (previous) {
      // Between two profiles: the partial distance and the grade of the final line.
      const double a = f.x(previous->distance), b = x, length = p.distance - previous->distance;
      std::vector<std::pair<int, Text>> between = {{PartialRow, figure(length, "#####.##")}};
      if (previous->final && p.final && length > 0)
        between.push_back({GradeRow, figure((*p.final - *previous->final) / length * 100.0, "+##.###")});
      for (const auto& [row, value] : between) {
        // Along the row where it fits between the two profiles, else upright.
        const TextStyle along{kProfileFigure, Anchor::Centre};
        if (textLength(value, along) + 1.5 <= b - a)
          s.text((a + b) / 2.0, rowMiddle(row) + kProfileFigure * kCapHeight / 2.0, value, along);
        else
          rows[row].push_back({(a + b) / 2.0, value, true, kProfileFigure});
      }
    }
    previous = &p;
  }
  const std::size_t before = s.texts.size();
  for (int r = 0; r < RowCount; ++r) uprightRow(s, rowMiddle(r), rows[r]);
  // Where an interval is too narrow for its figures, they are spread along
  // the row, and a separator that one of them would cross is left out.
  for (int r : {PartialRow, GradeRow})
    for (double x : separators) {
      const SheetPoint a{x, rowTop(r)}, b{x, rowTop(r + 1)};
      if (std::none_of(s.texts.begin() + static_cast<long>(before), s.texts.end(),
                       [&](const SheetText& t) { return crosses(t.box, a, b); }))
        s.line(SheetLayer::Band, a.x, a.y, b.x, b.y, 0.25);
    }
  for (std::size_t i = from; i <= to; ++i)
    if (!points[i].totalThickness) {
      s.text(kSheetLeft + 2.0, rowTop(RowCount) + 5.0,
             Text("ESPESOR ENTRE PARENTESIS: EL DE LAS CAPAS SOLAS, DONDE EL EJE QUEDA FUERA DE LA CALZADA EXISTENTE"_cp), {2.2});
      break;
    }
}

}  // namespace

int chooseVerticalScale(double low, double high, int horizontal) {
  for (int v : kVerticalScales) {
    if (v > horizontal) break;
    const double step = v * kGridStep / 1000.0;
    const double steps = std::ceil((high - levelBelow(low, step)) / step - 1e-9);
    if (steps <= kProfileGraphHeight / kGridStep) return v;
  }
  return horizontal;
}

LongitudinalLayout chooseLongitudinalLayout(const std::vector<LongitudinalPoint>& points) {
  const double spacing = medianProfileSpacing(points);
  // The smallest scale at which the usual column has its room...
  int chosen = kScales[std::size(kScales) - 1];
  for (int scale : kScales)
    if (spacing * 1000.0 / scale >= kComfortableColumn) {
      chosen = scale;
      break;
    }
  // ... or a smaller one where two profiles lie further apart than a sheet.
  const double longest = longestInterval(points);
  for (int scale : {chosen, 1000, 2000, kWidestScale})
    if (scale >= chosen && longest <= kProfileDrawingWidth * scale / 1000.0 + 1e-6) {
      chosen = scale;
      break;
    }
  if (longest > kProfileDrawingWidth * chosen / 1000.0 + 1e-6) chosen = kWidestScale;
  return layoutAt(points, chosen);
}

namespace {

Sheet longitudinalSheet(const std::vector<LongitudinalPoint>& points, const LongitudinalLayout& layout, std::size_t n) {
  const auto [from, to] = layout.sheets[n];
  const Frame f = frameOf(points, from, to, layout.scale);
  Sheet s = startSheet(Text("PERFIL LONGITUDINAL"_cp), points[from].key, points[to].key, layout.scale, f.vertical);
  // In model space a level z is at z times the exaggeration, and the road
  // distance from the sheet's first point is at real size.
  s.paperX = kDrawLeft;
  s.modelX = 0;
  s.paperY = kDatumY;
  s.modelY = f.datum * s.exaggeration;
  s.graphLow = f.datum;
  s.graphHigh = f.datum + f.steps * f.step();
  drawLegend(s);
  drawLevelScale(s, f);
  drawProfileLines(s, points, from, to, f);
  drawThicknessStrip(s, points, from, to, f);
  drawBandFrame(s);
  drawBandColumns(s, points, from, to, f);
  return s;
}

}  // namespace

std::vector<Sheet> longitudinalSheets(const std::vector<LongitudinalPoint>& points) {
  if (points.empty()) return {};
  const LongitudinalLayout layout = chooseLongitudinalLayout(points);
  std::vector<Sheet> sheets(layout.sheets.size());
  // Each sheet draws its own points only: laid out side by side.
  inShares(sheets.size(), kSheetsLaidOutPerShare, [&](std::size_t from, std::size_t to) {
    for (std::size_t n = from; n < to; ++n) sheets[n] = longitudinalSheet(points, layout, n);
  });
  return sheets;
}
