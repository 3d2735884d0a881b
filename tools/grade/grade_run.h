#pragma once
// capavial-grade's work on the copy of a finished run (the start directory):
// the optimal grade solved on its LONREGUL.DAT, then the run's steps again
// with that grade in place of the classic one, so that the folder holds what
// the guided run would leave with it: the raised thicknesses, the slopes and
// the measurements of the optimal design.

#include <optional>
#include <string>

#include "tools/grade/arguments.h"
#include "tools/grade/grade_points.h"

struct GradeFigures {
  double kc = 0, ks = 0;  // the bounds the written grade meets
  double classicRaiseVolume = 0, optimalRaiseVolume = 0;
  double classicRegularizationVolume = 0, optimalRegularizationVolume = 0;
  double classicMaxRaise = 0, optimalMaxRaise = 0;
  SharpestPoints classicSharpest{}, optimalSharpest{};
};

struct GradeOutcome {
  GradeFigures figures;
  GradePoints points;
  Levels optimal;
};

// A folder that is no finished run, or bounds no grade line meets, end the
// run with the line naming why (tools/cli/tool_frame.h).
GradeOutcome gradeFolder(const GradeArguments& args);
