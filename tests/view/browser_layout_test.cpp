// The page of every kind tag: list rows, keys per page, key line and panel band.

#include "view/browser_layout.h"

#include "browser_fixture.h"
#include "forms/panel_size.h"

namespace {

struct LayoutCase {
  const char* tag;
  int h, r, keysPerPage, keyLineRow, panelTop;
  bool hasPanel;
};

// R = 19 - H, key line 23 - H, band from 24 - H, 6 R keys. "LevellingShort"
// keeps room for its six-row panel; "LongitudinalLong"'s panel has five rows.
const LayoutCase kLayouts[] = {
    {"GeometricShort", 1, 18, 108, 22, 23, false},
    {"GeometricMedium", 7, 12, 72, 16, 17, true},
    {"Levelling", 13, 6, 36, 10, 11, true},
    {"LevellingShort", 6, 13, 78, 17, 18, true},
    {"RegularizeLong", 10, 9, 54, 13, 14, true},
    {"RegularizeShort", 6, 13, 78, 17, 18, true},
    {"LongitudinalShort", 4, 15, 90, 19, 20, true},
    {"LongitudinalMedium", 4, 15, 90, 19, 20, true},
    {"LongitudinalLong", 5, 14, 84, 18, 19, true},
    {"Structural", 6, 13, 78, 17, 18, true},
};

TEST(BrowserLayoutTest, ValuesPerTag) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.tag);
    const BrowserLayout layout = browserLayout(kindOf(c.tag));
    EXPECT_EQ(layout.panelRows, c.h);
    EXPECT_EQ(layout.rowsPerColumn, c.r);
    EXPECT_EQ(layout.keysPerPage, c.keysPerPage);
    EXPECT_EQ(layout.keyLineRow, c.keyLineRow);
    EXPECT_EQ(layout.panelTop, c.panelTop);
  }
}

// One key more than a page: the browser opens on page 2 showing that key
// alone; page 1 ends with key K at the bottom of the sixth column.
TEST_F(BrowserTest, PagesOfEveryTag) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.tag);
    startOver();
    openFile(c.tag, c.keysPerPage + 1);
    console.pressExtended(keys::PgUp);
    console.press(keys::character(keys::Esc));
    EXPECT_EQ(browse("Lock"), c.keysPerPage + 1);
    ASSERT_EQ(console.shown.size(), 2u);

    const Screen& last = console.shown[0];
    EXPECT_EQ(cellsText(last, 1, 1, 10), " Pagina 2 ");
    EXPECT_EQ(cellsText(last, 3, 3, 11), keyText(c.keysPerPage + 1));
    EXPECT_TRUE(allAttr(last, 3, 3, 11, attr::Reverse));
    EXPECT_EQ(cellsText(last, 4, 3, 11), std::string(11, ' '));
    EXPECT_EQ(cellsText(last, 3, 16, 11), std::string(11, ' '));

    const Screen& first = console.shown[1];
    EXPECT_EQ(cellsText(first, 1, 1, 10), " Pagina 1 ");
    EXPECT_EQ(cellsText(first, c.r + 2, 3, 11), keyText(c.r));
    EXPECT_EQ(cellsText(first, 3, 16, 11), keyText(c.r + 1));
    EXPECT_EQ(cellsText(first, c.r + 2, 68, 11), keyText(c.keysPerPage));
    EXPECT_EQ(cellsText(first, 2, 1, 1), "╔"_cp);
    EXPECT_EQ(cellsText(first, c.r + 3, 1, 1), "╚"_cp);
    EXPECT_EQ(cellsText(first, c.r + 3, 80, 1), "╝"_cp);
    EXPECT_TRUE(allAttr(first, c.keyLineRow, 1, 80, attr::Reverse));
    EXPECT_EQ(cellsText(first, c.keyLineRow, 3, 6), "[Home]");
    // The panel's box stands on the band's top row, centred on its width.
    const PanelSize size = panelSize(kindOf(c.tag));
    const int left = (80 - size.width) / 2;
    EXPECT_EQ(cellsText(first, c.panelTop, left, 1), c.hasPanel ? "┌"_cp : " "_cp);
  }
}

// The three key lines, built from the PC's arrow codes 24 (up), 27 (left),
// 26 (right), 25 (down) and the double bar 186.
std::string keyLineOf(const std::vector<std::string>& pieces) {
  std::string out;
  for (const std::string& p : pieces) out += p;
  return out;
}
const std::string up(1, '\x18'), down(1, '\x19'), right(1, '\x1a'), left(1, '\x1b'), bar(1, '\xba');

TEST(BrowserLayoutTest, KeyLinesOfTheModes) {
  const std::string lock = keyLineOf({"  [Home]    [", up, "]    [PgUp]    [", left, "]    [", right, "]    [End]    [",
                                      down, "]    [PgDn] ", bar, "    [Esc]    "});
  const std::string lockAdds = keyLineOf({"  [Home]   [", up, "]   [PgUp]   [", left, "]   [", right, "]   [End]   [",
                                          down, "]   [PgDn]  ", bar, "  [Ins]  ", bar, "  [Esc]  "});
  const std::string edit = keyLineOf({"  [Home]  [", up, "]  [PgUp]  [", left, "]  [", right, "]  [End]  [", down,
                                      "]  [PgDn]  ", bar, "  [Ins]  [Del]  ", bar, "  [Esc]  "});
  EXPECT_EQ(lock.size(), 80u);
  EXPECT_EQ(lockAdds.size(), 80u);
  EXPECT_EQ(edit.size(), 80u);
  EXPECT_EQ(browserKeyLine(BrowseMode::Lock), lock);
  EXPECT_EQ(browserKeyLine(BrowseMode::LockAdds), lockAdds);
  EXPECT_EQ(browserKeyLine(BrowseMode::Edit), edit);
}

}  // namespace
