#pragma once
// Inner size of the detail panel of a file kind; forms and the browser size themselves by it.

#include "store/file_kind.h"

struct PanelSize {
  int width = 0;
  int rows = 0;
};

PanelSize panelSize(const FileKind& kind);
