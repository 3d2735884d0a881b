#pragma once
// What the finished classic run of a folder holds for the optimal grade: its
// points in road order with their levels, the slopes at the ends, and its
// regularization volume.

#include <optional>
#include <string>

#include "calc/longitudinal_preparation.h"
#include "tools/batch/refusals.h"
#include "tools/grade/grade_points.h"

struct ClassicRun {
  GradePoints points;
  SlopeEnds slopes;
  double regularizationVolume = 0;  // m3, as the run's measurements give it
};

// From the files of the start directory; the line naming why they are not a
// finished run of this stretch, or nothing.
std::optional<std::string> readClassicRun(const BatchStretch& stretch, ClassicRun& run);
