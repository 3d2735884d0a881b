/*
 * Lays cross-sections out on sheets, in millimetres of paper with y growing downwards.
 * crossSectionSheets cuts the list into groups, crossSectionSheet picks one pair of scales for its
 * group, and drawSection draws each section in its cell through a Frame, which turns offsets and
 * levels in metres into paper positions. The scale choice and the drawing take the datum from
 * levelBelow with the same step, so what fits() measures is what the Frame draws. Within a section
 * the layer labels come last, because they are tested against the lines and texts already placed.
 */
#include "print/drawing_cross_sections.h"

#include <algorithm>
#include <cmath>

#include "print/side_by_side.h"

namespace {

// Both series run from the largest scale to the smallest and chooseSectionScales takes the first
// that fits, so a new value must keep this order.
constexpr int kHorizontalScales[] = {50, 100, 200};
constexpr int kVerticalScales[] = {10, 20, 25, 50, 100};
constexpr int kColumns = 2;
// kSectionsPerSheet has to be a multiple of kColumns: 6 / 2 gives 3 rows, while 7 would still give
// 3 and slot 6 would fall below them.
constexpr int kRows = kSectionsPerSheet / kColumns;
constexpr double kLegendHeight = 9.0;
constexpr double kCellWidth = (kSheetRight - kSheetLeft) / kColumns;
constexpr double kCellHeight = (kSheetBottom - kLegendHeight - kSheetTop) / kRows;
// Within a cell, down: the heading and the layers, the marks of the axis
// and the edges, the section down to its datum line, the band under it.
constexpr double kHeadingBaseline = 5.5;
constexpr double kLayersBaseline = 10.0;
constexpr double kMarkTop = 13.0;
constexpr double kSectionTop = 20.0;
constexpr double kDatumDown = 44.0;
// Across: the names of the band's rows, then the section about its axis.
constexpr double kNamesWidth = 21.0;
constexpr double kSectionWidth = kCellWidth - kNamesWidth - 4.0;
constexpr double kAxisAcross = kNamesWidth + 2.0 + kSectionWidth / 2.0;

struct BandRow {
  Text name;
  double height;
};
// Indexed by Row below, so the order of both must agree. The heights add up to 36 mm, which ends
// the band 80 mm under the top of the cell.
const BandRow kBandRows[] = {{Text("DIST. AL EJE (m)"_cp), 8},
                             {Text("COTA EXIST. (m)"_cp), 10},
                             {Text("COTA DEFIN. (m)"_cp), 10},
                             {Text("ESP. REGUL. (mm)"_cp), 8}};
enum Row { OffsetRow, ExistingRow, FinalRow, ThicknessRow, RowCount };
constexpr double kFigure = 2.0;

// Same order as CrossSection::layers, from the top layer down, so the loops that build upwards run
// k from 3 towards 0.
const Text kLayerNames[4] = {Text("RODADURA"_cp), Text("INTERMEDIA"_cp), Text("BASE 1"_cp), Text("BASE 2"_cp)};

double layerTotal(const CrossSection& s) { return s.layers[0] + s.layers[1] + s.layers[2] + s.layers[3]; }

// The surface over the regularized one by `mm` of layers.
std::vector<SectionPoint> raisedBy(const std::vector<SectionPoint>& points, double mm) {
  std::vector<SectionPoint> out = points;
  for (SectionPoint& p : out) p.level += mm / 1000.0;
  return out;
}

double leftmost(const CrossSection& s) {
  double x = s.newLeftEdge.value_or(0.0);
  for (const SectionPoint& p : s.existing) x = std::min(x, p.offset);
  return x;
}
double rightmost(const CrossSection& s) {
  double x = s.newRightEdge.value_or(0.0);
  for (const SectionPoint& p : s.existing) x = std::max(x, p.offset);
  return x;
}
double lowestLevel(const CrossSection& s) {
  // The search starts from a real level: starting from 0 would put the datum near 0 for a road at
  // 600 m, and no vertical scale would fit.
  double z = s.existing.empty() ? 0.0 : s.existing.front().level;
  for (const SectionPoint& p : s.existing) z = std::min(z, p.level);
  return z;
}
double highestLevel(const CrossSection& s) {
  double z = lowestLevel(s);
  for (const SectionPoint& p : s.existing) z = std::max(z, p.level);
  for (const SectionPoint& p : s.regularized) z = std::max(z, p.level + layerTotal(s) / 1000.0);
  return z;
}

// One section in its cell: the axis at the middle of the section's room, the
// datum a whole number of 5 mm steps under its lowest point.
struct Frame {
  double left = 0, top = 0;
  SectionScales scales;
  double datum = 0;
  double x(double offset) const { return left + kAxisAcross + offset * 1000.0 / scales.horizontal; }
  // A higher level gives a smaller y: at 1:10 a point 0.12 m over the datum lies 12 mm above the
  // datum line.
  double y(double level) const {
    // A level far off the frame (a damaged record) stays near the cell.
    return std::clamp(top + kDatumDown - (level - datum) * 1000.0 / scales.vertical, top, top + kDatumDown + 1.0);
  }
  double rowTop(int row) const {
    double y0 = top + kDatumDown;
    for (int r = 0; r < row; ++r) y0 += kBandRows[r].height;
    return y0;
  }
  double rowMiddle(int row) const { return rowTop(row) + kBandRows[row].height / 2.0; }
};

Frame frameOf(const CrossSection& s, int slot, const SectionScales& scales) {
  Frame f;
  // Slots fill across and then down: slot 3 has column 3 % 2 = 1 and row 3 / 2 = 1, the right-hand
  // cell of the middle row.
  f.left = kSheetLeft + (slot % kColumns) * kCellWidth;
  f.top = kSheetTop + (slot / kColumns) * kCellHeight;
  f.scales = scales;
  // A step of vertical / 200 metres is 5 mm on paper at any scale: 0.05 m at 1:10, 0.50 m at
  // 1:100. fits() must use the same step.
  f.datum = levelBelow(lowestLevel(s), scales.vertical / 200.0);
  return f;
}

bool fits(const CrossSection& s, const SectionScales& scales) {
  // The axis stays at the middle, so the longer side decides: a section from -3 m to 5 m needs 100
  // mm on each side at 1:50.
  const double half = std::max(-leftmost(s), rightmost(s)) * 1000.0 / scales.horizontal;
  const double datum = levelBelow(lowestLevel(s), scales.vertical / 200.0);
  // The room for levels is 44 - 20 = 24 mm, counted from the datum and not from the lowest point:
  // 0.24 m at 1:10, 2.40 m at 1:100.
  return half <= kSectionWidth / 2.0 && (highestLevel(s) - datum) * 1000.0 / scales.vertical <= kDatumDown - kSectionTop;
}

std::vector<SheetPoint> onPaper(const Frame& f, const std::vector<SectionPoint>& points) {
  std::vector<SheetPoint> out;
  for (const SectionPoint& p : points) out.push_back({f.x(p.offset), f.y(p.level)});
  return out;
}

// The level of a polyline at an offset, if it reaches there.
std::optional<double> levelAt(const std::vector<SectionPoint>& points, double offset) {
  // Linear between two neighbours: from 10.00 at -1 to 10.20 at 1, the level at 0 is 10.10. A pair
  // at one offset is passed over, as it would divide by zero, and outside the polyline nothing is
  // returned.
  for (std::size_t i = 1; i < points.size(); ++i) {
    const SectionPoint &a = points[i - 1], &b = points[i];
    if (offset >= a.offset && offset <= b.offset && b.offset > a.offset)
      return a.level + (b.level - a.level) * (offset - a.offset) / (b.offset - a.offset);
  }
  return std::nullopt;
}

void drawHeading(Sheet& sheet, const Frame& f, const CrossSection& s) {
  sheet.rectangle(SheetLayer::Frame, f.left, f.top, kCellWidth, kCellHeight, 0.25);
  sheet.text(f.left + 3.0, f.top + kHeadingBaseline, Text("PERFIL "_cp) + keyLabel(s.key), {3.0, Anchor::Start, false, true});
  sheet.text(f.left + kCellWidth - 3.0, f.top + kHeadingBaseline,
             Text("SUPERFICIE DE REGULARIZACION "_cp) + figure(s.area, "####.###") + Text(" m²"_cp), {2.4, Anchor::End});
  Text layers;
  for (int k = 0; k < 4; ++k)
    if (s.layers[k] > 0) layers += (layers.empty() ? "" : "   ") + kLayerNames[k] + " " + figure(s.layers[k], "#####");
  sheet.text(f.left + 3.0, f.top + kLayersBaseline,
             layers.empty() ? Text("SIN CAPAS DE REFUERZO"_cp) : Text("CAPAS (mm): "_cp) + layers, {2.2});
}

void drawAxisAndEdges(Sheet& sheet, const Frame& f, const CrossSection& s) {
  const double top = f.top + kMarkTop, datumY = f.top + kDatumDown;
  sheet.text(f.x(0), top + 0.5, Text("EJE"_cp), {2.0, Anchor::Centre});
  sheet.line(SheetLayer::Band, {{f.x(0), top + 2.0}, {f.x(0), datumY}}, 0.2, Stroke::DashDot);
  for (const std::optional<double>& edge : {s.newLeftEdge, s.newRightEdge}) {
    if (!edge) continue;
    const double x = f.x(*edge);
    // A mark pointing down at the edge of the new carriageway, its name over it.
    sheet.areas.push_back({SheetLayer::Band, {{x - 1.2, top + 1.0}, {x + 1.2, top + 1.0}, {x, top + 3.0}}, 0});
    sheet.line(SheetLayer::Band, {{x, top + 3.0}, {x, datumY}}, 0.15, Stroke::Dashed);
    sheet.text(x, top + 0.5, Text("BORDE"_cp), {1.8, Anchor::Centre});
  }
}

// The new cross slope over each half, above the final surface.
void drawCrossSlopes(Sheet& sheet, const Frame& f, const CrossSection& s, const std::vector<SectionPoint>& final) {
  const struct {
    std::optional<double> edge, slope;
  } halves[] = {{s.newLeftEdge, s.crossSlopeLeft}, {s.newRightEdge, s.crossSlopeRight}};
  for (const auto& h : halves) {
    if (!h.edge || !h.slope) continue;
    const Text value = figure(*h.slope, "+###.##") + " %";
    const TextStyle style{2.0, Anchor::Centre};
    // Half the length of the text, taken back from paper to metres on the road: 12 mm at 1:50
    // gives 6 * 50 / 1000 = 0.30 m to each side of the middle.
    const double middle = *h.edge / 2.0, half = textLength(value, style) / 2.0 * f.scales.horizontal / 1000.0;
    double highest = f.top + kDatumDown;
    // The surface is looked up under the middle and both ends of the text and the smallest y wins,
    // so that on a slope the higher end does not run into the text. An offset past the surface
    // adds nothing.
    for (double o : {middle - half, middle, middle + half})
      if (const auto z = levelAt(final, o)) highest = std::min(highest, f.y(*z));
    if (highest >= f.top + kDatumDown) continue;  // the surface does not reach there
    sheet.text(f.x(middle), highest - 1.0, value, style);
  }
}

// Each layer named with its thickness to the right of the section's right
// end, from the bottom one up, a leader to its middle. Where they would
// touch a line or a text of the section they are left out: the heading
// names them all.
void drawLayerLabels(Sheet& sheet, const Frame& f, const CrossSection& s, std::size_t firstLine, std::size_t firstText) {
  if (s.regularized.empty()) return;
  const SectionPoint& end = s.regularized.back();
  const double x = f.x(end.offset);
  std::vector<SheetText> labels;
  std::vector<SheetLine> leaders;
  // under is the thickness in mm already stacked below the current layer; above is the baseline of
  // the label placed last, starting at the datum line.
  double under = 0, above = f.top + kDatumDown;
  for (int k = 3; k >= 0; --k) {
    if (s.layers[k] <= 0) continue;
    // With a base 1 of 80 mm under a wearing course of 40 mm, the leaders point at 40 mm and at 80
    // + 20 = 100 mm over the regularized surface.
    const double middle = f.y(end.level + (under + s.layers[k] / 2.0) / 1000.0);
    under += s.layers[k];
    // A label sits level with its layer unless that leaves less than 2.2 mm to the one under it;
    // then it is pushed up and its leader slopes.
    const double baseline = std::min(middle + 0.65, above - 2.2);
    above = baseline;
    labels.push_back(measuredText(x + 4.0, baseline, kLayerNames[k] + " " + figure(s.layers[k], "#####"), {1.8}));
    leaders.push_back({SheetLayer::Layers, {{x + 0.3, middle}, {x + 3.5, baseline - 0.65}}, 0.1});
  }
  // One label that fails drops them all, which is possible because nothing has gone onto the sheet
  // yet. firstText and firstLine keep the test to this section's own texts and lines.
  for (const SheetText& t : labels) {
    if (t.box.right > f.left + kCellWidth - 1.0 || t.box.top < f.top + kSectionTop - 4.0) return;
    for (std::size_t i = firstText; i < sheet.texts.size(); ++i)
      if (overlaps(t.box, sheet.texts[i].box)) return;
    for (std::size_t i = firstLine; i < sheet.lines.size(); ++i)
      for (std::size_t k = 1; k < sheet.lines[i].points.size(); ++k)
        if (crosses(t.box, sheet.lines[i].points[k - 1], sheet.lines[i].points[k])) return;
  }
  for (const SheetLine& l : leaders)
    for (std::size_t i = firstText; i < sheet.texts.size(); ++i)
      if (crosses(sheet.texts[i].box, l.points[0], l.points[1])) return;
  sheet.texts.insert(sheet.texts.end(), labels.begin(), labels.end());
  sheet.lines.insert(sheet.lines.end(), leaders.begin(), leaders.end());
}

void drawBand(Sheet& sheet, const Frame& f, const CrossSection& s, const std::vector<SectionPoint>& final) {
  const double bottom = f.rowTop(RowCount);
  sheet.line(SheetLayer::Band, f.left + kNamesWidth, f.top + kDatumDown, f.left + kNamesWidth, bottom, 0.25);
  for (int r = 0; r < RowCount; ++r) {
    sheet.line(SheetLayer::Band, f.left, f.rowTop(r), f.left + kCellWidth, f.rowTop(r), r == 0 ? 0.35 : 0.15);
    sheet.text(f.left + 1.5, f.rowMiddle(r) + 0.7, kBandRows[r].name, {1.8});
  }
  std::vector<RowFigure> rows[RowCount];
  std::vector<double> offsets;
  for (const auto* points : {&s.existing, &s.usable})
    for (const SectionPoint& p : *points)
      if (std::find(offsets.begin(), offsets.end(), p.offset) == offsets.end()) offsets.push_back(p.offset);
  std::sort(offsets.begin(), offsets.end());
  for (double o : offsets) rows[OffsetRow].push_back({f.x(o), figure(o, "+##.##"), true, kFigure});
  // Levels at the usable ends and at the axis.
  const auto level = [&](int row, double offset, std::optional<double> z) {
    if (z) rows[row].push_back({f.x(offset), figure(*z, "#####.###"), true, kFigure});
  };
  const double layers = layerTotal(s) / 1000.0;
  if (!s.usable.empty()) {
    const SectionPoint &left = s.usable.front(), &right = s.usable.back();
    level(ExistingRow, left.offset, left.level);
    // Strictly between the ends: with an end at offset 0, its own figure already stands there.
    if (left.offset < 0 && right.offset > 0) level(ExistingRow, 0, s.existingAxis);
    level(ExistingRow, right.offset, right.level);
    // addSurfaces fills regularized whenever it fills usable, with a point for each end, so
    // front() and back() exist here.
    level(FinalRow, s.regularized.front().offset, s.regularized.front().level + layers);
    // The final level of the new axis is LONREGUL.DAT's, also where the
    // axis is off the old pavement: it is what the axis is set out at.
    if (s.finalAxis) level(FinalRow, 0, s.finalAxis);
    else if (s.regularized.front().offset < 0 && s.regularized.back().offset > 0) level(FinalRow, 0, levelAt(final, 0));
    level(FinalRow, s.regularized.back().offset, s.regularized.back().level + layers);
  }
  for (std::size_t i = 0; i < s.regularized.size(); ++i)
    rows[ThicknessRow].push_back({f.x(s.regularized[i].offset), figure(s.thickness[i], "#####"), true, kFigure});
  for (int r = 0; r < RowCount; ++r) uprightRow(sheet, f.rowMiddle(r), rows[r]);
}

void drawSection(Sheet& sheet, const CrossSection& s, int slot, const SectionScales& scales) {
  const Frame f = frameOf(s, slot, scales);
  // The lists are shared by the sections of the sheet, so where this one begins is noted before
  // anything of it is drawn.
  const std::size_t firstLine = sheet.lines.size(), firstText = sheet.texts.size();
  drawHeading(sheet, f, s);
  if (s.existing.empty()) {
    sheet.text(f.left + kCellWidth / 2.0, f.top + kCellHeight / 2.0, Text("SIN NIVELACION"_cp), {3.0, Anchor::Centre});
    return;
  }
  const double datumY = f.top + kDatumDown;
  // The regularization: between the regularized surface and the usable part under it.
  if (!s.regularized.empty()) {
    // The outline runs left to right along the regularized surface and back right to left along
    // the usable one; taking both in the same direction would make the polygon cross itself.
    std::vector<SheetPoint> area = onPaper(f, s.regularized);
    for (auto p = s.usable.rbegin(); p != s.usable.rend(); ++p) area.push_back({f.x(p->offset), f.y(p->level)});
    sheet.areas.push_back({SheetLayer::Regularized, area, 0.82});
  }
  drawAxisAndEdges(sheet, f, s);
  const double x0 = f.x(std::min(leftmost(s), 0.0)) - 4.0, x1 = f.x(std::max(rightmost(s), 0.0)) + 4.0;
  sheet.line(SheetLayer::Band, x0, datumY, x1, datumY, 0.25);
  for (const SectionPoint& p : s.existing)
    sheet.line(SheetLayer::Band, {{f.x(p.offset), datumY}, {f.x(p.offset), f.y(p.level)}}, 0.1, Stroke::Solid, 0.55);
  sheet.text(f.left + 1.5, datumY - 1.0, Text("P.C. "_cp) + figure(f.datum, "#####.##"), {1.8, Anchor::Start, false, true});

  sheet.line(SheetLayer::Existing, onPaper(f, s.existing), 0.3);
  sheet.line(SheetLayer::Regularized, onPaper(f, s.regularized), 0.35);
  // The layers from the bottom one up: base 2, base 1, intermediate, wearing.
  double under = 0;
  // k stops at 1 because the top of layer 0 is the final surface, drawn below with its own width.
  // Layers of 40, 60, 0 and 100 mm give lines at 100 and 160 mm here, and the final one at 200.
  for (int k = 3; k >= 1; --k)
    if (s.layers[k] > 0) {
      under += s.layers[k];
      sheet.line(SheetLayer::Layers, onPaper(f, raisedBy(s.regularized, under)), 0.15);
    }
  const std::vector<SectionPoint> final = raisedBy(s.regularized, layerTotal(s));
  sheet.line(SheetLayer::Final, onPaper(f, final), 0.6);
  drawCrossSlopes(sheet, f, s, final);
  drawBand(sheet, f, s, final);
  drawLayerLabels(sheet, f, s, firstLine, firstText);
}

void drawLegend(Sheet& sheet) {
  const double baseline = kSheetBottom - 3.0;
  double x = kSheetLeft + 4.0;
  const auto sample = [&](SheetLayer layer, const Text& name, double width) {
    sheet.line(layer, {{x, baseline - 1.0}, {x + 10.0, baseline - 1.0}}, width);
    // x moves past the 10 mm sample, a gap of 2, the name and 8 mm more: a name with an advance of
    // 30 mm moves it 50 mm.
    x += 12.0 + sheet.text(x + 12.0, baseline, name, {2.3}).advance + 8.0;
  };
  sample(SheetLayer::Existing, Text("CALZADA EXISTENTE"_cp), 0.3);
  sheet.areas.push_back({SheetLayer::Regularized, {{x, baseline - 2.5}, {x + 10, baseline - 2.5}, {x + 10, baseline}, {x, baseline}}, 0.82});
  x += 12.0 + sheet.text(x + 12.0, baseline, Text("REGULARIZACION"_cp), {2.3}).advance + 8.0;
  sample(SheetLayer::Layers, Text("CAPAS DE REFUERZO"_cp), 0.15);
  sample(SheetLayer::Final, Text("SUPERFICIE DEFINITIVA"_cp), 0.6);
  sheet.text(kSheetRight - 4.0, baseline,
             Text("COTAS Y DISTANCIAS EN m, ESPESORES EN mm, PENDIENTES TRANSVERSALES EN %"_cp), {2.3, Anchor::End});
  sheet.line(SheetLayer::Frame, kSheetLeft, kSheetBottom - kLegendHeight, kSheetRight, kSheetBottom - kLegendHeight, 0.25);
}

}  // namespace

