/*
 * Turns a name made of block letters into ten lines of text and puts them on the screen.
 * buildLines takes one row from each glyph in kName's order, and bannerLines runs it once, at the
 * first call, and keeps the result for later ones.
 */
#include "app/banner.h"

#include <string_view>

namespace {
// One shape per letter, '#' where the letter's own character goes.
struct Glyph {
  char letter;
  // The rows of one glyph must be equally wide, since nothing pads them: a short row would pull
  // the later letters of that line to the left.
  std::array<std::string_view, kBannerRows> rows;
};

constexpr Glyph kC{'C', {"  ######", " #######", "###   ##", "###     ", "###     ", "###     ", "###     ",
                         "###   ##", " #######", "  ######"}};
constexpr Glyph kA{'A', {"   ##   ", "  ####  ", " ###### ", "###  ###", "###  ###", "########", "########",
                         "###  ###", "###  ###", "###  ###"}};
constexpr Glyph kP{'P', {"####### ", "########", "###  ###", "###  ###", "########", "####### ", "###     ",
                         "###     ", "###     ", "###     "}};
constexpr Glyph kV{'V', {"###  ###", "###  ###", "###  ###", "###  ###", "###  ###", " ##  ## ", " ###### ",
                         "  ####  ", "  ####  ", "   ##   "}};
constexpr Glyph kI{'I', {"####", " ## ", " ## ", " ## ", " ## ", " ## ", " ## ", " ## ", " ## ", "####"}};
constexpr Glyph kL{'L', {"###     ", "###     ", "###     ", "###     ", "###     ", "###     ", "###     ",
                         "###     ", "########", "########"}};

constexpr const Glyph* kName[] = {&kC, &kA, &kP, &kA, &kV, &kI, &kA, &kL};

std::array<Text, kBannerRows> buildLines() {
  std::array<Text, kBannerRows> lines;
  for (int r = 0; r < kBannerRows; ++r) {
    Text line = "  ";
    for (const Glyph* g : kName) {
      // Compares addresses, so the gap is right only while the first glyph appears once in kName.
      if (g != kName[0]) line += "  ";
      for (char c : g->rows[r]) line += c == '#' ? g->letter : ' ';
    }
    // Full lines are 76 wide: 2 + 60 of letters + 14 of gaps. The final L's "###     " loses five
    // blanks here.
    line.erase(line.find_last_not_of(' ') + 1);
    lines[r] = line;
  }
  return lines;
}
}  // namespace

const std::array<Text, kBannerRows>& bannerLines() {
  static const std::array<Text, kBannerRows> lines = buildLines();
  return lines;
}

void showBanner(Ui& ui) {
  Screen& s = ui.screen;
  s.colour = attr::Normal;
  for (int r = 0; r < kBannerRows; ++r) {
    moveCursor(s, 6 + r, 1);
    writeText(s, bannerLines()[r]);
  }
}
