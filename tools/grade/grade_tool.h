#pragma once
// The whole of capavial-grade's run once its command line is read: the copy
// of DIR made, graded and renamed to DIR2, the table of points written.

#include <string>

#include "tools/grade/arguments.h"

// The figures to print; a refusal or a disk error ends the run
// (tools/cli/tool_frame.h) with nothing left behind.
std::string gradeIntoFolder(const GradeArguments& args);
