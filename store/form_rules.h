#pragma once
// The rules of the record forms that need no screen, for values typed or
// brought from elsewhere (a spreadsheet, a survey).

#include "store/records.h"

// Crown (both falling outward) or superelevation (opposite signs, or one side
// flat); a section falling toward the axis on both sides, or flat, is not a road.
bool slopePairAccepted(float left, float right);

// What the profile levelling form takes for a reading it may not ask.
enum class ReadingSource { Asked, LeftEdge, RightEdge, Blank };

// A fixed offset strictly between the edges is asked; on an edge the edge's
// reading holds; off the existing carriageway nothing is read.
ReadingSource fixedOffsetSource(float offset, const LevellingRecord& levelling);
// The axis: nothing to read when it lies off the existing carriageway; an
// edge at the axis gives its reading (the right one when both are there).
ReadingSource axisReadingSource(const LevellingRecord& levelling);
// At one of the fixed offsets of the record, the axis (0) by its own rule.
ReadingSource fixedReadingSource(float offset, const LevellingRecord& levelling);
// The reading a source other than Asked stands for.
float readingOfSource(ReadingSource source, const LevellingRecord& levelling);
