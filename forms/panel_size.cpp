#include "forms/panel_size.h"
#include "store/records.h"

PanelSize panelSize(std::string_view tag) {
  if (tagContains(tag, "Levelling")) return tag == "LevellingShort" ? PanelSize{58, 5} : PanelSize{72, 13};
  if (tagContains(tag, "Geometric")) {
    if (tagContains(tag, "Short")) return {70, 1};
    if (tagContains(tag, "Medium")) return {70, 7};
    return {70, 0};
  }
  if (tagContains(tag, "Regularize")) {
    if (tagContains(tag, "Short")) return {72, 6};
    if (tagContains(tag, "Long")) return {72, 10};
    return {72, 0};
  }
  // The long longitudinal panel has a title and four value lines: it gets a
  // fifth inner row so that its last line does not land on the bottom border.
  if (tagContains(tag, "Longitudinal")) return tag == "LongitudinalLong" ? PanelSize{54, 5} : PanelSize{54, 4};
  if (tag == "Structural") return {54, 6};
  return {};
}
