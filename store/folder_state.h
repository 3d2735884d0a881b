#pragma once
// What a working folder knows of itself, in its text file ESTADO.TXT: whether
// the computed files are one finished run of the present inputs, and the
// kilometre lengths and axis slopes of the last run. One "NAME=value" a line:
//
//   RESULTADOS=ACTUALES            (or NO ACTUALES)
//   KILOMETROS=12=1002.50,13=998.00
//   PENDIENTE ENTRADA=-1.50
//   PENDIENTE SALIDA=0.80
//
// lengths in metres, slopes in percent, both with the decimals their fields
// take. A line of another name is passed over. A folder without the file
// (from a PC, or from a program before it) knows nothing and shows nothing.
// The file is written whole through a private scratch copy and renamed over.

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "store/km_lengths.h"

inline constexpr std::string_view kFolderStateFile = "ESTADO.TXT";

struct FolderState {
  bool known = false;    // the file is there
  bool current = true;   // the computed files are one finished run of the inputs
  std::map<int, double> kmLengths;       // km -> metres, of the last run
  std::optional<std::string> entrySlope;  // percent as the field keeps it ("-1.50")
  std::optional<std::string> exitSlope;
  bool operator==(const FolderState&) const = default;
};

std::string folderStateText(const FolderState& state);
FolderState parseFolderState(std::string_view text);

// workingDirectory in DOS form ("C:\OBRA\", or "" for the start directory).
FolderState readFolderState(const std::string& workingDirectory);
// false when the error hook skipped a step: the file is as it was.
bool writeFolderState(const std::string& workingDirectory, const FolderState& state);

// The files a calculation writes whole (PLATFORM.DAT's geometry, computed
// in place, is told by its records).
bool isComputedFile(std::string_view name);
// What a view of such a file says, on row 1, while the results are not current.
inline constexpr std::string_view kNotCurrentNotice = " NO ACTUALES ";

// True when the folder says its results are not current (never for a folder
// that says nothing).
bool resultsNotCurrent(const std::string& workingDirectory);

// Whatever changes a data file calls this first, with the file's path: a
// process that holds the folder for writing marks its results not current
// (once; a folder already marked is left alone). Nothing for a process that
// does not hold the folder (a test writing its fixtures).
void beforeDataFileChange(const std::string& dataFilePath);

// A finished run: the results current, with what it was given.
void markResultsCurrent(const std::string& workingDirectory, const std::map<int, double>& kmLengths,
                        const std::string& entrySlope, const std::string& exitSlope);

// The lengths a kilometre table was given (its last entry, the end's own
// distance from its milestone, is no length).
std::map<int, double> typedKmLengths(const KmLengthTable& table);
// "12=1002.50,13=998.00", the form --km-lengths takes.
std::string kmLengthsText(const std::map<int, double>& lengths);
// A slope ratio as the percent the field shows ("-1.50").
std::string slopePercentText(float ratio);
