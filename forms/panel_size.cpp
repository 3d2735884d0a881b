#include "forms/panel_size.h"

namespace {
bool has(std::string_view tag, std::string_view word) { return tag.find(word) != std::string_view::npos; }
}  // namespace

PanelSize panelSize(std::string_view tag) {
  if (has(tag, "Levelling")) return tag == "LevellingShort" ? PanelSize{58, 5} : PanelSize{72, 13};
  if (has(tag, "Geometric")) {
    if (has(tag, "Short")) return {70, 1};
    if (has(tag, "Medium")) return {70, 7};
    return {70, 0};
  }
  if (has(tag, "Regularize")) {
    if (has(tag, "Short")) return {72, 6};
    if (has(tag, "Long")) return {72, 10};
    return {72, 0};
  }
  // The long longitudinal panel has a title and four value lines: it gets a
  // fifth inner row so that its last line does not land on the bottom border.
  if (has(tag, "Longitudinal")) return tag == "LongitudinalLong" ? PanelSize{54, 5} : PanelSize{54, 4};
  if (tag == "Structural") return {54, 6};
  return {};
}
