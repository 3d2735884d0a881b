/*
 * Runs the full-screen browser over an index of records: pages of keys above, the selected
 * record's panel below. browse draws the last page, then repeats showSelection, a key and
 * handleKey until a step says Leave; normaliseSelection follows the steps that may have left the
 * page. The three public functions differ only in the file, the editing target and the mode they
 * pass. Deletions touch the index alone until leave rewrites the file.
 */
#include "view/record_browser.h"

#include <algorithm>
#include <optional>
#include <string>

#include "platform/keys.h"
#include "screen/menus.h"
#include "screen/primitives.h"
#include "view/browser_layout.h"
#include "view/record_panel.h"

namespace {

// The state of one browsing, shared by the functions below. While browsing, count equals the size
// of index, and entry, row and col must change together, since the key is redrawn at (row, col)
// from entry.
struct Browser {
  Ui& ui;
  ProgramState& state;
  DataFile& file;
  FileKind kind;
  std::optional<EditableKind> editable;  // what Ins adds to, unless levellings are browsed
  IndexArray& index;
  const LevellingFiles* levelling;  // only while levellings are corrected
  BrowseMode mode;
  std::string_view title;
  BrowserLayout layout;

  std::string_view notice{};  // said at the right of row 1 on every page

  int count = 0;
  int pages = 1;
  int page = 1;
  int first = 1;
  int last = 1;
  // Selected entry (1-based in the index) and where its key stands.
  int entry = 1;
  int row = kFirstKeyRow;
  int col = kFirstKeyColumn;
  // Where the last key of the page was written.
  int lastRow = kFirstKeyRow;
  int lastCol = kFirstKeyColumn;
  // Makes leave rewrite the file; until then the dropped records are still in it.
  bool deleted = false;
  bool inserted = false;  // "LockAdds": stops the opening question
};

// What a key leaves behind: Moved asks for the selection to be brought back onto the page.
enum class Step { Stay, Moved, Leave };

// As wide as a key and of static life, because keyText returns a view of it.
const std::string kEmptyPosition(11, ' ');

void writeAt(Screen& s, int row, int col, std::string_view text, std::uint8_t colour) {
  s.colour = colour;
  moveCursor(s, row, col);
  writeText(s, text);
  s.colour = attr::Normal;
}

void clearScreen(Screen& s) {
  for (auto& line : s.cells) line.fill(Cell{});
  moveCursor(s, 1, 1);
}

// With an empty file the page still shows entry 1, as an empty position.
std::string_view keyText(const Browser& b, int entry) {
  if (entry < 1 || entry > b.count) return kEmptyPosition;
  return b.index[static_cast<std::size_t>(entry - 1)].key.text();
}

void writeSelectedKey(Browser& b, std::uint8_t colour) { writeAt(b.ui.screen, b.row, b.col, keyText(b, b.entry), colour); }

void selectFirst(Browser& b) {
  b.entry = b.first;
  b.row = kFirstKeyRow;
  b.col = kFirstKeyColumn;
}

// Draws the current page; false when the user declines to check the file.
bool drawPage(Browser& b) {
  Screen& s = b.ui.screen;
  const int perPage = b.layout.keysPerPage;
  // With 84 keys a page and 100 entries, page 2 runs from 85 to 100. An empty index gives 1 to 1,
  // so that one blank position is drawn.
  b.first = (b.page - 1) * perPage + 1;
  b.last = b.count == 0 ? 1 : std::min(b.page * perPage, b.count);

  clearScreen(s);
  showCentred(b.ui, b.title, 3, 1);
  writeAt(s, 1, 1, " Pagina " + std::to_string(b.page) + " ", attr::Reverse);
  if (!b.notice.empty())
    writeAt(s, 1, Screen::Cols - static_cast<int>(b.notice.size()), b.notice, attr::BlinkBright);
  writeAt(s, b.layout.keyLineRow, 1, browserKeyLine(b.mode), attr::Reverse);
  drawBox(b.ui, 78, b.layout.rowsPerColumn, 2, 1, 2);

  int row = kFirstKeyRow;
  int col = kFirstKeyColumn;
  for (int e = b.first; e <= b.last; ++e) {
    // Keys fill a column downwards from row 3: with 14 rows a column, the last is row 16 and the
    // next key starts 13 columns to the right.
    if (row > b.layout.rowsPerColumn + 2) {
      row = kFirstKeyRow;
      col += kKeyColumnStep;
    }
    writeAt(s, row, col, keyText(b, e), attr::Normal);
    b.lastRow = row;
    b.lastCol = col;
    ++row;
  }

  // Asked on each page drawn until the Ins dialogue has been used once; a no ends the browsing.
  if (b.mode == BrowseMode::LockAdds && !b.inserted &&
      askYesNo(b.ui, "DESEA COMPROBAR LOS DATOS DE ESTE FICHERO"_cp, 3, b.layout.keyLineRow) == 0)
    return false;
  selectFirst(b);
  return true;
}

bool drawLastPage(Browser& b) {
  // Rounded up, and reckoned anew because Ins and Del change the count: 100 entries at 84 a page
  // give (100 + 83) / 84 = 2 pages.
  b.pages = b.count == 0 ? 1 : (b.count + b.layout.keysPerPage - 1) / b.layout.keysPerPage;
  b.page = b.pages;
  return drawPage(b);
}

void showSelection(Browser& b) {
  numLockOff(b.ui);
  const int width = b.layout.panelWidth + 2;
  // Cleared first, as panels differ in height and a key without a record draws none.
  clearArea(b.ui, width, b.layout.panelRows + 2, b.layout.panelTop, 0);
  // With no entries, entry is still 1, so the index must not be read.
  const std::int32_t record =
      b.count == 0 ? 0 : findRecord(b.index[static_cast<std::size_t>(b.entry - 1)].key, b.index);
  if (record != 0) showRecordPanel(b.ui, b.state, b.kind, b.file, record);
  writeSelectedKey(b, attr::Reverse);
}

// Moves off the page are pulled back to its first or last key, with a beep.
void normaliseSelection(Browser& b) {
  // Up and Down change only the row, so a step past a column's end is carried to the next column
  // here: with 14 rows, row 2 becomes row 16 one column to the left. The entry is tested
  // afterwards, and its correction replaces any position reckoned here.
  if (b.row < kFirstKeyRow) {
    b.row += b.layout.rowsPerColumn;
    b.col -= kKeyColumnStep;
  } else if (b.row > b.layout.rowsPerColumn + 2) {
    b.row = kFirstKeyRow;
    b.col += kKeyColumnStep;
  }
  if (b.entry < b.first) {
    errorBeep(b.ui);
    selectFirst(b);
  } else if (b.entry > b.last) {
    errorBeep(b.ui);
    b.entry = b.last;
    b.row = b.lastRow;
    b.col = b.lastCol;
  }
}

// The dialogue types inside a window over the panel band, and the full window must be back before
// the page is redrawn. Lock mode never comes here, which matters because viewRecords gives neither
// an editable kind nor levelling files.
bool insertRecord(Browser& b) {
  Screen& s = b.ui.screen;
  numLockOn(b.ui);
  setWindow(s, b.layout.panelTop, Screen::Rows);
  clearWindow(s);
  // The dialogue returns 1 for a record added and 0 for one corrected or declined, which keeps
  // count in step with the index.
  b.count += b.levelling != nullptr ? insertOrCorrectLevelling(b.ui, b.state, *b.levelling, b.index, KeyRange::Within, b.mode)
                                    : insertOrCorrectRecord(b.ui, b.state, b.file, *b.editable, b.index, KeyRange::Within, b.mode);
  setWindow(s, 1, Screen::Rows);
  if (b.mode == BrowseMode::LockAdds) b.inserted = true;
  return drawLastPage(b);
}

Step deleteRecord(Browser& b) {
  // Without a panel nothing else shows which key the question is about.
  if (b.kind == kinds::GeometricShort) writeSelectedKey(b, attr::Reverse);
  // Nothing has moved, so normaliseSelection changes nothing and the loop simply draws the panel
  // again.
  if (askYesNo(b.ui, "SEGURO  QUE  DESEA  BORRAR  ESTE  PERFIL"_cp, 1, 25) == 0) return Step::Moved;
  // The index keeps only the live entries.
  dropEntry(b.index, static_cast<std::size_t>(b.entry - 1));
  --b.count;
  b.deleted = true;
  return drawLastPage(b) ? Step::Stay : Step::Leave;
}

// True means stay. Lock mode leaves without asking; in the others a refusal to finish goes back to
// the last page, whose own question may still end the browsing.
bool closeActivity(Browser& b) {
  moveCursor(b.ui.screen, b.layout.keyLineRow, 1);
  if (b.mode == BrowseMode::Lock) return false;
  if (askYesNo(b.ui, "DESEA  TERMINAR  ESTA  ACTIVIDAD"_cp, 2, 25) != 0) return false;
  return drawLastPage(b);
}

// The arrows only shift the selection and leave the limits to normaliseSelection: Right with 14
// rows takes entry 10 to 24. Keys that redraw a page return Stay, as drawPage has already selected
// its first key.
Step handleExtendedKey(Browser& b, std::uint8_t code) {
  const int r = b.layout.rowsPerColumn;
  switch (code) {
    case keys::Home: selectFirst(b); return Step::Moved;
    case keys::Up: --b.entry; --b.row; return Step::Moved;
    case keys::Down: ++b.entry; ++b.row; return Step::Moved;
    case keys::Left: b.entry -= r; b.col -= kKeyColumnStep; return Step::Moved;
    case keys::Right: b.entry += r; b.col += kKeyColumnStep; return Step::Moved;
    case keys::PgUp:
      if (b.page <= 1) break;
      --b.page;
      return drawPage(b) ? Step::Stay : Step::Leave;
    case keys::PgDn:
      if (b.page >= b.pages) break;
      ++b.page;
      return drawPage(b) ? Step::Stay : Step::Leave;
    case keys::End: return drawLastPage(b) ? Step::Stay : Step::Leave;
    case keys::Ins:
      if (b.mode == BrowseMode::Lock) break;
      return insertRecord(b) ? Step::Stay : Step::Leave;
    case keys::Del:
      if (b.mode != BrowseMode::Edit || b.count < 1) break;
      return deleteRecord(b);
    default: break;
  }
  // Reached by unknown keys, by those the mode forbids and by paging past either end.
  errorBeep(b.ui);
  return Step::Moved;
}

Step handleKey(Browser& b, Key key) {
  if (!key.extended) {
    if (key.code == keys::Esc) return closeActivity(b) ? Step::Stay : Step::Leave;
    errorBeep(b.ui);
    return Step::Stay;
  }
  // The highlight must go before the key is handled, while row and col still point at the old
  // selection.
  writeSelectedKey(b, attr::Normal);
  return handleExtendedKey(b, key.code);
}

void leave(Browser& b) {
  // One rewrite on leaving serves any number of deletions.
  if (b.deleted) rewriteInKeyOrder(b.file, b.index);
  b.ui.screen.colour = attr::Normal;
}

std::int32_t browse(Ui& ui, ProgramState& state, DataFile& file, const FileKind& kind,
                    std::optional<EditableKind> editable, const LevellingFiles* levelling, IndexArray& index,
                    BrowseMode mode, std::string_view title, std::string_view notice = {}) {
  Browser b{ui, state, file, kind, editable, index, levelling, mode, title, browserLayout(kind)};
  b.notice = notice;
  // The count starts as the file's; the index keeps exactly count entries
  // from here on (Ins appends one, Del drops the deleted one).
  const auto fileCount = static_cast<std::size_t>(std::max(file.count, 0));
  // Entries beyond the file's count are cut from the end of the index, before the first page is
  // drawn from it.
  if (index.size() > fileCount) index.resize(fileCount);
  b.count = static_cast<int>(index.size());

  bool browsing = drawLastPage(b);
  while (browsing) {
    showSelection(b);
    const Step step = handleKey(b, waitKey(ui));
    if (step == Step::Moved) normaliseSelection(b);
    browsing = step != Step::Leave;
  }
  leave(b);
  return b.count;
}

}  // namespace

std::int32_t browseRecords(Ui& ui, ProgramState& state, DataFile& file, EditableKind kind, IndexArray& index,
                           BrowseMode mode, std::string_view title) {
  return browse(ui, state, file, kind.kind(), kind, nullptr, index, mode, title);
}

// Lock mode refuses Ins and Del, so no editing target is needed.
std::int32_t viewRecords(Ui& ui, ProgramState& state, DataFile& file, const FileKind& kind, IndexArray& index,
                         std::string_view title, std::string_view notice) {
  return browse(ui, state, file, kind, std::nullopt, nullptr, index, BrowseMode::Lock, title, notice);
}

// Passes the levelling file for display and the whole set for Ins, which writes levelling and
// regularization together.
std::int32_t browseLevellings(Ui& ui, ProgramState& state, const LevellingFiles& files, IndexArray& index,
                              BrowseMode mode, std::string_view title) {
  return browse(ui, state, files.levelling, kinds::Levelling, std::nullopt, &files, index, mode, title);
}
