#pragma once
// The PDF back end of the drawing sheets: each sheet an A3 landscape page.

#include <span>

#include "print/drawing_sheet.h"
#include "print/pdf_document.h"

// The sheets as pages, after what the document holds already.
void drawSheetsToPdf(PdfDocument& pdf, std::span<const Sheet> sheets);
