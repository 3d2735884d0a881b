#pragma once
// The data files of a working directory, by the names every part opens them by.

#include <array>
#include <string>
#include <string_view>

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

// All of them.
inline constexpr std::array<std::string_view, 10> kDataFiles = {
    kPlatformFile,       kGeometryChangesFile, kIntermediateGeometryFile,       kLevellingFile,
    kRegularizationFile, kAxisLevellingFile,   kIntermediateRegularizationFile, kThicknessChangesFile,
    kStructuralFile,     kLongitudinalFile};

// The scratch file through which a data file is replaced whole.
inline constexpr std::string_view kTemporaryFile = "TEMPORAL.DAT";

// The working directory (DOS form, ending in a backslash or empty) plus the name.
inline std::string dataFilePath(const std::string& workingDirectory, std::string_view name) {
  return workingDirectory + std::string(name);
}

// TEMPORAL.DAT in the directory of a data file's path.
inline std::string temporaryPathBeside(const std::string& path) {
  const std::size_t end = path.find_last_of("\\:");
  return (end == std::string::npos ? std::string() : path.substr(0, end + 1)) + std::string(kTemporaryFile);
}
