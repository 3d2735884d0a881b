#pragma once
// The cross-sections, one per profile, six to a sheet in road order: the
// existing carriageway through its levelled points, the regularized surface
// over the usable part with the thickness written at each point, the edges of
// the new carriageway, the key and the regularization area.

#include <vector>

#include "print/drawing_data.h"
#include "platform/cp850.h"
#include "print/pdf_document.h"

inline constexpr int kSectionsPerSheet = 6;

struct SectionScales {
  int horizontal = 50;  // 1:horizontal across
  int vertical = 10;    // 1:vertical for levels
};

// The largest scales of the series at which every section fits its frame.
SectionScales chooseSectionScales(const std::vector<CrossSection>& sections);

// The sheets, after what the document holds already. No section, no sheet.
void drawCrossSectionSheets(PdfDocument& pdf, const std::vector<CrossSection>& sections,
                            const Text& workingDirectory);
