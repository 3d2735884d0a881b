#pragma once
// A PDF made in memory with cairo: pages of any size, drawn in millimetres
// from the top left corner, and the file's bytes at the end.

#include <cairo.h>

#include <functional>
#include <optional>
#include <string>
#include <span>
#include <string_view>
#include <type_traits>
#include <vector>

#include "print/pdf_fonts.h"
#include "print/side_by_side.h"

struct PdfDocument {
  std::string bytes;  // what cairo has written so far
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;  // the page being drawn, in mm
  PdfFonts fonts;
  PdfDocument();
  ~PdfDocument();
  PdfDocument(const PdfDocument&) = delete;
  PdfDocument& operator=(const PdfDocument&) = delete;
};

inline constexpr double kPointsPerMm = 72.0 / 25.4;

// A4 portrait and A3 landscape, in mm.
inline constexpr double kA4Width = 210.0, kA4Height = 297.0;
inline constexpr double kA3Width = 420.0, kA3Height = 297.0;

// Starts a page; cr draws on it in mm until endPdfPage.
cairo_t* beginPdfPage(PdfDocument& pdf, double widthMm, double heightMm);
void endPdfPage(PdfDocument& pdf);
// The finished file, or nothing when cairo could not make it (out of memory).
std::optional<std::string> finishPdf(PdfDocument& pdf);

// Draws its share of a document's pages.
using PagePainter = std::function<void(PdfDocument&)>;
// The document whose pages the painters draw, in their order. Each painter
// draws into a document of its own, side by side with the others, and the
// documents are joined; nothing when cairo could not make one.
std::optional<std::string> paintedPdf(const std::vector<PagePainter>& painters);

// Painters for items in shares of at least minimum each, as many as the
// machine draws side by side, in order. A painter of items it may change
// lets go of them once drawn, so that they are freed side by side too.
template <class Item, class Draw>
void addShares(std::vector<PagePainter>& painters, std::span<Item> items, std::size_t minimum, Draw draw) {
  if (items.empty()) return;
  const std::size_t shares = shareCount(items.size(), minimum);
  for (std::size_t k = 0; k < shares; ++k) {
    const std::size_t from = items.size() * k / shares, to = items.size() * (k + 1) / shares;
    painters.push_back([items, from, to, draw](PdfDocument& pdf) {
      const std::span<Item> share = items.subspan(from, to - from);
      draw(pdf, share);
      if constexpr (!std::is_const_v<Item>)
        for (Item& item : share) item = Item{};
    });
  }
}

// The fonts of the distribution every page is written in: DejaVu Sans Mono
// has every character of CP850, frames included.
inline constexpr const char* kMonospacedFont = "DejaVu Sans Mono";
inline constexpr const char* kDrawingFont = "DejaVu Sans";
