#include "print/printer_pages.h"

namespace {

constexpr char kEsc = 0x1b, kCan = 0x18, kCr = 0x0d, kLf = 0x0a, kFf = 0x0c, kDel = 0x7f;

struct Paper {
  std::vector<PrintedPage> pages;
  PrintedPage page;                         // nothing printed on it while it has no line
  int row = 0;                              // line of the sheet the head is on
  Text buffer = Text(kPrinterColumns, ' ');  // the line not yet printed
  int column = 0;

  // The buffer emptied and the head back at the line's start.
  void dropBuffer() {
    buffer.assign(kPrinterColumns, ' ');
    column = 0;
  }
  // The buffer goes onto the sheet, then is dropped; text already on that
  // line stays where the new text leaves blanks, as an overprint would.
  void printBuffer() {
    if (buffer.find_first_not_of(' ') != Text::npos) {
      if (page.lines.size() <= static_cast<std::size_t>(row)) page.lines.resize(static_cast<std::size_t>(row) + 1);
      Text& line = page.lines[static_cast<std::size_t>(row)];
      if (line.size() < buffer.size()) line.resize(buffer.size(), ' ');
      for (std::size_t c = 0; c < buffer.size(); ++c)
        if (buffer[c] != ' ') line[c] = buffer[c];
      line.erase(line.find_last_not_of(' ') + 1);
    }
    dropBuffer();
  }
  void eject() {
    printBuffer();
    pages.push_back(std::move(page));
    page = {};
    row = 0;
  }
  // LF on an ESC/P printer also takes the head back to the line's start.
  void lineFeed() {
    printBuffer();
    if (++row == kPrinterLinesPerPage) eject();
  }
  void put(char c) {
    if (column == kPrinterColumns) lineFeed();  // the printer's own line end
    buffer[static_cast<std::size_t>(column++)] = c;
  }
};

}  // namespace

std::vector<PrintedPage> layOutPrinterStream(std::string_view stream) {
  Paper paper;
  for (std::size_t i = 0; i < stream.size(); ++i) {
    const char c = stream[i];
    switch (c) {
      case kEsc:
        // ESC @ resets the printer, print buffer included; any other ESC
        // command is passed over with the byte that names it.
        if (i + 1 < stream.size() && stream[i + 1] == '@') paper.dropBuffer();
        ++i;
        break;
      case kCan: paper.dropBuffer(); break;
      case kCr: paper.printBuffer(); break;
      case kLf: paper.lineFeed(); break;
      case kFf: paper.eject(); break;
      default:
        if (static_cast<unsigned char>(c) >= 0x20 && c != kDel) paper.put(c);
        break;  // SI, DC2 and the other controls move nothing on the grid
    }
  }
  paper.printBuffer();
  if (!paper.page.lines.empty()) paper.pages.push_back(std::move(paper.page));
  return paper.pages;
}
