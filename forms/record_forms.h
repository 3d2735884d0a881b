#pragma once
// The full-screen forms on which one record is typed or corrected. Each draws
// its frame at the cursor's row, fills the record in place and ends when the
// user confirms; the caller writes the record.

#include <string_view>

#include "platform/console.h"
#include "store/program_state.h"
#include "store/records.h"

// Does nothing for the keys-only kind of the profile index.
void geometryForm(Ui& ui, const FileKind& kind, GeometryRecord& record);
// The levelling typed on its form under the geometry's key, then its
// regularization computed. (A profile levelled earlier is only recomputed,
// with computeProfileRegularization.)
void profileLevellingForm(Ui& ui, RememberedReferences& references, const GeometryRecord& geometry,
                          LevellingRecord& levelling, RegularizationRecord& regularization);
void axisLevellingForm(Ui& ui, RememberedReferences& references, AxisLevelRecord& record);
// One staff reading (see the levelling form): an empty label means the fixed offset's reading.
float readingAt(Ui& ui, float offset, std::string_view label, LevellingRecord& levelling, int column);
void thicknessForm(Ui& ui, ThicknessRecord& record);
