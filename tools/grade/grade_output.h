#pragma once
// What capavial-grade prints: its figures one "name value" a line, and the
// table of the points for --csv.

#include <string>

#include "tools/grade/grade_run.h"

std::string figureLines(const GradeFigures& f);
// key, y, classic z, optimal z and both raises, a header line first.
std::string pointTable(const GradeOutcome& outcome);
