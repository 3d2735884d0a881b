#pragma once
// Inner size of the detail panel of a kind tag; forms and the browser size themselves by it.

#include <string_view>

struct PanelSize {
  int width = 0;
  int rows = 0;
};

PanelSize panelSize(std::string_view tag);
