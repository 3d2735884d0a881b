#include "print/pdf_document.h"

#include <cairo-pdf.h>

namespace {

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

PdfDocument::PdfDocument() {
  surface = cairo_pdf_surface_create_for_stream(appendBytes, &bytes, kA4Width * kPointsPerMm, kA4Height * kPointsPerMm);
  cairo_pdf_surface_set_metadata(surface, CAIRO_PDF_METADATA_CREATOR, "CAPAVIAL");
}

PdfDocument::~PdfDocument() {
  if (cr) cairo_destroy(cr);
  if (surface) cairo_surface_destroy(surface);
}

cairo_t* beginPdfPage(PdfDocument& pdf, double widthMm, double heightMm) {
  cairo_pdf_surface_set_size(pdf.surface, widthMm * kPointsPerMm, heightMm * kPointsPerMm);
  pdf.cr = cairo_create(pdf.surface);
  cairo_scale(pdf.cr, kPointsPerMm, kPointsPerMm);
  return pdf.cr;
}

void endPdfPage(PdfDocument& pdf) {
  cairo_show_page(pdf.cr);
  cairo_destroy(pdf.cr);
  pdf.cr = nullptr;
}

std::optional<std::string> finishPdf(PdfDocument& pdf) {
  cairo_surface_finish(pdf.surface);
  if (cairo_surface_status(pdf.surface) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  return std::move(pdf.bytes);
}
