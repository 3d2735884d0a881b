#pragma once
// The longitudinal profile: road distance across, levels up at ten times the
// horizontal scale, the existing carriageway on the axis, the axis before the
// longitudinal regularization and the final grade line, and under them the
// band of figures, one column per profile. A long stretch goes on over as many
// sheets as it needs, each starting where the last one ended.

#include <vector>

#include "print/drawing_data.h"
#include "platform/cp850.h"
#include "print/pdf_document.h"

struct LongitudinalLayout {
  int scale = 1000;          // horizontal 1:scale; vertical 1:scale/10
  double sheetLength = 340;  // m of road on one sheet
  int sheets = 1;
};

// Horizontal drawing width of a sheet, mm.
inline constexpr double kProfileDrawingWidth = 340.0;

// The scale of the series 1:2000, 1:1000, 1:500 for the stretch, and its sheets.
LongitudinalLayout chooseLongitudinalLayout(const std::vector<LongitudinalPoint>& points);

// The sheets, after what the document holds already. No point, no sheet.
void drawLongitudinalSheets(PdfDocument& pdf, const std::vector<LongitudinalPoint>& points,
                            const Text& workingDirectory);