SectionScales chooseSectionScales(const std::vector<CrossSection>& sections) {
  SectionScales chosen{kHorizontalScales[std::size(kHorizontalScales) - 1],
                       kVerticalScales[std::size(kVerticalScales) - 1]};
  // Width is settled first, with the vertical scale held at 1:100, where levels take the least
  // room. Where no scale fits, the smallest stays and Frame::y clamps the levels that leave the
  // cell. An empty list fits at once and gives 1:50 and 1:10.
  for (int h : kHorizontalScales) {
    if (std::all_of(sections.begin(), sections.end(), [&](const auto& s) { return fits(s, {h, chosen.vertical}); })) {
      chosen.horizontal = h;
      break;
    }
  }
  for (int v : kVerticalScales) {
    // With 1:50 across, the vertical scales 10, 20, 25 and 50 are tried; if none of them fits, 100
    // stays.
    if (v > chosen.horizontal) break;
    if (std::all_of(sections.begin(), sections.end(), [&](const auto& s) { return fits(s, {chosen.horizontal, v}); })) {
      chosen.vertical = v;
      break;
    }
  }
  return chosen;
}

namespace {

// Sheet n: sections 6n to 6n + 5, at the scales they fit.
Sheet crossSectionSheet(const std::vector<CrossSection>& sections, std::size_t n) {
  const std::size_t first = n * kSectionsPerSheet;
  // Index of the last section, so n has to name a sheet that holds one: with 14 sections, sheet 2
  // runs from 12 to min(14, 18) - 1 = 13.
  const std::size_t last = std::min(sections.size(), first + kSectionsPerSheet) - 1;
  const std::vector<CrossSection> own(sections.begin() + static_cast<long>(first), sections.begin() + static_cast<long>(last) + 1);
  const SectionScales scales = chooseSectionScales(own);
  // Model space: the sheet's foot at 0.
  Sheet sheet = startSheet(Text("PERFILES TRANSVERSALES"_cp), sections[first].key, sections[last].key,
                           scales.horizontal, scales.vertical);
  for (std::size_t i = first; i <= last; ++i) drawSection(sheet, sections[i], static_cast<int>(i - first), scales);
  drawLegend(sheet);
  return sheet;
}

}  // namespace

std::vector<Sheet> crossSectionSheets(const std::vector<CrossSection>& sections) {
  // Rounded up: 14 sections give (14 + 5) / 6 = 3 sheets, and none gives 0. The vector has its
  // full size before the shares start, so each share writes its own elements and nothing is
  // reallocated under the others.
  std::vector<Sheet> sheets((sections.size() + kSectionsPerSheet - 1) / kSectionsPerSheet);
  // Each sheet draws its own sections only: laid out side by side.
  inShares(sheets.size(), kSheetsLaidOutPerShare, [&](std::size_t from, std::size_t to) {
    for (std::size_t n = from; n < to; ++n) sheets[n] = crossSectionSheet(sections, n);
  });
  return sheets;
}
