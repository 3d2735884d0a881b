// capavial-grade: beside a finished run, the grade line that needs the least
// regularization mix for a design standard, or the smoothest one the run's
// own mix buys, written into a copy of the folder.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/cli/tool_frame.h"
#include "tools/cli/typed_values.h"
#include "tools/grade/arguments.h"
#include "tools/grade/folder_copy.h"
#include "tools/grade/grade_output.h"
#include "tools/grade/grade_run.h"
#include "platform/drives.h"
#include "platform/whole_file.h"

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

int run(const GradeArguments& args) {
  std::error_code error;
  if (!std::filesystem::is_directory(args.directory, error)) refuse("no working directory " + quotedText(args.directory));
  if (auto refusal = intoRefusal(args.directory, args.into)) refuse(*refusal);
  try {
    ScratchFolder scratch(args.into);
    copyFolderFiles(args.directory, scratch.path);
    setStartDirectory(scratch.path);
    const GradeOutcome outcome = gradeFolder(args);
    if (!args.csv.empty()) writeWholeHostFile(args.csv, pointTable(outcome));
    scratch.publish(args.into);
    std::fputs(figureLines(outcome.figures).c_str(), stdout);
    return 0;
  } catch (const std::filesystem::filesystem_error& e) {
    throw ToolExit{kDiskErrorStatus, e.what()};
  }
}

}  // namespace

int main(int argc, char** argv) {
  return runTool({"capavial-grade", kGradeUsage, kGradeHelp}, argc, argv,
                 [](const std::vector<std::string>& words) { return run(parseGradeArguments(words)); });
}
