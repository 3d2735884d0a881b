// capavial-grade: beside a finished run, the grade line that needs the least
// regularization mix for a design standard, or the smoothest one the run's
// own mix buys, written into a copy of the folder.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/cli/typed_values.h"
#include "tools/grade/arguments.h"
#include "tools/grade/folder_copy.h"
#include "tools/grade/grade_output.h"
#include "tools/grade/grade_run.h"
#include "platform/cp850.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/unwind.h"
#include "platform/whole_file.h"

namespace {

constexpr int kRefused = 2;
constexpr int kDiskError = 1;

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

int fail(int status, const std::string& line) {
  std::fprintf(stderr, "capavial-grade: %s\n", line.c_str());
  return status;
}

int run(const GradeArguments& args) {
  std::error_code error;
  if (!std::filesystem::is_directory(args.directory, error))
    return fail(kRefused, "no working directory " + quotedText(args.directory));
  if (auto refusal = intoRefusal(args.directory, args.into)) return fail(kRefused, *refusal);
  const std::string scratch = makeScratchFolder(args.into);
  try {
    copyFolderFiles(args.directory, scratch);
    setStartDirectory(scratch);
    const GradeOutcome outcome = gradeFolder(args);
    if (outcome.refusal) {
      removeScratchFolder(scratch);
      return fail(kRefused, *outcome.refusal);
    }
    if (!args.csv.empty()) writeWholeHostFile(args.csv, pointTable(outcome));
    publishFolder(scratch, args.into);
    std::fputs(figureLines(outcome.figures).c_str(), stdout);
    return 0;
  } catch (const EndProgram& end) {
    removeScratchFolder(scratch);
    return fail(end.exitStatus, cp850::toUtf8(end.message));
  } catch (const std::filesystem::filesystem_error& e) {
    removeScratchFolder(scratch);
    return fail(kDiskError, e.what());
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  const GradeCommandLine line = parseGradeArguments(words);
  switch (line.kind) {
    case GradeCommandLine::Kind::Help:
      std::printf("%s\n%s", kGradeUsage, kGradeHelp);
      return 0;
    case GradeCommandLine::Kind::Usage:
      std::fprintf(stderr, "%s\n", kGradeUsage);
      return kRefused;
    case GradeCommandLine::Kind::Refused:
      return fail(kRefused, line.refusal);
    case GradeCommandLine::Kind::Run:
      break;
  }
  // No one to ask: a file error ends the run (the default hook).
  installDeviceErrorHook({});
  return run(line.arguments);
}
