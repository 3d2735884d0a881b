#pragma once
// The longitudinal profile: road distance across, levels up at the scale the
// sheet's relief asks for, the existing carriageway on the axis, the axis
// before the longitudinal regularization and the final grade line; under
// them a strip of the raise and the total thickness on the axis, and the
// band of figures. A long stretch goes on over as many sheets as it needs,
// each starting at the profile where the last one ended.

#include <vector>

#include "print/drawing_data.h"
#include "print/drawing_sheet.h"

// Horizontal drawing width of a sheet, mm.
inline constexpr double kProfileDrawingWidth = 340.0;
// Height of the graph of levels, mm: the relief of a sheet fills most of it.
inline constexpr double kProfileGraphHeight = 100.0;

struct LongitudinalLayout {
  int scale = 1000;          // horizontal 1:scale
  double sheetLength = 340;  // m of road a sheet holds at most
  // The points each sheet draws, [first, last]: sheet n + 1 starts at the
  // profile where sheet n ends.
  std::vector<std::pair<std::size_t, std::size_t>> sheets;
};

// The scale of the series 1:2000, 1:1000, 1:500 for the stretch (1:5000 when
// two profiles are further apart than a sheet), and its sheets.
LongitudinalLayout chooseLongitudinalLayout(const std::vector<LongitudinalPoint>& points);

// The vertical scale 1:V of a sheet whose levels run from low to high: the
// largest of the series whose level grid (a step every 10 mm) spans the
// relief within the graph's height; never smaller than the horizontal one.
int chooseVerticalScale(double low, double high, int horizontal);

// The sheets laid out, not yet numbered. No point, no sheet.
std::vector<Sheet> longitudinalSheets(const std::vector<LongitudinalPoint>& points);
