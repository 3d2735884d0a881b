#pragma once
// The data files of a working directory, by the names every part opens them by.

#include <array>
#include <string>
#include <string_view>

#include "store/file_kind.h"
#include "store/records.h"

inline constexpr std::string_view kPlatformFile = "PLATFORM.DAT";
inline constexpr std::string_view kGeometryChangesFile = "PERALTES.DAT";
inline constexpr std::string_view kIntermediateGeometryFile = "INTERPLA.DAT";
inline constexpr std::string_view kLevellingFile = "LEVELING.DAT";
inline constexpr std::string_view kRegularizationFile = "REGTRANS.DAT";
inline constexpr std::string_view kAxisLevellingFile = "INTERLEV.DAT";
inline constexpr std::string_view kIntermediateRegularizationFile = "INTERREG.DAT";
inline constexpr std::string_view kThicknessChangesFile = "THICKNES.DAT";
inline constexpr std::string_view kStructuralFile = "STRUCTAL.DAT";
inline constexpr std::string_view kLongitudinalFile = "LONREGUL.DAT";

// A data file: its name and the records it holds.
struct DataFileSpec {
  std::string_view name;
  RecordKind record = RecordKind::None;
  int recordLength = 0;
};

// Every data file, the one list of them.
inline constexpr std::array<DataFileSpec, 10> kDataFiles = {{
    {kPlatformFile, RecordKind::Geometry, GeometryRecord::length},
    {kGeometryChangesFile, RecordKind::Geometry, GeometryRecord::length},
    {kIntermediateGeometryFile, RecordKind::Geometry, GeometryRecord::length},
    {kLevellingFile, RecordKind::Levelling, LevellingRecord::length},
    {kAxisLevellingFile, RecordKind::AxisLevel, AxisLevelRecord::length},
    {kRegularizationFile, RecordKind::Regularization, RegularizationRecord::length},
    {kIntermediateRegularizationFile, RecordKind::IntermediateRegularization, IntermediateRegularizationRecord::length},
    {kThicknessChangesFile, RecordKind::Thickness, ThicknessRecord::length},
    {kStructuralFile, RecordKind::Thickness, ThicknessRecord::length},
    {kLongitudinalFile, RecordKind::Longitudinal, LongitudinalRecord::length},
}};

// The data file of the name; nothing for a name that is no data file.
constexpr const DataFileSpec* findDataFile(std::string_view name) {
  for (const DataFileSpec& file : kDataFiles)
    if (file.name == name) return &file;
  return nullptr;
}
// The data file of a name known to be one: a name that is none fails to compile.
// (It compares names, not pointers: under the sanitizers GCC cannot compare
// a pointer into the table with nullptr in a constant expression.)
consteval DataFileSpec dataFile(std::string_view name) {
  for (const DataFileSpec& file : kDataFiles)
    if (file.name == name) return file;
  throw "no data file of that name";
}

// The working directory (DOS form, ending in a backslash or empty) plus the name.
inline std::string dataFilePath(const std::string& workingDirectory, std::string_view name) {
  return workingDirectory + std::string(name);
}
