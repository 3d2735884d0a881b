#include "store/scratch_file.h"

#include "platform/file_system.h"

namespace {

// TEMPORAL.DAT in the directory of the data file.
std::string scratchPathBeside(const std::string& path) {
  std::size_t end = path.find_last_of("\\:");
  return (end == std::string::npos ? std::string() : path.substr(0, end + 1)) + "TEMPORAL.DAT";
}

// Opens the scratch file empty; one left over from an interrupted run is
// emptied first, a trailing partial record included.
bool openEmptyScratch(RandomFile& scratch, const std::string& path) {
  openRandomFile(scratch, path);
  if (fileLength(scratch) == 0) return true;
  closeFile(scratch);
  deleteFile(path);
  openRandomFile(scratch, path);
  return fileLength(scratch) == 0;
}

}  // namespace

bool replaceThroughScratch(const std::string& path, const std::uint8_t* bytes, std::size_t n) {
  const std::string scratchPath = scratchPathBeside(path);
  RandomFile scratch;
  if (!openEmptyScratch(scratch, scratchPath)) return false;
  if (n > 0 && !writeAt(scratch, 0, bytes, n)) return false;
  if (!flushFile(scratch)) return false;
  closeFile(scratch);
  renameFile(scratchPath, path);
  return true;
}
