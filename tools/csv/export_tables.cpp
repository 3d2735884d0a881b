/*
 * Turns the fixed-length record files present in a working directory into CSV texts held in
 * memory. exportTables walks kDataFiles, and exporterOf picks the exportTable instance for each
 * file's record type, which reads the records through the file's index, so the rows follow index
 * order. Header and rows both take their columns from fieldsOf, which keeps them aligned.
 */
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

// A blank field gives an empty cell, which keeps it distinct from a stored 0.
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
  // The separator must differ from the decimal mark, or an unquoted 3,75 would read as two cells.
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

// exportTables calls the result without testing it, so the record kind of every file it exports
// needs a case here.
Exporter exporterOf(RecordKind kind) {
  switch (kind) {
    case RecordKind::Geometry: return &exportTable<GeometryRecord>;
    case RecordKind::Levelling: return &exportTable<LevellingRecord>;
    case RecordKind::AxisLevel: return &exportTable<AxisLevelRecord>;
    case RecordKind::Regularization: return &exportTable<RegularizationRecord>;
    case RecordKind::IntermediateRegularization: return &exportTable<IntermediateRegularizationRecord>;
    case RecordKind::Longitudinal: return &exportTable<LongitudinalRecord>;
    case RecordKind::Thickness: return &exportTable<ThicknessRecord>;
    case RecordKind::None: break;
  }
  return nullptr;
}

}  // namespace

// A name without a dot is kept whole, because substr takes npos as "to the end".
std::string csvNameOf(std::string_view dataName) {
  return std::string(dataName.substr(0, dataName.rfind('.'))) + ".csv";
}

std::vector<CsvFile> exportTables(const std::string& workingDirectory, bool decimalComma) {
  std::vector<CsvFile> tables;
  for (const DataFileSpec& f : kDataFiles) {
    // STRUCTAL.DAT lives only from the structural step to the longitudinal
    // one, which deletes it: a scratch file of the calculation, not a result.
    if (f.name == kStructuralFile) continue;
    const std::string path = dataFilePath(workingDirectory, f.name);
    // Only the files there are: exporting creates none.
    if (fileExists(path)) tables.push_back({csvNameOf(f.name), exporterOf(f.record)(path, decimalComma)});
  }
  return tables;
}
