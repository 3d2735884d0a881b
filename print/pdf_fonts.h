#pragma once
// The fonts a PDF document is written in. The printer's font is held by the
// document alone while it lives: cairo locks a font while a document lays
// out or writes its glyphs, and reports drawn side by side on one shared
// font waited for each other at every line. A document done with it leaves
// it to the next one. The drawings' fonts are cairo's own, shared: a sheet
// uses dozens of sizes of them, and copies for every document would overfill
// the one cache of glyphs cairo 1.16 keeps for all fonts, which then lets
// one thread's glyphs go while another draws with them.

#include <cairo.h>

enum class PdfFont { Monospaced, Drawing, DrawingBold };

struct PdfFonts {
  cairo_font_face_t* faces[3] = {};  // taken on first use
  PdfFonts() = default;
  PdfFonts(const PdfFonts&) = delete;
  PdfFonts& operator=(const PdfFonts&) = delete;
  ~PdfFonts();
};

// Makes font the current face of cr: for the printer's font the document's
// own copy of the file fontconfig finds for the family, else (or when that
// cannot be opened) the family by name. The size and matrix are the caller's.
void setPdfFont(cairo_t* cr, PdfFonts& fonts, PdfFont font);
