#pragma once
// A drawing sheet laid out once, as lines, areas and texts with their
// extents, in mm from the top left corner of an A3 landscape sheet; the PDF
// and the DXF back ends both draw this, so the two never differ. Each sheet
// also says how its paper maps to model space at real size (m), for CAD.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/cp850.h"
#include "store/profile_key.h"

// What a line or a text is, which is its layer in CAD.
enum class SheetLayer { Existing, Before, Regularized, Final, Layers, Band, Frame, Text };
inline constexpr int kSheetLayers = 8;
// The layer's name in a DXF: a CAD office's Spanish names, no blanks.
const char* layerName(SheetLayer layer);

enum class Stroke { Solid, Dashed, DashDot };

struct SheetPoint {
  double x = 0, y = 0;
};

struct SheetLine {
  SheetLayer layer = SheetLayer::Band;
  std::vector<SheetPoint> points;  // a polyline
  double width = 0.25;             // mm on paper
  Stroke stroke = Stroke::Solid;
  double grey = 0;  // 0 black .. 1 white
};

struct SheetArea {
  SheetLayer layer = SheetLayer::Regularized;
  std::vector<SheetPoint> outline;  // closed
  double grey = 0.8;
};

// The ink of a text on the sheet.
struct TextBox {
  double left = 0, top = 0, right = 0, bottom = 0;
};
bool overlaps(const TextBox& a, const TextBox& b);
// Whether the segment from p to q passes through the inside of the box.
bool crosses(const TextBox& box, SheetPoint p, SheetPoint q);

enum class Anchor { Start, Centre, End };
struct TextStyle {
  double size = 2.5;  // mm to the em
  Anchor anchor = Anchor::Start;
  bool vertical = false;  // reads from the bottom up, its letters centred on x
  bool bold = false;
};

struct SheetText {
  SheetPoint at;  // across: the baseline at the anchor; upright: x the middle of the capitals
  Text text;      // CP850
  TextStyle style;
  TextBox box;
  double advance = 0;  // length along its line, mm
};

// The text with its extent measured in the drawings' font.
SheetText measuredText(double x, double y, const Text& text, const TextStyle& style);
// The length of the text along its line, in mm.
double textLength(const Text& text, const TextStyle& style);

// Inside the frame and above the title block: where a sheet's drawing goes.
inline constexpr double kSheetWidth = 420.0, kSheetHeight = 297.0;
inline constexpr double kSheetLeft = 10.0, kSheetRight = 410.0, kSheetTop = 10.0, kSheetFoot = 287.0;
inline constexpr double kTitleBlockHeight = 24.0;
inline constexpr double kSheetBottom = kSheetFoot - kTitleBlockHeight;

// What the title block says of the work: from the folder's project file or
// the tool's options.
struct ProjectTitle {
  Text work;       // OBRA
  Text road;       // CARRETERA
  Text date;       // FECHA
  Text drawnBy;    // DIBUJADO
  Text directory;  // the working directory as the user knows it
};

struct Sheet {
  std::vector<SheetArea> areas;
  std::vector<SheetLine> lines;
  std::vector<SheetText> texts;
  // For the title block.
  Text drawing;  // "PERFIL LONGITUDINAL"
  ProfileKey first, last;  // the first and the last profile drawn
  Text horizontalScale, verticalScale;  // "1:1000", "1:50"
  double exaggeration = 1;  // vertical scale over horizontal
  double graphLow = 0, graphHigh = 0;  // m: the level grid of a longitudinal sheet
  // Model space: paper point (paperX, paperY) is at (modelX, modelY) m, and
  // one mm of paper is modelScale m across and up (the horizontal scale).
  double modelScale = 1.0;
  double paperX = 0, paperY = kSheetHeight, modelX = 0, modelY = 0;

  void line(SheetLayer layer, std::vector<SheetPoint> points, double width, Stroke stroke = Stroke::Solid,
            double grey = 0);
  void line(SheetLayer layer, double x1, double y1, double x2, double y2, double width) {
    line(layer, {{x1, y1}, {x2, y2}}, width);
  }
  void rectangle(SheetLayer layer, double x, double y, double w, double h, double width);
  SheetText& text(double x, double y, const Text& text, const TextStyle& style);
};

// A sheet of a drawing covering first to last at 1:horizontal across and
// 1:vertical up; model space at real size across (modelScale).
Sheet startSheet(const Text& drawing, const ProfileKey& first, const ProfileKey& last, int horizontal, int vertical);

// Numbers the sheets n, n + 1, ... of a file of `total` pages and puts
// the title block on each.
void addTitleBlocks(std::vector<Sheet>& sheets, const ProjectTitle& project, int firstNumber, int total);

// The level of the line at the foot of a graph: a whole number of steps at
// or under the lowest level.
double levelBelow(double low, double step);

// "x50": how many times the levels are drawn larger than the distances.
Text exaggerationText(double exaggeration);
// Scale texts: "1:1000".
Text scaleText(int denominator);
// A key as drawings show it: " 12+ 980.00" without its leading blanks.
Text keyLabel(const ProfileKey& key);
// formatPicture without the blanks that align it in a report column.
Text figure(double value, std::string_view picture);

// Share of the em the capitals of DejaVu Sans stand above the baseline.
inline constexpr double kCapHeight = 0.73;

// Sheets are laid out side by side in shares of at least this many.
inline constexpr std::size_t kSheetsLaidOutPerShare = 8;

// Positions for figures along a row, left to right: each is moved on just
// enough not to touch the one before (room: the width of one, and the gap).
std::vector<double> spreadOut(std::vector<double> at, double room);

// Upright figures along a band row, centred on its middle line.
// The rule that keeps them apart: a figure that must stay (a profile's) is
// moved on just enough to clear the one before; one that may go (an axis
// point's) is written only where it clears every figure that stays and the
// ones written before it, and is left out otherwise.
struct RowFigure {
  double x = 0;
  Text text;
  bool stays = true;
  double size = 2.3;
};
void uprightRow(Sheet& sheet, double middle, const std::vector<RowFigure>& figures);
