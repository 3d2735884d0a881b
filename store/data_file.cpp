#include "store/data_file.h"

#include <algorithm>
#include <cstring>
#include <exception>
#include <utility>

#include "platform/whole_file.h"
#include "store/file_names.h"
#include "store/folder_state.h"

namespace {

std::uint64_t offsetOf(const DataFile& file, std::int32_t number) {
  return static_cast<std::uint64_t>(number - 1) * static_cast<std::uint64_t>(file.recordLength);
}

void countRecords(DataFile& file) {
  file.count = file.recordLength > 0
                   ? static_cast<std::int32_t>(file.copy.size / static_cast<std::uint64_t>(file.recordLength))
                   : 0;
}

// The whole file in one read. A skipped read leaves the copy unread, so that
// the next read asks the disk again.
bool loadCopy(DataFile& file) {
  FileCopy& copy = file.copy;
  if (copy.loaded) return true;
  copy.bytes.resize(static_cast<std::size_t>(copy.size));
  if (copy.size > 0) {
    const std::size_t got = readAt(file.handle, 0, copy.bytes.data(), copy.bytes.size());
    if (got == 0) {
      copy.bytes.clear();
      return false;
    }
    copy.bytes.resize(got);  // shorter than it was: the records past it are not there
  }
  copy.loaded = true;
  return true;
}

// The copy after a write of the record's bytes at its place, as the disk has it.
void putInCopy(DataFile& file, std::int32_t number, const std::uint8_t* in) {
  FileCopy& copy = file.copy;
  const auto length = static_cast<std::size_t>(file.recordLength);
  const auto at = static_cast<std::size_t>(offsetOf(file, number));
  if (copy.loaded) {
    if (copy.bytes.size() < at + length) {
      copy.bytes.resize(at + length);
      copy.changed = true;
    } else if (!copy.changed && std::memcmp(copy.bytes.data() + at, in, length) != 0) {
      copy.changed = true;
    }
    std::memcpy(copy.bytes.data() + at, in, length);
  }
  copy.size = std::max<std::uint64_t>(copy.size, at + length);
}

void forgetCopy(DataFile& file) { file.copy = FileCopy{}; }

// What the file is, with nothing of it in memory yet. path by value: it may
// be file.path itself.
void startDataFile(DataFile& file, std::string path, int recordLength, FileWrites writes) {
  file.path = std::move(path);
  file.recordLength = recordLength;
  file.writes = writes;
  forgetCopy(file);
}

}  // namespace

bool replaceWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  beforeDataFileChange(path);
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  return writeWholeFile(path, text);
}

// A failed open that the hook skipped leaves the handle closed; the length
// asked for next then fails and goes to the hook in its turn.
void openDataFile(DataFile& file, const std::string& path, int recordLength, FileWrites writes) {
  startDataFile(file, path, recordLength, writes);
  openRandomFile(file.handle, file.path);
  file.copy.size = fileLength(file.handle);
  countRecords(file);
}

void openDataFileWithCopy(DataFile& file, const std::string& path, int recordLength, std::vector<std::uint8_t> bytes,
                          std::size_t size) {
  openDataFile(file, path, recordLength, FileWrites::Gathered);
  if (file.copy.size != size || bytes.size() < size) return;
  bytes.resize(size);
  file.copy.bytes = std::move(bytes);
  file.copy.loaded = true;
}

void openScratchDataFile(DataFile& file, const std::string& besidePath, int recordLength) {
  startDataFile(file, besidePath, recordLength, FileWrites::Through);
  openScratchRandomFile(file.handle, besidePath);
  file.path = file.handle.dosPath;
  file.count = 0;
}

void openEmptyDataFile(DataFile& file, const std::string& path, int recordLength, FileWrites writes) {
  if (writes == FileWrites::Gathered) {
    // The old file stays whole on disk until the new one replaces it.
    if (file.handle.isOpen()) closeFile(file.handle);
    startDataFile(file, path, recordLength, writes);
    file.copy.loaded = true;
    file.copy.pending = true;
    file.copy.changed = true;
    file.count = 0;
    return;
  }
  openDataFile(file, path, recordLength);
  if (file.count >= 1) beforeDataFileChange(path);
  while (file.count >= 1) {
    closeDataFile(file);
    deleteFile(file.path);
    openDataFile(file, file.path, recordLength);
  }
}

