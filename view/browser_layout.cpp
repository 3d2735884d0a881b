#include "view/browser_layout.h"

#include "forms/panel_size.h"
#include "platform/cp850.h"

namespace {

constexpr std::string_view kLockLine =
    "  [Home]    [↑]    [PgUp]    [←]    [→]    [End]    [↓]    [PgDn] ║    [Esc]    "_cp;
constexpr std::string_view kLockAddsLine =
    "  [Home]   [↑]   [PgUp]   [←]   [→]   [End]   [↓]   [PgDn]  ║  [Ins]  ║  [Esc]  "_cp;
constexpr std::string_view kEditLine =
    "  [Home]  [↑]  [PgUp]  [←]  [→]  [End]  [↓]  [PgDn]  ║  [Ins]  [Del]  ║  [Esc]  "_cp;

static_assert(kLockLine.size() == 80 && kLockAddsLine.size() == 80 && kEditLine.size() == 80);
// The arrows are the PC's graphic characters 24 to 27.
static_assert(kLockLine[13] == 24 && kLockLine[30] == 27 && kLockLine[37] == 26 && kLockLine[53] == 25);
static_assert(static_cast<unsigned char>(kLockLine[66]) == 186);

}  // namespace

BrowserLayout browserLayout(const FileKind& kind) {
  const PanelSize size = panelSize(kind);
  BrowserLayout layout;
  layout.panelWidth = size.width;
  // The axis-level panel grows by one row when the reading was taken at the
  // left edge; the list leaves room for it.
  layout.panelRows = size.rows + (kind == kinds::LevellingShort ? 1 : 0);
  layout.rowsPerColumn = 19 - layout.panelRows;
  layout.keyLineRow = 23 - layout.panelRows;
  layout.panelTop = 24 - layout.panelRows;
  layout.keysPerPage = 6 * layout.rowsPerColumn;
  return layout;
}

std::string_view browserKeyLine(BrowseMode mode) {
  switch (mode) {
    case BrowseMode::Lock: return kLockLine;
    case BrowseMode::LockAdds: return kLockAddsLine;
    case BrowseMode::Edit: break;
  }
  return kEditLine;
}
