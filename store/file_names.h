#pragma once
// The data files of a working directory, by the names every part opens them by.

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

// The working directory (DOS form, ending in a backslash or empty) plus the name.
inline std::string dataFilePath(const std::string& workingDirectory, std::string_view name) {
  return workingDirectory + std::string(name);
}