void closeDataFile(DataFile& file) { closeDataFilesTogether({&file}); }

void closeDataFilesTogether(const std::vector<DataFile*>& files) {
  if (std::uncaught_exceptions() > 0) {
    for (DataFile* file : files) abandonDataFile(*file);
    return;
  }
  // Taken off the files first: a disk-full report during the writes closes
  // the current file again, and must neither write it out a second time nor
  // free the bytes being written. A file whose records were all written
  // again as they were is on disk already.
  std::vector<std::vector<std::uint8_t>> contents;
  std::vector<WholeFile> owed;
  contents.reserve(files.size());
  for (DataFile* file : files) {
    if (file->copy.pending && file->copy.changed) {
      contents.push_back(std::move(file->copy.bytes));
      const std::vector<std::uint8_t>& bytes = contents.back();
      owed.push_back({file->path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()}});
    }
    abandonDataFile(*file);
  }
  if (owed.empty()) return;
  // The folder marked while the copies are written, before any is renamed.
  writeWholeFiles(owed, [&] { beforeDataFileChange(owed.front().dosPath); });
}

void abandonDataFile(DataFile& file) {
  closeFile(file.handle);
  forgetCopy(file);
}

const std::uint8_t* bytesInCopy(DataFile& file, std::uint64_t offset, std::size_t n) {
  if (!loadCopy(file) || file.copy.bytes.size() < offset + n) return nullptr;
  return file.copy.bytes.data() + offset;
}

bool readWhole(DataFile& file) { return file.count < 1 || recordInCopy(file, 1) != nullptr; }

const std::uint8_t* recordInCopy(DataFile& file, std::int32_t number) {
  if (number < 1 || number > file.count) return nullptr;
  return bytesInCopy(file, offsetOf(file, number), static_cast<std::size_t>(file.recordLength));
}

void reserveRecords(DataFile& file, std::int32_t count) {
  if (count > 0)
    file.copy.bytes.reserve(static_cast<std::size_t>(count) * static_cast<std::size_t>(file.recordLength));
}

std::uint8_t* gatheredRecordBytes(DataFile& file, std::int32_t last) {
  if (file.writes != FileWrites::Gathered || last < 1 || !loadCopy(file)) return nullptr;
  FileCopy& copy = file.copy;
  const std::uint64_t end = offsetOf(file, last + 1);
  if (copy.bytes.size() < end) {
    copy.bytes.resize(static_cast<std::size_t>(end));
    copy.changed = true;
  }
  copy.size = std::max(copy.size, end);
  copy.pending = true;
  file.count = std::max(file.count, last);
  return copy.bytes.data();
}

void noteGatheredChange(DataFile& file) { file.copy.changed = true; }

void replaceGatheredBytes(DataFile& file, std::vector<std::uint8_t> bytes) {
  FileCopy& copy = file.copy;
  copy.bytes = std::move(bytes);
  copy.size = copy.bytes.size();
  copy.loaded = true;
  copy.pending = true;
  copy.changed = true;
  countRecords(file);
}

bool readRecordBytes(DataFile& file, std::int32_t number, std::uint8_t* out) {
  const std::uint8_t* bytes = recordInCopy(file, number);
  if (bytes == nullptr) return false;
  std::memcpy(out, bytes, static_cast<std::size_t>(file.recordLength));
  return true;
}

bool writeRecordBytes(DataFile& file, std::int32_t number, const std::uint8_t* in) {
  if (number < 1) return false;
  if (file.writes == FileWrites::Gathered) {
    if (!loadCopy(file)) return false;
    file.copy.pending = true;
  } else {
    beforeDataFileChange(file.path);
    if (!writeAt(file.handle, offsetOf(file, number), in, static_cast<std::size_t>(file.recordLength))) return false;
  }
  putInCopy(file, number, in);
  if (number > file.count) file.count = number;
  return true;
}
