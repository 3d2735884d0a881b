#pragma once
// The sheet every drawing is made on: A3 landscape, its frame, and the title
// block across its foot (the program, the drawing, the working directory, the
// profiles the sheet covers, its scales, sheet n of N). Lengths in mm, from
// the sheet's top left corner.

#include <cairo.h>

#include "platform/cp850.h"
#include "print/pdf_document.h"
#include "store/profile_key.h"

struct SheetTitle {
  Text drawing;           // "PERFIL LONGITUDINAL"
  Text workingDirectory;  // as the user knows it
  int sheet = 1, sheets = 1;
  ProfileKey first, last;  // the profiles the sheet covers
  Text scales;             // "H 1:1000   V 1:100"
};

// Inside the frame and above the title block: where a sheet's drawing goes.
inline constexpr double kSheetLeft = 10.0, kSheetRight = 410.0, kSheetTop = 10.0;
inline constexpr double kTitleBlockHeight = 24.0;
inline constexpr double kSheetBottom = 287.0 - kTitleBlockHeight;

// Starts the sheet: frame and title block drawn; returns the page to draw on.
cairo_t* beginDrawingSheet(PdfDocument& pdf, const SheetTitle& title);

// A text (CP850) drawn at (x, y). Across the sheet y is its baseline; a
// vertical text reads from the bottom up and its letters stand centred on x.
enum class Anchor { Start, Centre, End };
struct TextStyle {
  double size = 2.5;  // mm to the em
  Anchor anchor = Anchor::Start;
  bool vertical = false;
  bool bold = false;
  bool halo = false;  // on white, over any line behind it
};
void drawText(cairo_t* cr, double x, double y, const Text& text, const TextStyle& style);
// The length of the text along its line, in mm.
double textLength(cairo_t* cr, const Text& text, const TextStyle& style);

void strokeLine(cairo_t* cr, double x1, double y1, double x2, double y2, double width);
void strokeRectangle(cairo_t* cr, double x, double y, double w, double h, double width);

// The level of a datum line: a whole number of steps under the lowest
// level, low enough to put the middle of [low, high] in the middle of a
// height of room (all in m on the drawing's vertical scale).
double datumLevel(double low, double high, double step, double room);

// Scale texts: "1:1000".
Text scaleText(int denominator);
// A key as drawings show it: " 12+ 980.00" without its leading blanks.
Text keyLabel(const ProfileKey& key);
// formatPicture without the blanks that align it in a report column.
Text figure(double value, std::string_view picture);
