#pragma once
// The virtual printer's paper: what an ESC/P printer in condensed print would
// put on each sheet for a byte stream, as lines of CP850 text on a grid of
// 136 columns. Only the codes the reports send act: ESC @ and CAN drop the
// line not yet printed, SI and DC2 switch condensed print (one grid for both
// here), CR goes back to the line's start, LF moves down a line, FF ejects
// the sheet.

#include <string_view>
#include <vector>

#include "platform/cp850.h"

inline constexpr int kPrinterColumns = 136;
// Lines at 6 to the inch on A4 between the margins; a longer sheet goes on
// over the next one, as the printer's own page end would.
inline constexpr int kPrinterLinesPerPage = 65;

struct PrintedPage {
  std::vector<Text> lines;  // line n of the sheet, trailing blanks dropped
};

// One page per form feed; text after the last one makes one more page, and a
// stream that ends with a form feed has no empty page after it.
std::vector<PrintedPage> layOutPrinterStream(std::string_view stream);
