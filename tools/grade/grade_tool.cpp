#include "tools/grade/grade_tool.h"

#include <filesystem>
#include <stdexcept>

#include "tools/cli/data_file_checks.h"
#include "tools/cli/tool_frame.h"
#include "tools/cli/typed_values.h"
#include "tools/grade/folder_copy.h"
#include "tools/grade/grade_output.h"
#include "tools/grade/grade_run.h"
#include "platform/drives.h"
#include "platform/folder_lock.h"
#include "platform/whole_file.h"
#include "store/file_names.h"
#include "store/working_folder.h"

std::string gradeIntoFolder(const GradeArguments& args) {
  std::error_code error;
  if (!std::filesystem::is_directory(args.directory, error)) refuse("no working directory " + quotedText(args.directory));
  if (auto refusal = intoRefusal(args.directory, args.into)) refuse(*refusal);
  if (!args.csv.empty())
    if (auto refusal = csvRefusal(args.directory, args.csv)) refuse(*refusal);
  // Nothing is copied while a data file is past the limit or no regular file.
  setStartDirectory(args.directory);
  for (const DataFileSpec& file : kDataFiles)
    if (auto refusal = oversizedFile(file.name)) refuse(*refusal);
  try {
    ScratchFolder scratch(args.into);
    {
      // The run is copied under its folder's shared lock: never a pair half
      // replaced. The copy is all that is read of DIR.
      FolderLock source;
      const FolderLockOutcome held = lockFolder(source, args.directory, FolderAccess::Read, "capavial-grade");
      if (!held.taken) throw ToolExit{kDiskErrorStatus, folderRefusalLine(printable(args.directory), held)};
      copyFolderFiles(args.directory, scratch.path);
    }
    setStartDirectory(scratch.path);
    const GradeOutcome outcome = gradeFolder(args);
    scratch.publish(args.into);
    // After DIR2 is in place, so that the table may go into it.
    if (!args.csv.empty()) writeWholeHostFile(args.csv, pointTable(outcome));
    return figureLines(outcome.figures);
  } catch (const std::filesystem::filesystem_error& e) {
    throw ToolExit{kDiskErrorStatus, e.what()};
  } catch (const std::runtime_error& e) {  // the solver gave up
    throw ToolExit{kDiskErrorStatus, e.what()};
  }
}
