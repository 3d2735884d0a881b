#include "tools/cli/data_file_checks.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "calc/record_checks.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "store/data_file.h"
#include "store/file_names.h"
#include "store/index.h"
#include "tools/cli/input_file.h"
#include "tools/cli/typed_values.h"

namespace {

template <class Record>
std::optional<UntypableValue> firstUntypable(DataFile& file, const IndexArray& index, std::string_view name) {
  if (auto found = firstUntypableValue<Record>(file, index, name)) return found;
  if constexpr (std::is_same_v<Record, LevellingRecord>) return firstUntypableUsableEnd(file, index, name);
  return std::nullopt;
}

template <class Record>
std::optional<std::string> recordsRefusal(std::string_view name, FileCheck check) {
  const std::string path = dataFilePath("", name);
  DataFile file;
  IndexArray index;
  openIndexedFile(file, index, path, Record::length);
  std::optional<std::string> refusal;
  if (const auto key = firstMalformedKey(index)) {
    refusal = std::string(name) + ": the key " + quotedKey(*key) + " is not a profile key";
  } else if (const auto twice = firstDuplicateKey(index)) {
    refusal = std::string(name) + " holds two records of key " + quotedKey(*twice);
  } else if (check == FileCheck::Keys) {
  } else if (const auto found = firstUntypable<Record>(file, index, name)) {
    refusal = untypableLine(*found);
  }
  closeDataFile(file);
  return refusal;
}

std::optional<std::string> fileRefusal(const DataFileSpec& file, FileCheck check) {
  switch (file.record) {
    case RecordKind::Geometry:
      return recordsRefusal<GeometryRecord>(file.name, check);
    case RecordKind::Levelling:
      return recordsRefusal<LevellingRecord>(file.name, check);
    case RecordKind::AxisLevel:
      return recordsRefusal<AxisLevelRecord>(file.name, check);
    case RecordKind::Regularization:
      return recordsRefusal<RegularizationRecord>(file.name, check);
    case RecordKind::IntermediateRegularization:
      return recordsRefusal<IntermediateRegularizationRecord>(file.name, check);
    case RecordKind::Longitudinal:
      return recordsRefusal<LongitudinalRecord>(file.name, check);
    case RecordKind::Thickness:
      return recordsRefusal<ThicknessRecord>(file.name, check);
    case RecordKind::None:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::string untypableLine(const UntypableValue& found) {
  char value[32];
  std::snprintf(value, sizeof value, "%g", static_cast<double>(found.value));
  return std::string(found.file) + ": record " + quotedKey(found.key) + ", field " + std::string(found.field) +
         " holds " + value + ", a value no form can type";
}

std::optional<std::string> oversizedFile(std::string_view file) {
  const std::string path = hostPath(std::string(file));
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error || std::filesystem::is_directory(status)) return std::nullopt;  // left to the open, which says why
  // A FIFO would wait for a writer and a device may never end.
  if (!std::filesystem::is_regular_file(status)) return std::string(file) + " is not a regular file";
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (error || size <= kDataFileLimit) return std::nullopt;
  return std::string(file) + " holds " + mebibytes(size) + ", more than the " + mebibytes(kDataFileLimit) +
         " a data file may hold";
}

std::optional<std::string> dataFilesRefusal(std::span<const std::string_view> files, FileCheck check) {
  // Every size first: no file is read while another is too large.
  for (std::string_view name : files)
    if (auto refusal = oversizedFile(name)) return refusal;
  for (std::string_view name : files) {
    const DataFileSpec* file = findDataFile(name);
    if (file == nullptr || !fileExists(dataFilePath("", name))) continue;
    if (auto refusal = fileRefusal(*file, check)) return refusal;
  }
  return std::nullopt;
}
