#pragma once
// The fonts a PDF document is written in, each opened for that document
// alone. cairo locks a font while a document lays out or writes its glyphs,
// and documents drawn side by side on one shared font wait for each other
// at every line; with a font of their own they never meet.

#include <cairo.h>

enum class PdfFont { Monospaced, Drawing, DrawingBold };

struct PdfFonts {
  cairo_font_face_t* faces[3] = {};  // opened on first use
  PdfFonts() = default;
  PdfFonts(const PdfFonts&) = delete;
  PdfFonts& operator=(const PdfFonts&) = delete;
  ~PdfFonts();
};

// Makes font the current face of cr: the document's own copy of the file
// fontconfig finds for the family, or the family by name when that cannot be
// opened. The size and matrix are the caller's.
void setPdfFont(cairo_t* cr, PdfFonts& fonts, PdfFont font);
