#include "tools/csv/export_tables.h"

#include "tools/csv/csv_text.h"
#include "tools/csv/key_cells.h"
#include "tools/csv/number_cells.h"
#include "store/record_fields.h"
#include "platform/file_system.h"
#include "store/data_file.h"
#include "store/file_names.h"

namespace {

template <class R>
std::string headerLine(char separator) {
  std::vector<std::string> cells{std::string(kKeyColumn)};
  for (const RecordField<R>& c : fieldsOf<R>()) cells.emplace_back(c.name);
  return csvLine(cells, separator);
}

template <class R>
std::string recordLine(const R& record, char separator, bool decimalComma) {
  std::vector<std::string> cells{keyCell(record.profileKey)};
  for (const RecordField<R>& c : fieldsOf<R>()) {
    const float value = record.*c.member;
    cells.push_back(isBlank(value) ? std::string() : singleCell(value, decimalComma));
  }
  return csvLine(cells, separator);
}

template <class R>
std::string exportTable(const std::string& path, bool decimalComma) {
  const char separator = decimalComma ? ';' : ',';
  DataFile file;
  IndexArray index;
  openIndexedFile(file, index, path, R::length);
  std::string text = headerLine<R>(separator);
  for (const IndexEntry& entry : index) {
    R record;
    if (readRecord(file, entry.record, record)) text += recordLine(record, separator, decimalComma);
  }
  closeDataFile(file);
  return text;
}

using Exporter = std::string (*)(const std::string& path, bool decimalComma);

struct ExportedFile {
  std::string_view name;
  Exporter exporter;
};

constexpr ExportedFile kExported[] = {
    {kPlatformFile, &exportTable<GeometryRecord>},
    {kGeometryChangesFile, &exportTable<GeometryRecord>},
    {kIntermediateGeometryFile, &exportTable<GeometryRecord>},
    {kLevellingFile, &exportTable<LevellingRecord>},
    {kAxisLevellingFile, &exportTable<AxisLevelRecord>},
    {kRegularizationFile, &exportTable<RegularizationRecord>},
    {kIntermediateRegularizationFile, &exportTable<IntermediateRegularizationRecord>},
    {kThicknessChangesFile, &exportTable<ThicknessRecord>},
    {kLongitudinalFile, &exportTable<LongitudinalRecord>},
};

}  // namespace

std::string csvNameOf(std::string_view dataName) {
  return std::string(dataName.substr(0, dataName.rfind('.'))) + ".csv";
}

std::vector<CsvFile> exportTables(const std::string& workingDirectory, bool decimalComma) {
  std::vector<CsvFile> tables;
  for (const ExportedFile& f : kExported) {
    const std::string path = dataFilePath(workingDirectory, f.name);
    // Only the files there are: exporting creates none.
    if (fileExists(path)) tables.push_back({csvNameOf(f.name), f.exporter(path, decimalComma)});
  }
  return tables;
}
