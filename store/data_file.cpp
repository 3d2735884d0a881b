#include "store/data_file.h"

namespace {

std::uint64_t offsetOf(const DataFile& file, std::int32_t number) {
  return static_cast<std::uint64_t>(number - 1) * static_cast<std::uint64_t>(file.recordLength);
}

}  // namespace

// A failed open that the hook skipped leaves the handle closed; the length
// asked for next then fails and goes to the hook in its turn.
void openDataFile(DataFile& file, const std::string& path, int recordLength) {
  std::string name = path;  // path may be file.path itself
  file.path = name;
  file.recordLength = recordLength;
  file.count = 0;
  openRandomFile(file.handle, name);
  std::uint64_t length = fileLength(file.handle);
  if (recordLength > 0) file.count = static_cast<std::int32_t>(length / static_cast<std::uint64_t>(recordLength));
}

void openEmptyDataFile(DataFile& file, const std::string& path, int recordLength) {
  openDataFile(file, path, recordLength);
  while (file.count >= 1) {
    closeDataFile(file);
    deleteFile(file.path);
    openDataFile(file, file.path, recordLength);
  }
}

void closeDataFile(DataFile& file) { closeFile(file.handle); }

bool readRecordBytes(DataFile& file, std::int32_t number, std::uint8_t* out) {
  if (number < 1 || number > file.count) return false;
  auto length = static_cast<std::size_t>(file.recordLength);
  return readAt(file.handle, offsetOf(file, number), out, length) == length;
}

bool writeRecordBytes(DataFile& file, std::int32_t number, const std::uint8_t* in) {
  if (number < 1) return false;
  if (!writeAt(file.handle, offsetOf(file, number), in, static_cast<std::size_t>(file.recordLength))) return false;
  if (number > file.count) file.count = number;
  return true;
}
