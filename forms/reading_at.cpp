#include <cmath>

#include "forms/levelling_entry.h"
#include "forms/record_forms.h"
#include "screen/numeric_picture.h"

namespace {

// "A 3.75 m" on the left of the row, "; a 2.5 m" further right.
Text fixedOffsetLabel(float offset, int column) {
  Text label = column < 30 ? Text("A"_cp) : Text("; a"_cp);
  label += formatPlain(std::fabs(offset));
  label += "m"_cp;
  return label;
}

}  // namespace

float readingAt(Ui& ui, float offset, std::string_view label, LevellingRecord& levelling, int column) {
  if (!label.empty()) return requiredReading(ui, label, column);
  if (offset > levelling.leftEdgeOffset && offset < levelling.rightEdgeOffset)
    return requiredReading(ui, fixedOffsetLabel(offset, column), column);
  // Off the existing carriageway nothing is read; on an edge the edge's reading holds.
  if (offset == levelling.leftEdgeOffset) return levelling.leftEdgeReading;
  if (offset == levelling.rightEdgeOffset) return levelling.rightEdgeReading;
  return blankValue();
}
