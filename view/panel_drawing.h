#pragma once
// The detail panel of each record kind, drawn at the cursor's row in the box
// of the tag's panel size. Each leaves the cursor where it found it, except
// the axis-level panel, which leaves it at the start of the row after its last line.

#include <string_view>

#include "platform/console.h"
#include "store/records.h"

void drawGeometryPanel(Ui& ui, std::string_view tag, const GeometryRecord& record);
void drawLevellingPanel(Ui& ui, std::string_view tag, const LevellingRecord& record);
void drawAxisLevelPanel(Ui& ui, std::string_view tag, const AxisLevelRecord& record);
void drawRegularizationPanel(Ui& ui, std::string_view tag, const RegularizationRecord& record);
void drawIntermediateRegularizationPanel(Ui& ui, std::string_view tag, const IntermediateRegularizationRecord& record);
void drawLongitudinalPanel(Ui& ui, std::string_view tag, const LongitudinalRecord& record);
void drawThicknessPanel(Ui& ui, std::string_view tag, const ThicknessRecord& record);
