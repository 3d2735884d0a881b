/*
 * Writes laid-out sheets as one DXF text in model space, side by side from left to right.
 * placeSheets gives each sheet a Placement, which turns paper millimetres into model metres for
 * the header's extents and for every entity. The tables come before the entities because these
 * refer to layers, linetypes and the text style by name. Placements point into the caller's
 * sheets, which must stay in place until the text is finished.
 */
#include "print/dxf_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

namespace {

// Room left between two sheets in model space, as a share of a sheet's width.
constexpr double kSheetGap = 0.1;

// Group code and value, one line each.
struct DxfOut {
  // The type of the value picks the form: put(10, 0.0) writes 0.0000, put(70, 0) writes 0. Keep
  // the decimal point on coordinates and leave it off flags and counts.
  std::string text;
  void put(int code, std::string_view value) {
    char head[16];
    std::snprintf(head, sizeof head, "%3d\n", code);
    text += head;
    text += value;
    text += '\n';
  }
  void put(int code, double value) {
    char number[64];
    // An infinity or NaN is written as 0.0000, since its printed form is no DXF number.
    std::snprintf(number, sizeof number, "%.4f", std::isfinite(value) ? value : 0.0);
    put(code, std::string_view(number));
  }
  void put(int code, int value) { put(code, std::string_view(std::to_string(value))); }
};

// CP850 to the ANSI_1252 code page the header declares; what it lacks is "?".
std::string ansiOf(const Text& text) {
  std::string out;
  for (unsigned char c : text) {
    // From 0xA0 to 0xFF code page 1252 matches Unicode, so the code point is the byte: Ñ, 0xA5 in
    // CP850, goes out as 0xD1. No line break can come out, which would upset the pairs of lines.
    const char32_t u = cp850::kToUnicode[c];
    if (c >= 32 && c < 127) out += static_cast<char>(c);
    else if (u >= 0xA0 && u <= 0xFF) out += static_cast<char>(u);
    else out += '?';
  }
  return out;
}

// The linetypes of a sheet carry its scale: a dash is 2 mm on paper at any scale.
std::string dashedName(Stroke stroke, double scale) {
  // The name is made from the scale alone, so tables and lineEntity arrive at the same one:
  // modelScale 1.0 gives TRAZOS_1000.
  const long denominator = std::lround(scale * 1000.0);
  return std::string(stroke == Stroke::Dashed ? "TRAZOS_" : "TRAZO_PUNTO_") + std::to_string(denominator);
}

struct Placement {
  double offsetX = 0;  // model x of the sheet's own model origin
  const Sheet* sheet = nullptr;
  double x(double px) const { return offsetX + sheet->modelX + (px - sheet->paperX) * sheet->modelScale; }
  // Paper y grows downwards and model y upwards, hence the reversed difference.
  double y(double py) const { return sheet->modelY + (sheet->paperY - py) * sheet->modelScale; }
};

std::vector<Placement> placeSheets(const std::vector<Sheet>& sheets) {
  std::vector<Placement> out;
  double cursor = 0;
  for (const Sheet& s : sheets) {
    Placement p;
    p.sheet = &s;
    // The sheet's left edge at the cursor.
    p.offsetX = cursor - (s.modelX - s.paperX * s.modelScale);
    out.push_back(p);
    cursor += kSheetWidth * s.modelScale * (1.0 + kSheetGap);
  }
  return out;
}

void header(DxfOut& out, const std::vector<Placement>& placed) {
  double minX = std::numeric_limits<double>::max(), minY = minX, maxX = -minX, maxY = -minX;
  for (const Placement& p : placed) {
    minX = std::min(minX, p.x(0));
    maxX = std::max(maxX, p.x(kSheetWidth));
    minY = std::min(minY, p.y(kSheetHeight));
    maxY = std::max(maxY, p.y(0));
  }
  // Without sheets the starting limits would be left standing and written as extents.
  if (placed.empty()) minX = minY = maxX = maxY = 0;
  out.put(0, "SECTION");
  out.put(2, "HEADER");
  out.put(9, "$ACADVER");
  out.put(1, "AC1009");
  out.put(9, "$DWGCODEPAGE");
  out.put(3, "ANSI_1252");
  out.put(9, "$INSBASE");
  out.put(10, 0.0);
  out.put(20, 0.0);
  out.put(30, 0.0);
  out.put(9, "$EXTMIN");
  out.put(10, minX);
  out.put(20, minY);
  out.put(30, 0.0);
  out.put(9, "$EXTMAX");
  out.put(10, maxX);
  out.put(20, maxY);
  out.put(30, 0.0);
  out.put(0, "ENDSEC");
}

void linetype(DxfOut& out, const std::string& name, const std::string& description, const std::vector<double>& pattern) {
  double total = 0;
  // Gaps are negative in a pattern and a dot is zero, but the total counts lengths: 3, -1, 0, -1
  // makes 5.
  for (double d : pattern) total += std::abs(d);
  out.put(0, "LTYPE");
  out.put(2, name);
  out.put(70, 0);
  out.put(3, description);
  out.put(72, 65);
  out.put(73, static_cast<int>(pattern.size()));
  out.put(40, total);
  for (double d : pattern) out.put(49, d);
}

void tables(DxfOut& out, const std::vector<Sheet>& sheets) {
  // A set, so sheets of equal scale share one pair of linetypes; two scales give 1 + 2 * 2 = 5
  // entries.
  std::set<double> scales;
  for (const Sheet& s : sheets) scales.insert(s.modelScale);
  out.put(0, "SECTION");
  out.put(2, "TABLES");
  out.put(0, "TABLE");
  out.put(2, "LTYPE");
  out.put(70, 1 + 2 * static_cast<int>(scales.size()));
  linetype(out, "CONTINUOUS", "Solid line", {});
  for (double s : scales) {
    linetype(out, dashedName(Stroke::Dashed, s), "__ __ __", {2.0 * s, -1.0 * s});
    linetype(out, dashedName(Stroke::DashDot, s), "__ . __ .", {3.0 * s, -1.0 * s, 0.0, -1.0 * s});
  }
  out.put(0, "ENDTAB");
  // Colours of the AutoCAD index: what a CAD office tells apart at a glance.
  const int colours[kSheetLayers] = {8, 5, 3, 1, 6, 7, 7, 2};
  out.put(0, "TABLE");
  out.put(2, "LAYER");
  out.put(70, kSheetLayers);
  for (int l = 0; l < kSheetLayers; ++l) {
    out.put(0, "LAYER");
    out.put(2, layerName(static_cast<SheetLayer>(l)));
    out.put(70, 0);
    out.put(62, colours[l]);
    out.put(6, "CONTINUOUS");
  }
  out.put(0, "ENDTAB");
  // The texts in STANDARD on txt, the font every CAD has.
  out.put(0, "TABLE");
  out.put(2, "STYLE");
  out.put(70, 1);
  out.put(0, "STYLE");
  out.put(2, "STANDARD");
  out.put(70, 0);
  // Height 0 leaves the style without a fixed height, so each TEXT brings its own.
  out.put(40, 0.0);
  out.put(41, 1.0);
  out.put(50, 0.0);
  out.put(71, 0);
  out.put(42, 2.5);
  out.put(3, "txt");
  out.put(4, "");
  out.put(0, "ENDTAB");
  out.put(0, "ENDSEC");
}

void lineEntity(DxfOut& out, const Placement& p, const SheetLine& l, SheetPoint a, SheetPoint b) {
  out.put(0, "LINE");
  out.put(8, layerName(l.layer));
  if (l.stroke != Stroke::Solid) out.put(6, dashedName(l.stroke, p.sheet->modelScale));
  // Overrides the layer's colour for grey lines only: 0.5 gives 8, 0.8 gives 9, and up to 0.3 the
  // layer decides.
  if (l.grey > 0.3) out.put(62, l.grey > 0.7 ? 9 : 8);
  out.put(10, p.x(a.x));
  out.put(20, p.y(a.y));
  out.put(30, 0.0);
  out.put(11, p.x(b.x));
  out.put(21, p.y(b.y));
  out.put(31, 0.0);
}

void areaEntity(DxfOut& out, const Placement& p, const SheetArea& a) {
  out.put(0, "POLYLINE");
  out.put(8, layerName(a.layer));
  out.put(66, 1);
  out.put(10, 0.0);
  out.put(20, 0.0);
  out.put(30, 0.0);
  // The flag draws the last side, so the outline need not repeat its first point. An area goes out
  // as this outline, without its grey.
  out.put(70, 1);  // closed
  for (const SheetPoint& v : a.outline) {
    out.put(0, "VERTEX");
    out.put(8, layerName(a.layer));
    out.put(10, p.x(v.x));
    out.put(20, p.y(v.y));
    out.put(30, 0.0);
  }
  // Ends the run of vertices announced by group 66; a reader would otherwise go on looking for
  // more.
  out.put(0, "SEQEND");
  out.put(8, layerName(a.layer));
}

void textEntity(DxfOut& out, const Placement& p, const SheetText& t) {
  // On paper an upright text's letters stand centred on x; in CAD its
  // baseline is what is placed, half the capitals to the right.
  const double capitals = t.style.size * kCapHeight;
  const double px = t.style.vertical ? t.at.x + capitals / 2.0 : t.at.x;
  out.put(0, "TEXT");
  out.put(8, layerName(SheetLayer::Text));
  out.put(10, p.x(px));
  out.put(20, p.y(t.at.y));
  out.put(30, 0.0);
  // The height is that of the capitals, not the em: size 2.5 gives 1.825 mm, which is 1.825 m at
  // 1:1000.
  out.put(40, capitals * p.sheet->modelScale);
  out.put(1, ansiOf(t.text));
  if (t.style.vertical) out.put(50, 90.0);
  out.put(7, "STANDARD");
  // A centred or end-anchored text is placed by this second point, and the CAD works out the start
  // from the width in its own font, which need not match the measured one.
  if (t.style.anchor != Anchor::Start) {
    out.put(72, t.style.anchor == Anchor::Centre ? 1 : 2);
    out.put(11, p.x(px));
    out.put(21, p.y(t.at.y));
    out.put(31, 0.0);
  }
}

}  // namespace

std::string dxfOfSheets(const std::vector<Sheet>& sheets) {
  const std::vector<Placement> placed = placeSheets(sheets);
  DxfOut out;
  header(out, placed);
  tables(out, sheets);
  out.put(0, "SECTION");
  out.put(2, "ENTITIES");
  for (const Placement& p : placed) {
    // Areas come first, then lines and texts, so that later entities lie over earlier ones. A
    // polyline becomes one LINE for each pair of neighbouring points, four for a rectangle, and
    // none when it has fewer than two points.
    for (const SheetArea& a : p.sheet->areas) areaEntity(out, p, a);
    for (const SheetLine& l : p.sheet->lines)
      for (std::size_t i = 1; i < l.points.size(); ++i) lineEntity(out, p, l, l.points[i - 1], l.points[i]);
    for (const SheetText& t : p.sheet->texts) textEntity(out, p, t);
  }
  out.put(0, "ENDSEC");
  out.put(0, "EOF");
  return out.text;
}
