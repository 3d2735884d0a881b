#pragma once
// Where the record browser puts its list, key line and panel band for a file kind.

#include <string_view>

#include "store/file_kind.h"

struct BrowserLayout {
  int panelWidth = 0;     // W: the detail panel's inner width
  int panelRows = 0;      // H: its inner rows (one more for "LevellingShort")
  int rowsPerColumn = 0;  // R = 19 - H
  int keyLineRow = 0;     // 23 - H
  int panelTop = 0;       // 24 - H: first row of the panel band, which runs to row 25
  int keysPerPage = 0;    // 6 R
};

BrowserLayout browserLayout(const FileKind& kind);

// The reverse-video line naming the keys active in a browse mode, 80 bytes.
std::string_view browserKeyLine(BrowseMode mode);

// Columns of the six key columns of a page.
inline constexpr int kFirstKeyColumn = 3;
inline constexpr int kKeyColumnStep = 13;
inline constexpr int kFirstKeyRow = 3;
