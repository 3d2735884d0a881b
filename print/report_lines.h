#pragma once
// The lines of the reports, each a complete printer line: it begins with the
// 17 blanks of the left margin and ends with CR LF.

#include "platform/cp850.h"
#include "store/records.h"

Text geometryLine(const GeometryRecord& r);
Text levellingLine(const LevellingRecord& r);
Text axisLevelLine(const AxisLevelRecord& r);
Text thicknessLine(const LongitudinalRecord& r);
Text regularizationLine(const RegularizationRecord& r);
Text intermediateRegularizationLine(const IntermediateRegularizationRecord& r);
Text longitudinalLine(const LongitudinalRecord& r);
Text thicknessChangeLine();

// The page frame.
// 17 blanks, "  Hoja ", " <page>", the gap, the label, CR LF.
Text pageHeadingLine(int page, const Text& directoryLabel);
// Under it, while the report's results are no finished run of the present inputs.
Text notCurrentLine();
Text titleLine(const Text& title);
// The column heading lines of each report.
Text geometryHeadings();
Text levellingHeadings();
Text thicknessHeadings();
Text regularizationHeadings();
Text longitudinalHeadings();
