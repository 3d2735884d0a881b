/*
 * Supplies one staff reading, typed or derived. A given label forces the question; an empty one
 * lets the offset's source decide, and a derived reading leaves the screen untouched, which
 * typeSide relies on.
 */
#include <cmath>

#include "forms/levelling_entry.h"
#include "store/form_rules.h"
#include "forms/record_forms.h"
#include "store/numeric_picture.h"

namespace {

// "A 3.75 m" on the left of the row, "; a 2.5 m" further right.
Text fixedOffsetLabel(float offset, int column) {
  Text label = column < 30 ? Text("A"_cp) : Text("; a"_cp);
  // The sign is dropped because the heading above names the side.
  label += formatPlain(std::fabs(offset));
  label += "m"_cp;
  return label;
}

}  // namespace

float readingAt(Ui& ui, float offset, std::string_view label, LevellingRecord& levelling, int column) {
  if (!label.empty()) return requiredReading(ui, label, column);
  const ReadingSource source = fixedOffsetSource(offset, levelling);
  if (source == ReadingSource::Asked) return requiredReading(ui, fixedOffsetLabel(offset, column), column);
  return readingOfSource(source, levelling);
}
