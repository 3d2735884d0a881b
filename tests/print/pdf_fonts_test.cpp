// Each PDF document writes in the families its pages name, and holds a
// printer's font no document drawn beside it shares.
#include "print/pdf_fonts.h"

#include <cairo-ft.h>
#include <gtest/gtest.h>

#include <string>

#include "print/pdf_document.h"
#include "support/pdf_tools.h"
#include "support/temp_dir.h"

namespace {

// The family and style of the face cr draws with, as FreeType names them.
std::string faceName(cairo_t* cr) {
  cairo_scaled_font_t* scaled = cairo_get_scaled_font(cr);
  FT_Face face = cairo_ft_scaled_font_lock_face(scaled);
  if (!face) return "";
  const std::string name = std::string(face->family_name) + " " + face->style_name;
  cairo_ft_scaled_font_unlock_face(scaled);
  return name;
}

TEST(PdfFonts, EachFontIsItsFamilyAndTheDocumentWritesItIn) {
  const struct {
    PdfFont font;
    const char* face;      // as FreeType names it
    const char* embedded;  // as pdffonts lists it, after the subset's tag
  } cases[] = {
      {PdfFont::Monospaced, "DejaVu Sans Mono Book", "+DejaVuSansMono "},
      {PdfFont::Drawing, "DejaVu Sans Book", "+DejaVuSans "},
      {PdfFont::DrawingBold, "DejaVu Sans Bold", "+DejaVuSans-Bold "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.face);
    PdfDocument pdf;
    cairo_t* cr = beginPdfPage(pdf, kA4Width, kA4Height);
    setPdfFont(cr, pdf.fonts, c.font);
    cairo_set_font_size(cr, 5.0);
    EXPECT_EQ(faceName(cr), c.face);
    cairo_move_to(cr, 20, 20);
    cairo_show_text(cr, "Hoja 1");
    endPdfPage(pdf);
    const std::optional<std::string> bytes = finishPdf(pdf);
    ASSERT_TRUE(bytes.has_value());
    TempDir dir;
    dir.write("font.pdf", *bytes);
    const std::string fonts = pdfFonts(dir.path + "/font.pdf");
    EXPECT_NE(fonts.find(c.embedded), std::string::npos) << fonts;
    EXPECT_NE(pdfText(dir.path + "/font.pdf", "").find("Hoja 1"), std::string::npos);
  }
}

// Two documents in one font hold two faces, so that drawing one never waits
// for the other; a document asks for its face once.
TEST(PdfFonts, DocumentsDoNotShareAFace) {
  PdfDocument first, second;
  cairo_t* a = beginPdfPage(first, kA4Width, kA4Height);
  cairo_t* b = beginPdfPage(second, kA4Width, kA4Height);
  setPdfFont(a, first.fonts, PdfFont::Monospaced);
  setPdfFont(b, second.fonts, PdfFont::Monospaced);
  EXPECT_NE(cairo_get_font_face(a), cairo_get_font_face(b));
  cairo_font_face_t* once = cairo_get_font_face(a);
  setPdfFont(a, first.fonts, PdfFont::Monospaced);
  EXPECT_EQ(cairo_get_font_face(a), once);
  endPdfPage(first);
  endPdfPage(second);
}

// A document done with its printer's font leaves it to the next one: a run
// of reports opens as many faces as it draws documents at once, not one a
// document.
TEST(PdfFonts, ADocumentDoneLeavesItsFaceToTheNext) {
  cairo_font_face_t* first = nullptr;
  {
    PdfDocument pdf;
    cairo_t* cr = beginPdfPage(pdf, kA4Width, kA4Height);
    setPdfFont(cr, pdf.fonts, PdfFont::Monospaced);
    first = cairo_get_font_face(cr);
    endPdfPage(pdf);
  }
  PdfDocument next;
  cairo_t* cr = beginPdfPage(next, kA4Width, kA4Height);
  setPdfFont(cr, next.fonts, PdfFont::Monospaced);
  EXPECT_EQ(cairo_get_font_face(cr), first);
  endPdfPage(next);
}

}  // namespace
