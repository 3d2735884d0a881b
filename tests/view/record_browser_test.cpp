// Paging, movement, the keys of the three modes, deletion and the redraw of
// one arrow key, on LEVELING.DAT-sized pages (36 keys, 6 rows a column) unless
// a case says otherwise.

#include "view/record_browser.h"

#include "browser_fixture.h"
#include "view/browser_layout.h"

namespace {

const Key kEsc = keys::character(keys::Esc);

// Reverse-video cells inside the list box: exactly one selected key.
int reverseCellsInList(const Screen& s, int rowsPerColumn) {
  int n = 0;
  for (int r = 3; r <= rowsPerColumn + 2; ++r)
    for (int c = 2; c <= 79; ++c)
      if (cellAt(s, r, c).attr == attr::Reverse) ++n;
  return n;
}

struct PagesCase {
  int count;
  const char* page;  // what row 1 starts with
  int firstKey;      // key selected on entry (0: the empty position)
  int lastKey, lastRow, lastCol;
};

TEST_F(BrowserTest, OpensOnTheLastPage) {
  // 200 keys: 6 pages, the last holding keys 181..200; key 200 is the 20th of
  // its page, second row of the fourth column.
  const PagesCase cases[] = {
      {0, " Pagina 1 ", 0, 0, 3, 3},      {1, " Pagina 1 ", 1, 1, 3, 3},      {36, " Pagina 1 ", 1, 36, 8, 68},
      {37, " Pagina 2 ", 37, 37, 3, 3},   {200, " Pagina 6 ", 181, 200, 4, 42},
  };
  for (const PagesCase& c : cases) {
    SCOPED_TRACE(c.count);
    startOver();
    openFile("Levelling", c.count);
    console.press(kEsc);
    EXPECT_EQ(browse("Lock", "NIVELACION  EN  LOS  PERFILES  TRANSVERSALES"_cp), c.count);
    ASSERT_EQ(console.shown.size(), 1u);
    const Screen& s = console.shown[0];

    EXPECT_EQ(cellsText(s, 1, 1, 10), c.page);
    EXPECT_TRUE(allAttr(s, 1, 1, 10, attr::Reverse));
    // A 44-character title starts at column (80 - 44) / 2 + 1 = 19, bright.
    EXPECT_EQ(cellsText(s, 1, 19, 11), "NIVELACION ");
    EXPECT_TRUE(allAttr(s, 1, 19, 44, attr::Bright));
    EXPECT_EQ(cellsText(s, 3, 3, 11), c.firstKey == 0 ? std::string(11, ' ') : keyText(c.firstKey));
    EXPECT_TRUE(allAttr(s, 3, 3, 11, attr::Reverse));
    EXPECT_EQ(reverseCellsInList(s, 6), 11);
    if (c.lastKey != c.firstKey) {
      EXPECT_EQ(cellsText(s, c.lastRow, c.lastCol, 11), keyText(c.lastKey));
      EXPECT_TRUE(allAttr(s, c.lastRow, c.lastCol, 11, attr::Normal));
      const int nextRow = c.lastRow == 8 ? 3 : c.lastRow + 1;
      const int nextCol = c.lastRow == 8 ? c.lastCol + 13 : c.lastCol;
      if (nextCol <= 68) {
        EXPECT_EQ(cellsText(s, nextRow, nextCol, 11), std::string(11, ' '));
      }
    }
    // An empty file has no record to show: the band below the key line stays blank.
    if (c.count == 0) {
      for (int r = 11; r <= 25; ++r) EXPECT_EQ(rowText(s, r), std::string(80, ' ')) << "row " << r;
    } else {
      EXPECT_EQ(cellsText(s, 11, 4, 1), "┌"_cp);
    }
  }
}

struct MoveCase {
  const char* name;
  std::vector<Key> keys;
  const char* page;
  int entry, row, col, beeps;
};

Key ext(std::uint8_t code) { return keys::extended(code); }

// 56 keys: page 1 full (1..36), page 2 holds 37..56 (three full columns and
// two keys in the fourth, the last at row 4, column 42). The browser opens on
// page 2 with key 37 selected.
TEST_F(BrowserTest, SelectionMoves) {
  using namespace keys;
  const MoveCase cases[] = {
      {"down", {ext(Down)}, " Pagina 2 ", 38, 4, 3, 0},
      {"up from the first key", {ext(Up)}, " Pagina 2 ", 37, 3, 3, 1},
      {"left from the first column", {ext(Left)}, " Pagina 2 ", 37, 3, 3, 1},
      {"down past the bottom of a column", {ext(Down), ext(Down), ext(Down), ext(Down), ext(Down), ext(Down)},
       " Pagina 2 ", 43, 3, 16, 0},
      {"up from the top of the second column",
       {ext(Down), ext(Down), ext(Down), ext(Down), ext(Down), ext(Down), ext(Up)}, " Pagina 2 ", 42, 8, 3, 0},
      {"right to the short last column", {ext(Right), ext(Right), ext(Right)}, " Pagina 2 ", 55, 3, 42, 0},
      {"right past the short last column", {ext(Right), ext(Right), ext(Right), ext(Right)}, " Pagina 2 ", 56, 4, 42,
       1},
      {"down from the last key", {ext(Right), ext(Right), ext(Right), ext(Down), ext(Down)}, " Pagina 2 ", 56, 4, 42,
       1},
      {"right in the last column of a full page", {ext(PgUp), ext(Right), ext(Right), ext(Right), ext(Right),
                                                   ext(Right), ext(Right)}, " Pagina 1 ", 36, 8, 68, 1},
      {"right into the last column", {ext(PgUp), ext(Right), ext(Right), ext(Right), ext(Right), ext(Right)},
       " Pagina 1 ", 31, 3, 68, 0},
      {"page down on the last page", {ext(Down), ext(PgDn)}, " Pagina 2 ", 38, 4, 3, 1},
      {"page up on the first page", {ext(PgUp), ext(Down), ext(PgUp)}, " Pagina 1 ", 2, 4, 3, 1},
      {"page up selects the first key", {ext(Down), ext(PgUp)}, " Pagina 1 ", 1, 3, 3, 0},
      {"page down selects the first key", {ext(PgUp), ext(Down), ext(PgDn)}, " Pagina 2 ", 37, 3, 3, 0},
      {"home", {ext(Right), ext(Down), ext(Home)}, " Pagina 2 ", 37, 3, 3, 0},
      {"end from the first page", {ext(PgUp), ext(Down), ext(End)}, " Pagina 2 ", 37, 3, 3, 0},
      {"end on the last page", {ext(Down), ext(End)}, " Pagina 2 ", 37, 3, 3, 0},
      {"other keys", {character(Enter), character('a'), ext(F1), ext(Ins), ext(Del)}, " Pagina 2 ", 37, 3, 3, 5},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    startOver();
    openFile("Levelling", 56);
    for (Key k : c.keys) console.press(k);
    console.press(kEsc);
    browse("Lock");
    const Screen& s = console.lastPresented;
    EXPECT_EQ(cellsText(s, 1, 1, 10), c.page);
    EXPECT_EQ(cellsText(s, c.row, c.col, 11), keyText(c.entry));
    EXPECT_TRUE(allAttr(s, c.row, c.col, 11, attr::Reverse));
    EXPECT_EQ(reverseCellsInList(s, 6), 11);
    EXPECT_EQ(console.beeps(), c.beeps);
  }
}

// Full editing on THICKNES.DAT: Ins and Del beep in "Lock" and Esc leaves
// without a question; "LockAdds" has no Del; an empty file has nothing to delete.
TEST_F(BrowserTest, KeysRefusedByTheMode) {
  struct Case {
    const char* mode;
    int count;
    std::vector<Key> keys;
    int beeps;
  };
  const Case cases[] = {
      {"Lock", 3, {ext(keys::Ins), ext(keys::Del), kEsc}, 2},
      {"LockAdds", 3, {keys::character('S'), ext(keys::Del), kEsc, keys::character('S')}, 1},
      {"", 0, {ext(keys::Del), kEsc, keys::character('S')}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    startOver();
    openFile("Structural", c.count, "THICKNES.DAT");
    for (Key k : c.keys) console.press(k);
    EXPECT_EQ(browse(c.mode), c.count);
    EXPECT_TRUE(console.script.empty());
    EXPECT_EQ(console.beeps(), c.beeps);
    EXPECT_EQ(rowText(console.lastPresented, 17), std::string(browserKeyLine(browseModeOf(c.mode))));
  }
}

// "LockAdds" asks first whether the file is to be checked; No leaves at once,
// with no closing question, and hands back the count.
TEST_F(BrowserTest, CheckQuestionAnsweredNoLeaves) {
  openFile("Levelling", 37, "LEVELING.DAT");
  DataFile platform, regularization;
  openDataFile(platform, dosPath("PLATFORM.DAT"), 35);
  openDataFile(regularization, dosPath("REGTRANS.DAT"), 67);
  console.press(keys::character('N'));
  EXPECT_EQ(browseLevellings(ui, state, LevellingFiles{file, platform, regularization}, index, BrowseMode::LockAdds,
                             "TITULO"),
            37);
  EXPECT_TRUE(console.script.empty());
  const Screen& s = console.lastPresented;
  // "¿ " + 41 characters + " ? (S/N)" = 51: 14 blanks in front, on the key line row, bright.
  EXPECT_EQ(cellsText(s, 10, 15, 51), "¿ DESEA COMPROBAR LOS DATOS DE ESTE FICHERO ? (S/N)"_cp);
  EXPECT_TRUE(allAttr(s, 10, 1, 80, attr::Bright));
}

// Two deletions and a closing question answered No, then Yes: the file is
// untouched until the browser is left, then holds the three others in key order.
TEST_F(BrowserTest, DeletingTwoRecordsRewritesOnceOnLeaving) {
  // Key i carries a wearing course of 10 i mm.
  openFile("Structural", 5, "THICKNES.DAT", [](int i) { return std::vector<float>{10.0f * i, 1, 2, 3}; });
  std::vector<std::size_t> lengths;
  console.onPresent = [&] { lengths.push_back(dir.read(hostFile("THICKNES.DAT")).size()); };
  using namespace keys;
  for (Key k : {ext(Del), character('N'),           // keeps key 1
                ext(Del), character('S'),           // deletes key 1; keys 2..5 remain, 2 selected
                ext(Down), ext(Down), ext(Del), character('S'),  // deletes key 4
                kEsc, character('N'), kEsc, character('S')})
    console.press(k);
  EXPECT_EQ(browse(""), 3);
  EXPECT_EQ(console.beeps(), 0);
  EXPECT_FALSE(lengths.empty());
  for (std::size_t n : lengths) EXPECT_EQ(n, 5u * 27u);

  const std::string bytes = dir.read(hostFile("THICKNES.DAT"));
  ASSERT_EQ(bytes.size(), 3u * 27u);
  const int kept[] = {2, 3, 5};
  for (int r = 1; r <= 3; ++r) {
    SCOPED_TRACE(r);
    const std::string record = bytes.substr(static_cast<std::size_t>((r - 1) * 27), 27);
    EXPECT_EQ(record.substr(0, 11), keyText(kept[r - 1]));
    EXPECT_EQ(floatAt(record, 11), 10.0f * kept[r - 1]);
  }
  EXPECT_FALSE(dir.exists(hostFile("TEMPORAL.DAT")));
  EXPECT_EQ(file.count, 3);
  // The delete question is blinking on row 25: "¿ " + 40 + " ? (S/N)" = 50, from column 16.
  const Screen& asked = console.shown[1];
  EXPECT_EQ(cellsText(asked, 25, 16, 50), "¿ SEGURO  QUE  DESEA  BORRAR  ESTE  PERFIL ? (S/N)"_cp);
  EXPECT_TRUE(allAttr(asked, 25, 1, 80, attr::BlinkBright));
}

// One arrow key rewrites only the two keys (11 attribute changes each) and
// the panel: without a panel 22 cells change; with records that differ only
// in their key (" 15+ 700.00" and " 15+ 800.00", one digit) 23. Both pages are full.
TEST_F(BrowserTest, OneArrowKeyChangesOnlyTheTwoKeys) {
  struct Case {
    const char* tag;
    int count;
    int first;  // key selected on the last page
    int changed;
  };
  const Case cases[] = {{"GeometricShort", 216, 109, 22}, {"Structural", 234, 157, 23}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    startOver();
    openFile(c.tag, c.count, "DATA.DAT", [](int) { return std::vector<float>{40, 60, 0, 0, 1, 1}; });
    // A mark inside another key, put there behind the browser's back: a
    // redraw of the list would wipe it.
    console.onPresent = [&] {
      if (console.shown.size() != 1) return;
      cellAt(ui.screen, 8, 70).ch = '#';
      cellAt(console.shown[0], 8, 70).ch = '#';
    };
    console.pressExtended(keys::Down);
    console.press(kEsc);
    browse("Lock");
    ASSERT_EQ(console.shown.size(), 2u);
    EXPECT_EQ(cellsText(console.shown[0], 3, 3, 11), keyText(c.first));
    EXPECT_EQ(differingCells(console.shown[0], console.shown[1]), c.changed);
    EXPECT_EQ(cellsText(console.shown[1], 8, 70, 1), "#");
  }
}

}  // namespace
