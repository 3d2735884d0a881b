/*
 * Cairo streams each PDF through appendBytes into the document's own string, page by page, until
 * finishPdf takes the string. paintedPdf gives each painter such a document, on a thread of its
 * own when there are several, and joins the results in painter order.
 */
#include "print/pdf_document.h"

#include <cairo-pdf.h>

#include <exception>
#include <string>
#include <thread>

#include "print/pdf_join.h"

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

// Destroying an unfinished surface makes cairo write its remaining output, and bytes can still
// take it because members outlive the destructor's body.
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
  // Finishing writes the file's tail, so it comes before the status check and before the bytes are
  // moved out.
  cairo_surface_finish(pdf.surface);
  if (cairo_surface_status(pdf.surface) != CAIRO_STATUS_SUCCESS) return std::nullopt;
  return std::move(pdf.bytes);
}

std::optional<std::string> paintedPdf(const std::vector<PagePainter>& painters) {
  std::vector<std::optional<std::string>> parts(painters.size());
  auto paint = [&](std::size_t i) {
    // An exception leaving a thread's function would end the program, so it becomes an empty part
    // here.
    try {
      PdfDocument pdf;
      painters[i](pdf);
      parts[i] = finishPdf(pdf);
    } catch (const std::exception&) {
      parts[i].reset();  // out of memory: no document
    }
  };
  if (painters.size() == 1) {
    paint(0);
  } else {
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < painters.size(); ++i) threads.emplace_back(paint, i);
    for (std::thread& t : threads) t.join();
  }
  std::vector<std::string> documents;
  for (std::optional<std::string>& part : parts) {
    if (!part) return std::nullopt;
    documents.push_back(std::move(*part));
  }
  return joinCairoPdfs(documents);
}
