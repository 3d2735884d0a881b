/*
 * Decides which slope pairs and levelling readings hold, from the values alone and with no state
 * kept: fixedReadingSource picks the source, and readingOfSource then fetches its value.
 */
#include "store/form_rules.h"

namespace {
int signOf(float v) { return (v > 0) - (v < 0); }
}  // namespace

// -2 and -2 pass, as do 2 and -2; 0 and 0 or 2 and 2 do not.
bool slopePairAccepted(float left, float right) { return signOf(left) != signOf(right) || (left < 0 && right < 0); }

ReadingSource fixedOffsetSource(float offset, const LevellingRecord& l) {
  if (offset > l.leftEdgeOffset && offset < l.rightEdgeOffset) return ReadingSource::Asked;
  if (offset == l.leftEdgeOffset) return ReadingSource::LeftEdge;
  if (offset == l.rightEdgeOffset) return ReadingSource::RightEdge;
  return ReadingSource::Blank;
}

ReadingSource axisReadingSource(const LevellingRecord& l) {
  if (l.leftEdgeOffset > 0 || l.rightEdgeOffset < 0) return ReadingSource::Blank;
  if (l.rightEdgeOffset == 0) return ReadingSource::RightEdge;
  if (l.leftEdgeOffset == 0) return ReadingSource::LeftEdge;
  return ReadingSource::Asked;
}

ReadingSource fixedReadingSource(float offset, const LevellingRecord& l) {
  // With both edges at 0 the axis rule gives RightEdge, where fixedOffsetSource would give
  // LeftEdge.
  return offset == 0.0f ? axisReadingSource(l) : fixedOffsetSource(offset, l);
}

float readingOfSource(ReadingSource source, const LevellingRecord& l) {
  switch (source) {
    case ReadingSource::LeftEdge:
      return l.leftEdgeReading;
    case ReadingSource::RightEdge:
      return l.rightEdgeReading;
    // Both come back blank, so only the source tells them apart.
    case ReadingSource::Asked:
    case ReadingSource::Blank:
      break;
  }
  return blankValue();
}
