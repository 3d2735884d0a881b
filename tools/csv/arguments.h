#pragma once
// The command line of capavial-csv.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/measurements.h"

enum class CsvCommand { Help, Export, Import, Survey };

struct CsvArguments {
  CsvCommand command = CsvCommand::Help;
  std::string directory;  // host path of the working directory
  std::string csvFile;    // import and survey
  std::string outFolder;  // export; empty for the directory itself
  std::string into;       // import; empty for the CSV's own name
  std::optional<std::map<int, double>> kmLengths;  // export, survey
  // export: writes ";" and ","; import, survey: the file's decimal mark is ","
  bool decimalComma = false;
  bool replace = false;
  // export: the columns of MEDICIONES.csv for a budget.
  std::optional<LayerDensities> densities;
  bool tackCoat = false;
};

inline constexpr const char* kCsvUsage =
    "usage: capavial-csv export DIR [--out FOLDER] [--km-lengths KM=LENGTH[,KM=LENGTH...]] [--decimal-comma]\n"
    "                               [--density LAYER=T/M3[,LAYER=T/M3...]] [--tack-coat]\n"
    "       capavial-csv import DIR FILE.csv [--into NAME.DAT] [--replace] [--decimal-comma]\n"
    "       capavial-csv survey DIR POINTS.csv [--km-lengths KM=LENGTH[,KM=LENGTH...]] [--decimal-comma]";

struct ParsedArguments {
  std::optional<CsvArguments> arguments;
  std::string error;  // one line naming what is wrong, when there are no arguments
};
ParsedArguments parseCsvArguments(const std::vector<std::string>& words);
