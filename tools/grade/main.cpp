// capavial-grade: beside a finished run, the grade line that needs the least
// regularization mix for a design standard, or the smoothest one the run's
// own mix buys, written into a copy of the folder.

#include <cstdio>
#include <string>
#include <vector>

#include "tools/cli/tool_frame.h"
#include "tools/grade/arguments.h"
#include "tools/grade/grade_tool.h"

namespace {

constexpr const char* kGradeHelp =
    "Copies the finished run of DIR into the new folder DIR2 and writes there the grade line of least\n"
    "raise volume, with the thicknesses, slopes and measurements the run gives with it. DIR is never\n"
    "written. Prints the figures of both lines, one \"name value\" a line.\n"
    "  --into        the new folder; it may exist only if it is empty\n"
    "  --km-lengths  the real length in metres of each kilometre, from the origin's to the one\n"
    "                before the end's (12=1002.50,13=998), as the run was given them\n"
    "  --kc, --ks    a design standard: the crest and the sag parameter K in metres (the parabola's\n"
    "                length per unit change of grade), both or neither; without them, the largest\n"
    "                K for both whose raise volume does not exceed the classic grade's\n"
    "  --max-raise   the largest raise of the axis in metres\n"
    "  --csv         also a table of every point: key, levels and raises of both lines\n"
    "Refused input: one line on standard error, status 2, nothing written. Disk error: status 1.\n";

}  // namespace

int main(int argc, char** argv) {
  return runTool({"capavial-grade", kGradeUsage, kGradeHelp}, argc, argv,
                 [](const std::vector<std::string>& words) {
                   std::fputs(gradeIntoFolder(parseGradeArguments(words)).c_str(), stdout);
                   return 0;
                 });
}
