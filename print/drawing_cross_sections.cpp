#include "print/drawing_cross_sections.h"

#include <algorithm>
#include <cmath>

#include "print/drawing_sheet.h"

namespace {

constexpr int kHorizontalScales[] = {50, 100, 200};
constexpr int kVerticalScales[] = {10, 20, 50, 100};
constexpr int kColumns = 2;
constexpr int kRows = kSectionsPerSheet / kColumns;
constexpr double kCellWidth = (kSheetRight - kSheetLeft) / kColumns;
constexpr double kCellHeight = (kSheetBottom - kSheetTop) / kRows;
// Within a cell: the heading, room for the edge marks and the thicknesses,
// the section down to its datum line, the offsets under it.
constexpr double kHeadingBaseline = 6.0;
constexpr double kEdgeMarkTop = 10.0;
constexpr double kSectionTop = 22.0;
constexpr double kDatumDown = 66.0;
constexpr double kSectionWidth = kCellWidth - 16.0;
// Figures standing upright need this much room across.
constexpr double kFigureRoom = 2.8;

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
  double z = s.existing.empty() ? 0.0 : s.existing.front().level;
  for (const SectionPoint& p : s.existing) z = std::min(z, p.level);
  return z;
}
double highestLevel(const CrossSection& s) {
  double z = lowestLevel(s);
  for (const auto* points : {&s.existing, &s.regularized})
    for (const SectionPoint& p : *points) z = std::max(z, p.level);
  return z;
}

// One section in its cell: the axis at the cell's middle, the datum a whole
// step under its lowest point.
struct Frame {
  double left = 0, top = 0;
  SectionScales scales;
  double datum = 0;
  double x(double offset) const { return left + kCellWidth / 2.0 + offset * 1000.0 / scales.horizontal; }
  double y(double level) const { return top + kDatumDown - (level - datum) * 1000.0 / scales.vertical; }
};

Frame frameOf(const CrossSection& s, int slot, const SectionScales& scales) {
  Frame f;
  f.left = kSheetLeft + (slot % kColumns) * kCellWidth;
  f.top = kSheetTop + (slot / kColumns) * kCellHeight;
  f.scales = scales;
  f.datum = datumLevel(lowestLevel(s), highestLevel(s), scales.vertical / 100.0,  // a step every 10 mm
                       (kDatumDown - kSectionTop) * scales.vertical / 1000.0);
  return f;
}

bool fits(const CrossSection& s, const SectionScales& scales) {
  const double half = std::max(-leftmost(s), rightmost(s)) * 1000.0 / scales.horizontal;
  const Frame f = frameOf(s, 0, scales);
  return half <= kSectionWidth / 2.0 && f.y(highestLevel(s)) >= f.top + kSectionTop;
}

// Positions for upright figures, left to right, pushed apart where they would touch.
std::vector<double> spreadOut(std::vector<double> xs) {
  for (std::size_t i = 1; i < xs.size(); ++i) xs[i] = std::max(xs[i], xs[i - 1] + kFigureRoom);
  return xs;
}

void strokePolyline(cairo_t* cr, const Frame& f, const std::vector<SectionPoint>& points, double width) {
  if (points.empty()) return;
  cairo_set_line_width(cr, width);
  cairo_new_path(cr);
  cairo_move_to(cr, f.x(points.front().offset), f.y(points.front().level));
  for (const SectionPoint& p : points) cairo_line_to(cr, f.x(p.offset), f.y(p.level));
  cairo_stroke(cr);
}

// The regularization: between the regularized surface and the usable part under it.
void fillRegularization(cairo_t* cr, const Frame& f, const CrossSection& s) {
  if (s.regularized.empty()) return;
  cairo_new_path(cr);
  for (const SectionPoint& p : s.regularized) cairo_line_to(cr, f.x(p.offset), f.y(p.level));
  for (auto p = s.usable.rbegin(); p != s.usable.rend(); ++p) cairo_line_to(cr, f.x(p->offset), f.y(p->level));
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 0.82, 0.82, 0.82);
  cairo_fill(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
}

void drawAxisAndEdges(cairo_t* cr, const Frame& f, const CrossSection& s) {
  const double top = f.top + kEdgeMarkTop, datumY = f.y(f.datum);
  const double dashDot[] = {3.0, 1.0, 0.5, 1.0};
  cairo_set_dash(cr, dashDot, 4, 0);
  strokeLine(cr, f.x(0), top + 2.0, f.x(0), datumY, 0.2);
  cairo_set_dash(cr, nullptr, 0, 0);
  drawText(cr, f.x(0), top + 0.5, Text("EJE"_cp), {2.2, Anchor::Centre});
  for (const std::optional<double>& edge : {s.newLeftEdge, s.newRightEdge}) {
    if (!edge) continue;
    const double x = f.x(*edge);
    // A mark pointing down at the edge of the new carriageway, its name over it.
    cairo_move_to(cr, x - 1.2, top + 1.0);
    cairo_line_to(cr, x + 1.2, top + 1.0);
    cairo_line_to(cr, x, top + 3.0);
    cairo_close_path(cr);
    cairo_fill(cr);
    const double dash[] = {1.0, 1.0};
    cairo_set_dash(cr, dash, 2, 0);
    strokeLine(cr, x, top + 3.0, x, datumY, 0.15);
    cairo_set_dash(cr, nullptr, 0, 0);
    drawText(cr, x, top - 0.5, Text("BORDE"_cp), {2.0, Anchor::Centre});
  }
}

