#pragma once
// The checks of the data files that every tool makes before it reads them
// for its work and before it writes anything, so that a damaged or foreign
// file is refused by name instead of read, dropped or drawn.

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "calc/record_checks.h"
#include "tools/cli/input_file.h"

// Left to the implementer: the most a data file may hold. A stretch of
// 1000 km levelled every 20 m is 50,000 profiles, 4 MB of LEVELING.DAT; the
// program's own indexes count records in 16 bits (32,767). 64 MiB is far
// above both, and small enough to read whole on any machine.
inline constexpr std::uint64_t kDataFileLimit = 64 * kMiB;

// What is checked of each file.
enum class FileCheck {
  Keys,    // the size and every key: in the key editor's form, none twice
  Values,  // and every number a value a form or a step could have written
};

// Of the files of the start directory that are there (a missing one holds
// no record): one larger than the limit (before any of it is read), a key
// not in the form the key editor builds (" 12+ 045.67"), two records of one
// key, and with FileCheck::Values a value no form can type. The line naming
// the first fault, its file, key and field, or nothing.
std::optional<std::string> dataFilesRefusal(std::span<const std::string_view> files, FileCheck check);
inline std::optional<std::string> dataFilesRefusal(std::initializer_list<std::string_view> files, FileCheck check) {
  return dataFilesRefusal(std::span<const std::string_view>(files.begin(), files.size()), check);
}

// A key of the sorted index not in the key editor's form, else one held
// twice, named: "F: the key \" 12+0a5.00\" is not a profile key", "F holds
// two records of key \" 12+ 980.00\"".
std::optional<std::string> keysRefusal(std::string_view file, const IndexArray& index);
// Reads the file of the start directory whole (a missing one holds no record
// and stays missing) and checks its keys.
std::optional<std::string> readKeysChecked(std::string_view file, int recordLength, RecordsRead& read);

// "LEVELING.DAT: record \" 12+ 980.00\", field axisReading holds nan, a value no form can type"
std::string untypableLine(const UntypableValue& found);

// A file larger than the limit, or not a regular file (a FIFO, a device),
// named; nothing when it is within it or missing. size, when given, is raised
// to the file's size within the limit.
std::optional<std::string> oversizedFile(std::string_view file, std::uint64_t* size = nullptr);
