#pragma once
// The cross-sections, one per profile, six to a sheet in road order: the
// existing carriageway through its levelled points, the regularized surface
// over the usable part, the overlay layers over it up to the final surface,
// the new cross slopes, the axis and the edges of the new carriageway, and
// under each section a band of its offsets, the existing and final levels
// at the axis and the usable ends, and the regularization thicknesses.

#include <vector>

#include "print/drawing_data.h"
#include "print/drawing_sheet.h"

inline constexpr int kSectionsPerSheet = 6;

struct SectionScales {
  int horizontal = 50;  // 1:horizontal across
  int vertical = 10;    // 1:vertical for levels
};

// The largest scales of the series at which every section given fits its frame.
SectionScales chooseSectionScales(const std::vector<CrossSection>& sections);

// The sheets laid out, not yet numbered, each at the scales its own sections
// fit. No section, no sheet.
std::vector<Sheet> crossSectionSheets(const std::vector<CrossSection>& sections);
