/*
 * Checks data files and returns the first fault found as one line of text, or nullopt.
 * dataFilesRefusal goes over the names twice: first for the sizes, then to read each file into one
 * shared RecordsRead and check its keys and, on request, its values. The first fault ends the
 * check, so the order of the names decides which is reported. readKeysChecked and oversizedFile
 * also serve callers that run the two passes themselves.
 */
#include "tools/cli/data_file_checks.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "calc/record_checks.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "store/file_names.h"
#include "tools/cli/input_file.h"
#include "tools/cli/typed_values.h"

namespace {

template <class Record>
std::optional<UntypableValue> firstUntypable(const RecordsRead& file, std::string_view name) {
  if (auto found = firstUntypableValue<Record>(file, file.index, name)) return found;
  // Levelling records get this second test only once the general one has found nothing, so a fault
  // found there is reported first.
  if constexpr (std::is_same_v<Record, LevellingRecord>) return firstUntypableUsableEnd(file, name);
  return std::nullopt;
}

template <class Record>
std::optional<std::string> recordsRefusal(std::string_view name, FileCheck check, RecordsRead& file) {
  if (auto refusal = readKeysChecked(name, Record::length, file)) return refusal;
  if (check == FileCheck::Keys) return std::nullopt;
  if (const auto found = firstUntypable<Record>(file, name)) return untypableLine(*found);
  return std::nullopt;
}

// Turns the record kind, known only at run time, into the record type whose length and fields the
// templates need. A file of kind None passes without being read.
std::optional<std::string> fileRefusal(const DataFileSpec& file, FileCheck check, RecordsRead& read) {
  switch (file.record) {
    case RecordKind::Geometry:
      return recordsRefusal<GeometryRecord>(file.name, check, read);
    case RecordKind::Levelling:
      return recordsRefusal<LevellingRecord>(file.name, check, read);
    case RecordKind::AxisLevel:
      return recordsRefusal<AxisLevelRecord>(file.name, check, read);
    case RecordKind::Regularization:
      return recordsRefusal<RegularizationRecord>(file.name, check, read);
    case RecordKind::IntermediateRegularization:
      return recordsRefusal<IntermediateRegularizationRecord>(file.name, check, read);
    case RecordKind::Longitudinal:
      return recordsRefusal<LongitudinalRecord>(file.name, check, read);
    case RecordKind::Thickness:
      return recordsRefusal<ThicknessRecord>(file.name, check, read);
    case RecordKind::None:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> keysRefusal(std::string_view file, const IndexArray& index) {
  const KeyProblem problem = firstKeyProblem(index);
  switch (problem.kind) {
    case KeyProblem::Kind::Malformed:
      return std::string(file) + ": the key " + quotedKey(problem.key) + " is not a profile key";
    case KeyProblem::Kind::Twice:
      return std::string(file) + " holds two records of key " + quotedKey(problem.key);
    case KeyProblem::Kind::None:
      break;
  }
  return std::nullopt;
}

// Applies no size limit of its own, so oversizedFile has to pass the file first. The index stays
// filled on a refusal as well.
std::optional<std::string> readKeysChecked(std::string_view file, int recordLength, RecordsRead& read) {
  // The same RecordsRead may still describe the previous file; without this reset a missing file
  // would seem to hold that file's records.
  read.index.clear();
  read.size = 0;
  const std::string path = dataFilePath("", file);
  if (!fileExists(path)) return std::nullopt;
  readRecords(path, recordLength, read);
  return keysRefusal(file, read.index);
}

std::string untypableLine(const UntypableValue& found) {
  char value[32];
  // Six significant digits are kept, so the line may show a rounded value: 1234567 appears as
  // 1.23457e+06.
  std::snprintf(value, sizeof value, "%g", static_cast<double>(found.value));
  return std::string(found.file) + ": record " + quotedKey(found.key) + ", field " + std::string(found.field) +
         " holds " + value + ", a value no form can type";
}

std::optional<std::string> oversizedFile(std::string_view file, std::uint64_t* largest) {
  const std::string path = hostPath(std::string(file));
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || std::filesystem::is_directory(status)) return std::nullopt;  // left to the open, which says why
  // A FIFO would wait for a writer and a device may never end.
  if (!std::filesystem::is_regular_file(status)) return std::string(file) + " is not a regular file";
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  // The size can fail to be read even after the status was. That is no refusal here, so nullopt
  // does not prove that the file can be opened.
  if (error) return std::nullopt;
  if (size <= kDataFileLimit) {
    if (largest != nullptr) *largest = std::max<std::uint64_t>(*largest, size);
    return std::nullopt;
  }
  return std::string(file) + " holds " + mebibytes(size) + ", more than the " + mebibytes(kDataFileLimit) +
         " a data file may hold";
}

std::optional<std::string> dataFilesRefusal(std::span<const std::string_view> files, FileCheck check) {
  // Every size first: no file is read while another is too large.
  std::uint64_t largest = 0;
  for (std::string_view name : files)
    if (auto refusal = oversizedFile(name, &largest)) return refusal;
  RecordsRead read;  // one room for the bytes of every file, the largest's
  makeRoom(read, largest);
  for (std::string_view name : files) {
    const DataFileSpec* file = findDataFile(name);
    // A name without a specification has had its size checked, but its records are not read.
    if (file == nullptr) continue;
    if (auto refusal = fileRefusal(*file, check, read)) return refusal;
  }
  return std::nullopt;
}
