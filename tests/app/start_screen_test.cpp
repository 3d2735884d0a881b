/*
 * Checks the banner as plain text, then the drawn start-up screen, then the directory prompt
 * during a scripted run. The banner test reads bannerLines() alone, with no console. The other two
 * inspect ui.screen, filled either by drawStartScreen directly or by run() consuming typed keys.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/banner.h"
#include "app/startup.h"
#include "frame_fixture.h"

TEST(Banner, TenLinesOfCapavialEachLetterOfItsOwnCharacter) {
  const auto& lines = bannerLines();
  std::size_t width = 0;
  for (const Text& line : lines) {
    SCOPED_TRACE(line);
    EXPECT_EQ(line.substr(0, 2), "  ");
    EXPECT_LE(line.size(), 80u);
    width = std::max(width, line.size());
  }
  // Read column by column: each column holds one letter or none, and blank
  // columns separate the letters.
  std::string letters;
  bool inLetter = false;
  for (std::size_t c = 0; c < width; ++c) {
    std::set<char> seen;
    for (const Text& line : lines)
      if (c < line.size() && line[c] != ' ') seen.insert(line[c]);
    ASSERT_LE(seen.size(), 1u) << "column " << c + 1 << " mixes letters";
    if (seen.empty()) {
      inLetter = false;
    } else if (!inLetter) {
      // Only the first column after a gap adds a letter, so a letter several columns wide counts
      // once.
      letters += *seen.begin();
      inLetter = true;
    } else {
      ASSERT_EQ(letters.back(), *seen.begin()) << "two letters touch at column " << c + 1;
    }
  }
  EXPECT_EQ(letters, "CAPAVIAL");
}

TEST_F(FrameTest, StartScreenHasBannerBoxesVersionAndPrompt) {
  drawStartScreen(ui);
  // Banner rows 6-15 inside the box whose sides are columns 1 and 80.
  for (int r = 0; r < kBannerRows; ++r) {
    const Text& line = bannerLines()[r];
    // Column 1 is left out because the box side is drawn over the line's leading blank.
    EXPECT_EQ(rowText(ui.screen, 6 + r).substr(1, line.size() - 1), line.substr(1)) << dump();
  }
  EXPECT_TRUE(doubleFrame(5, 1, 17, 80));
  EXPECT_EQ(text(10, 1, 1), "║");
  EXPECT_EQ(text(10, 80, 1), "║");
  // 19 characters: (80 - 19) div 2 + 1 = 31, over the bottom border.
  EXPECT_EQ(text(17, 30, 21), "═   Revisión  2.0   ═");
  EXPECT_TRUE(allAttr(17, 31, 19, attr::Reverse));
  EXPECT_EQ(attrAt(17, 30), attr::Normal);
  EXPECT_TRUE(doubleFrame(20, 1, 23, 80));
  EXPECT_EQ(text(21, 80, 1), "║");
  EXPECT_EQ(text(22, 4, 21), "[ Por defecto = A:\\ ]");
  EXPECT_FALSE(ui.screen.cursorVisible);
}

TEST_F(FrameTest, PromptWaitsAtColumn37WithTheCursorShown) {
  typeUtf8("c:\\obras");
  // No Enter is typed, so the script runs out during input and the screen stays as it was
  // mid-entry.
  EXPECT_THROW(run(), ScriptExhausted);
  EXPECT_EQ(text(21, 4, 41), "UNIDAD Y DIRECTORIO DE TRABAJO = C:\\OBRAS") << dump();
  EXPECT_EQ(ui.screen.cursorRow, 21);
  // The 33-character prompt starts at column 4, so typing begins at 37; eight characters move the
  // cursor to 45.
  EXPECT_EQ(ui.screen.cursorCol, 45);
  EXPECT_TRUE(ui.screen.cursorVisible);
}