void drawSection(cairo_t* cr, const CrossSection& s, int slot, const SectionScales& scales) {
  const Frame f = frameOf(s, slot, scales);
  strokeRectangle(cr, f.left, f.top, kCellWidth, kCellHeight, 0.25);
  drawText(cr, f.left + 3.0, f.top + kHeadingBaseline, Text("PERFIL "_cp) + keyLabel(s.key),
           {3.0, Anchor::Start, false, true});
  drawText(cr, f.left + kCellWidth - 3.0, f.top + kHeadingBaseline,
           Text("SUPERFICIE DE REGULARIZACION "_cp) + figure(s.area, "###.###") + Text(" m²"_cp), {2.6, Anchor::End});
  if (s.existing.empty()) {
    drawText(cr, f.left + kCellWidth / 2.0, f.top + kCellHeight / 2.0, Text("SIN NIVELACION"_cp), {3.0, Anchor::Centre});
    return;
  }
  const double datumY = f.y(f.datum);
  // A section too wide or too tall for the largest scales stays inside its cell.
  cairo_save(cr);
  cairo_rectangle(cr, f.left, f.top, kCellWidth, kCellHeight);
  cairo_clip(cr);
  fillRegularization(cr, f, s);
  drawAxisAndEdges(cr, f, s);

  // The datum line under the section and its level, the offsets under it.
  const double x0 = f.x(std::min(leftmost(s), 0.0)) - 4.0, x1 = f.x(std::max(rightmost(s), 0.0)) + 4.0;
  strokeLine(cr, x0, datumY, x1, datumY, 0.25);
  std::vector<double> offsets;
  for (const auto* points : {&s.existing, &s.usable})
    for (const SectionPoint& p : *points)
      if (std::find(offsets.begin(), offsets.end(), p.offset) == offsets.end()) offsets.push_back(p.offset);
  std::sort(offsets.begin(), offsets.end());
  std::vector<double> xs;
  for (double o : offsets) xs.push_back(f.x(o));
  const std::vector<double> placed = spreadOut(xs);
  cairo_set_source_rgb(cr, 0.55, 0.55, 0.55);
  for (const SectionPoint& p : s.existing) strokeLine(cr, f.x(p.offset), datumY, f.x(p.offset), f.y(p.level), 0.1);
  cairo_set_source_rgb(cr, 0, 0, 0);
  for (std::size_t i = 0; i < offsets.size(); ++i)
    drawText(cr, placed[i], datumY + 1.2, figure(offsets[i], "+##.##"), {2.2, Anchor::End, true});

  strokePolyline(cr, f, s.existing, 0.3);
  strokePolyline(cr, f, s.regularized, 0.6);

  // The thickness over each point of the regularized surface.
  xs.clear();
  for (const SectionPoint& p : s.regularized) xs.push_back(f.x(p.offset));
  const std::vector<double> over = spreadOut(xs);
  for (std::size_t i = 0; i < s.regularized.size(); ++i)
    drawText(cr, over[i], f.y(s.regularized[i].level) - 1.2, figure(s.thickness[i], "####"),
             {2.2, Anchor::Start, true, false, true});
  drawText(cr, f.left + 2.0, datumY - 1.0, Text("P.C. "_cp) + figure(f.datum, "####.##"), {2.2, Anchor::Start, false, false, true});
  cairo_restore(cr);
}

}  // namespace

SectionScales chooseSectionScales(const std::vector<CrossSection>& sections) {
  SectionScales chosen{kHorizontalScales[std::size(kHorizontalScales) - 1],
                       kVerticalScales[std::size(kVerticalScales) - 1]};
  for (int h : kHorizontalScales) {
    if (std::all_of(sections.begin(), sections.end(), [&](const auto& s) { return fits(s, {h, chosen.vertical}); })) {
      chosen.horizontal = h;
      break;
    }
  }
  for (int v : kVerticalScales) {
    if (std::all_of(sections.begin(), sections.end(), [&](const auto& s) { return fits(s, {chosen.horizontal, v}); })) {
      chosen.vertical = v;
      break;
    }
  }
  return chosen;
}

void drawCrossSectionSheets(PdfDocument& pdf, const std::vector<CrossSection>& sections,
                            const Text& workingDirectory) {
  if (sections.empty()) return;
  const SectionScales scales = chooseSectionScales(sections);
  const int sheets = static_cast<int>((sections.size() + kSectionsPerSheet - 1) / kSectionsPerSheet);
  for (int n = 0; n < sheets; ++n) {
    const std::size_t first = static_cast<std::size_t>(n) * kSectionsPerSheet;
    const std::size_t last = std::min(sections.size(), first + kSectionsPerSheet) - 1;
    SheetTitle title{Text("PERFILES TRANSVERSALES"_cp), workingDirectory, n + 1, sheets, sections[first].key,
                     sections[last].key,
                     Text("H "_cp) + scaleText(scales.horizontal) + Text("   V "_cp) + scaleText(scales.vertical)};
    cairo_t* cr = beginDrawingSheet(pdf, title);
    for (std::size_t i = first; i <= last; ++i) drawSection(cr, sections[i], static_cast<int>(i - first), scales);
    endPdfPage(pdf);
  }
}
