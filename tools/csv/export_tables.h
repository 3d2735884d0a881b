#pragma once
// The data files of a working directory as CSV tables, one row per record in
// road order.

#include <string>
#include <vector>

struct CsvFile {
  std::string name;   // PLATFORM.csv, ...
  std::string bytes;  // UTF-8
};

// One table per data file present in the working directory (DOS form, "" for
// the start directory): PLATFORM, PERALTES, INTERPLA, LEVELING, INTERLEV,
// REGTRANS, INTERREG, THICKNES and LONREGUL. With decimalComma the cells are
// separated by ";" and the decimal mark is ",".
std::vector<CsvFile> exportTables(const std::string& workingDirectory, bool decimalComma);

// "PLATFORM.csv" for "PLATFORM.DAT".
std::string csvNameOf(std::string_view dataName);
