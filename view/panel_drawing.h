#pragma once
// The detail panel of each record kind, drawn at the cursor's row in the box
// of the kind's panel size. Each leaves the cursor where it found it, except
// the axis-level panel, which leaves it at the start of the row after its last line.

#include "platform/console.h"
#include "store/records.h"

void drawGeometryPanel(Ui& ui, const FileKind& kind, const GeometryRecord& record);
void drawLevellingPanel(Ui& ui, const FileKind& kind, const LevellingRecord& record);
void drawAxisLevelPanel(Ui& ui, const FileKind& kind, const AxisLevelRecord& record);
void drawRegularizationPanel(Ui& ui, const FileKind& kind, const RegularizationRecord& record);
void drawIntermediateRegularizationPanel(Ui& ui, const FileKind& kind, const IntermediateRegularizationRecord& record);
void drawLongitudinalPanel(Ui& ui, const FileKind& kind, const LongitudinalRecord& record);
void drawThicknessPanel(Ui& ui, const FileKind& kind, const ThicknessRecord& record);
