// The Ins dialogue: additions in each tag that adds records, corrections of
// existing records, the axis point typed between two profiles, and the
// levelling corrections that rewrite LEVELING.DAT and REGTRANS.DAT in step.

#include "view/record_browser.h"

#include "browser_fixture.h"
#include "view/browser_layout.h"

namespace {

const Key kEsc = keys::character(keys::Esc);
const Key kYes = keys::character('S');
const Key kNo = keys::character('N');

// Finds the first presented screen showing a text at a place.
const Screen* screenShowing(const std::vector<Screen>& shown, int row, int col, std::string_view text) {
  for (const Screen& s : shown)
    if (cellsText(s, row, col, static_cast<int>(text.size())) == text) return &s;
  return nullptr;
}

struct AddCase {
  const char* tag;
  std::vector<const char*> formLines;  // typed into the record form, then "S"
  std::vector<float> stored;           // fields after the key in the appended record
};

// Three records, keys 1..3; key 0 ("  0+ 000.00") is added, sorts first and
// is appended as record 4. It is on disk before the browser reads its next
// key, so a kill while the browser waits never loses it: the file is noted
// at every screen shown while only Esc and its S are left.
TEST_F(BrowserTest, InsertionAddsARecordInEachTag) {
  const AddCase cases[] = {
      {"GeometricShort", {}, {0, 0, 0, 0, 0, 0}},
      {"GeometricMedium", {"3.5", "3.5", "1", "1", "-2", "-2"}, {3.5f, 3.5f, 1, 1, -2, -2}},
      {"Structural", {"40", "60", "0", "0"}, {40, 60, 0, 0}},
  };
  for (const AddCase& c : cases) {
    SCOPED_TRACE(c.tag);
    startOver();
    openFile(c.tag, 3);
    const BrowserLayout layout = browserLayout(kindOf(c.tag));
    std::vector<bool> numLock;
    std::string onDiskWhileWaiting;
    console.onPresent = [&] {
      numLock.push_back(console.numLockState);
      if (console.script.size() == 2) onDiskWhileWaiting = dir.read(hostFile("DATA.DAT"));
    };

    console.pressExtended(keys::Ins);
    typeKey(console, 0);
    for (const char* line : c.formLines) typeLine(console, line);
    if (!c.formLines.empty()) console.press(kYes);
    console.press(kEsc);
    console.press(kYes);
    EXPECT_EQ(browse(""), 4);
    EXPECT_EQ(console.beeps(), 0);
    EXPECT_TRUE(console.script.empty());

    const int length = recordLengthOf(kindOf(c.tag).record);
    const std::string bytes = dir.read(hostFile("DATA.DAT"));
    ASSERT_EQ(bytes.size(), 4u * static_cast<std::size_t>(length));
    const std::string added = bytes.substr(3u * static_cast<std::size_t>(length));
    EXPECT_EQ(added.substr(0, 11), keyText(0));
    for (std::size_t f = 0; f < c.stored.size(); ++f) EXPECT_EQ(floatAt(added, 11 + 4 * f), c.stored[f]) << f;
    EXPECT_EQ(onDiskWhileWaiting, bytes);

    // The key is typed in the band under the key line, with the list still shown and Num Lock on.
    const Screen& typing = console.shown[1];
    EXPECT_EQ(cellsText(typing, layout.panelTop, 2, 1), "┌"_cp);
    EXPECT_TRUE(allAttr(typing, layout.keyLineRow, 1, 80, attr::Reverse));
    EXPECT_EQ(cellsText(typing, 3, 3, 11), keyText(1));
    EXPECT_TRUE(numLock.at(1));
    // Afterwards the last page again, the new key first, Num Lock off for browsing.
    const Screen& after = console.shown[console.shown.size() - 2];
    EXPECT_EQ(cellsText(after, 3, 3, 11), keyText(0));
    EXPECT_TRUE(allAttr(after, 3, 3, 11, attr::Reverse));
    EXPECT_EQ(cellsText(after, 6, 3, 11), keyText(3));
    EXPECT_FALSE(numLock.at(numLock.size() - 2));
    ASSERT_EQ(index.size(), 4u);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(index[static_cast<std::size_t>(i)].key.text(), keyText(i));
  }
}

// An empty file: Ins adds the first record, as record 1, and the page then shows it.
TEST_F(BrowserTest, InsertionIntoAnEmptyFileAddsTheFirstRecord) {
  openFile("Structural", 0, "THICKNES.DAT");
  console.pressExtended(keys::Ins);
  typeKey(console, 7);
  for (const char* line : {"40", "60", "0", "0"}) typeLine(console, line);
  console.press(kYes);
  console.press(kEsc);
  console.press(kYes);
  EXPECT_EQ(browse(""), 1);
  EXPECT_EQ(console.beeps(), 0);
  EXPECT_EQ(recordOf("THICKNES.DAT", 1, 27), recordBytes(7, 27, {40, 60, 0, 0}));
  EXPECT_EQ(dir.read(hostFile("THICKNES.DAT")).size(), 27u);
  const Screen& after = console.shown[console.shown.size() - 2];
  EXPECT_EQ(cellsText(after, 3, 3, 11), keyText(7));
  EXPECT_TRUE(allAttr(after, 3, 3, 11, attr::Reverse));
}

// A deletion followed by an addition: the new record goes after the file's
// last record. Key 3 is record 1 and key 1 record 3; with key 3 deleted the
// index holds two entries, and numbering the new record 2 + 1 would overwrite
// key 1, which is kept.
TEST_F(BrowserTest, AdditionAfterADeletionKeepsEveryRecord) {
  openFile("GeometricShort", 3, "PLATFORM.DAT", [](int i) { return std::vector<float>{float(i), 0, 0, 0, 0, 0}; });
  for (Key k : {keys::extended(keys::Down), keys::extended(keys::Down), keys::extended(keys::Del), kYes,
                keys::extended(keys::Ins)})
    console.press(k);
  typeKey(console, 5);
  console.press(kEsc);
  console.press(kYes);
  EXPECT_EQ(browse(""), 3);

  const std::string bytes = dir.read(hostFile("PLATFORM.DAT"));
  ASSERT_EQ(bytes.size(), 3u * 35u);
  const int keysLeft[] = {1, 2, 5};
  for (int r = 0; r < 3; ++r) {
    SCOPED_TRACE(r + 1);
    EXPECT_EQ(bytes.substr(static_cast<std::size_t>(r * 35), 11), keyText(keysLeft[r]));
    // The kept records keep their own geometry (key i carries width i).
    if (r < 2) {
      EXPECT_EQ(floatAt(bytes, static_cast<std::size_t>(r * 35 + 11)), float(keysLeft[r]));
    }
  }
}

// Typing a key already in the file: beep, its panel, the question; No leaves
// everything as it was, Yes opens the form and rewrites the record in place.
TEST_F(BrowserTest, CorrectingAnExistingRecord) {
  openFile("Structural", 3, "THICKNES.DAT", [](int i) { return std::vector<float>{10.0f * i, 0, 0, 0}; });
  console.pressExtended(keys::Ins);
  typeKey(console, 2);
  console.press(kNo);
  console.pressExtended(keys::Ins);
  typeKey(console, 2);
  console.press(kYes);
  for (const char* line : {"45", "5", "0", "0"}) typeLine(console, line);
  console.press(kYes);
  console.press(kEsc);
  console.press(kYes);
  EXPECT_EQ(browse(""), 3);
  EXPECT_EQ(console.beeps(), 2);

  // "¿ " + 39 + " ? (S/N)" = 49 characters from column 16, blinking, over the
  // panel of key 2 in the band (its box from column 13).
  const Screen* asked = screenShowing(console.shown, 25, 16, "¿ DESEA CORREGIR ESTE PERFIL YA EXISTENTE ? (S/N)"_cp);
  ASSERT_NE(asked, nullptr);
  EXPECT_TRUE(allAttr(*asked, 25, 1, 80, attr::BlinkBright));
  EXPECT_EQ(cellsText(*asked, 18, 13, 1), "┌"_cp);
  EXPECT_EQ(cellsText(*asked, 19, 40, 11), keyText(2));

  const std::string bytes = dir.read(hostFile("THICKNES.DAT"));
  ASSERT_EQ(bytes.size(), 3u * 27u);
  // Key 2 is record 2 (record r holds key 4 - r).
  EXPECT_EQ(bytes.substr(27, 11), keyText(2));
  EXPECT_EQ(floatAt(bytes, 27 + 11), 45.0f);
  EXPECT_EQ(floatAt(bytes, 27 + 15), 5.0f);
  EXPECT_EQ(floatAt(bytes, 0 + 11), 30.0f);
  EXPECT_EQ(floatAt(bytes, 54 + 11), 10.0f);
}

// In the index of profiles an existing key is only beeped at and rewritten in place.
TEST_F(BrowserTest, ExistingKeyInTheProfileIndex) {
  openFile("GeometricShort", 3, "PLATFORM.DAT");
  console.pressExtended(keys::Ins);
  typeKey(console, 2);
  console.press(kEsc);
  console.press(kYes);
  EXPECT_EQ(browse(""), 3);
  EXPECT_EQ(console.beeps(), 1);
  EXPECT_EQ(dir.read(hostFile("PLATFORM.DAT")).size(), 3u * 35u);
  EXPECT_EQ(index.size(), 3u);
}

// The axis-levelling activity's call: the key must lie strictly between the
// bounds and not be in the index yet; the point is appended and indexed.
TEST_F(BrowserTest, AxisPointBetweenTwoProfiles) {
  openFile("LevellingShort", 2, "INTERLEV.DAT");
  state.stretchBounds = {makeKey(keyText(1)), makeKey(keyText(4))};
  moveCursor(ui.screen, 6, 1);
  typeKey(console, 1);  // the bound itself: refused
  typeKey(console, 2);  // already typed: refused
  typeKey(console, 3);
  for (const char* line : {"100", "1.5", "1.234"}) typeLine(console, line);
  console.press(kYes);
  EXPECT_EQ(insertOrCorrectRecord(ui, state, file, kinds::LevellingShort, index, KeyRange::StrictlyBetween, BrowseMode::Edit), 1);
  EXPECT_EQ(console.beeps(), 2);
  EXPECT_TRUE(console.script.empty());

  ASSERT_EQ(index.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(index[static_cast<std::size_t>(i)].key.text(), keyText(i + 1));
  EXPECT_EQ(index[2].record, 3);
  const std::string record = recordOf("INTERLEV.DAT", 3, 27);
  EXPECT_EQ(record.substr(0, 11), keyText(3));
  EXPECT_EQ(floatAt(record, 11), 100.0f);
  EXPECT_EQ(floatAt(record, 15), 1.5f);
  EXPECT_EQ(floatAt(record, 19), 1.234f);
}

// Levelling of the profiles ("LockAdds" on LEVELING.DAT, 37 profiles): the
// check question on every page until the first Ins; a key not in the file is
// refused; an existing one is corrected with its geometry from PLATFORM.DAT,
// and both LEVELING.DAT and REGTRANS.DAT get the record at its number.
TEST_F(BrowserTest, LevellingCorrectionRewritesBothFiles) {
  // Every profile: carriageway 3.00 m either side of the axis.
  DataFile platform, regularization;
  writeFile("PLATFORM.DAT", 37, 35, [](int) { return std::vector<float>{3, 3, 0.5f, 0.5f, -2, -2}; });
  openDataFile(platform, dosPath("PLATFORM.DAT"), 35);
  loadIndex(platform, state.profileIndex);
  writeFile("REGTRANS.DAT", 37, 67);
  openDataFile(regularization, dosPath("REGTRANS.DAT"), 67);
  openFile("Levelling", 37, "LEVELING.DAT");

  using namespace keys;
  for (Key k : {kYes, extended(PgUp), kYes, extended(Ins)}) console.press(k);
  typeKey(console, 50);  // not in the file
  typeKey(console, 3);
  console.press(kYes);
  // Reference 100 / 1.5; edges -3.50 (1.2) and +3.60 (1.3); -3.75 and +3.75
  // lie off the carriageway and are not asked.
  for (const char* line : {"100", "1.5", "-3.5", "1.2", "3.6", "1.3", "1.21", "1.22", "1.25", "1.26", "1.27"})
    typeLine(console, line);
  console.press(kYes);
  // After the Ins no page asks the check question any more.
  for (Key k : {extended(PgUp), kEsc, kYes}) console.press(k);
  EXPECT_EQ(browseLevellings(ui, state, LevellingFiles{file, platform, regularization}, index, BrowseMode::LockAdds,
                             "TITULO"),
            37);
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(console.beeps(), 2);

  // Key 3 is record 35 of both files.
  const std::string levelling = recordOf("LEVELING.DAT", 35, 79);
  EXPECT_EQ(levelling.substr(0, 11), keyText(3));
  EXPECT_EQ(floatAt(levelling, 11), 100.0f);
  EXPECT_EQ(floatAt(levelling, 23), -3.5f);
  EXPECT_EQ(floatAt(levelling, 51), 3.6f);
  EXPECT_TRUE(isBlank(floatAt(levelling, 39)));
  EXPECT_TRUE(isBlank(floatAt(levelling, 75)));
  // The new carriageway edges (-3.00, +3.00) lie inside the levelled span
  // -3.50..+3.60: they are the usable ends, which only the geometry gives.
  EXPECT_EQ(floatAt(levelling, 31), -3.0f);
  EXPECT_EQ(floatAt(levelling, 59), 3.0f);
  const std::string regularized = recordOf("REGTRANS.DAT", 35, 67);
  EXPECT_EQ(regularized.substr(0, 11), keyText(3));
  EXPECT_EQ(floatAt(regularized, 23), -3.0f);
  EXPECT_EQ(floatAt(regularized, 43), 3.0f);
  // Nothing else moved.
  EXPECT_EQ(dir.read(hostFile("LEVELING.DAT")).size(), 37u * 79u);
  EXPECT_EQ(dir.read(hostFile("REGTRANS.DAT")).size(), 37u * 67u);
  EXPECT_EQ(recordOf("REGTRANS.DAT", 34, 67), recordBytes(4, 67));
  EXPECT_EQ(recordOf("LEVELING.DAT", 36, 79), recordBytes(2, 79));
  closeDataFile(platform);
  closeDataFile(regularization);
}

}  // namespace
