// capavial-csv: the data files of a working directory as spreadsheets, rows
// of a spreadsheet loaded into them, and a point survey turned into levellings.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/csv/export_tables.h"
#include "tools/cli/typed_values.h"
#include "tools/csv/faults.h"
#include "tools/csv/import_csv.h"
#include "tools/csv/measurement_table.h"
#include "tools/csv/survey.h"
#include "tools/csv/arguments.h"
#include "tools/cli/data_file_checks.h"
#include "tools/cli/input_file.h"
#include "tools/csv/csv_text.h"
#include "store/file_names.h"
#include "tools/cli/folder_entry.h"
#include "tools/cli/remembered_values.h"
#include "store/folder_state.h"
#include "tools/cli/tool_frame.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/whole_file.h"
#include "store/file_group.h"

namespace {

// A survey of a million points is some 40 MB.
constexpr std::uint64_t kCsvLimit = 256 * kMiB;

int refuseFaults(const std::vector<std::string>& faults) {
  for (const std::string& f : faults) std::fprintf(stderr, "%s\n", withoutControls(f).c_str());
  return kRefusedStatus;
}

bool isDirectory(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}


int exportFiles(const CsvArguments& a) {
  const std::string folder = a.outFolder.empty() ? a.directory : a.outFolder;
  if (!isDirectory(folder)) refuse("--out: no folder " + printable(folder));
  // Read under the folder's shared lock: never a pair half replaced.
  FolderLock lock;
  enterToolFolder(lock, a.directory, FolderAccess::Read, "capavial-csv");
  // Only read: a read-only folder or medium does.
  setFilesReadOnly(true);
  // Values no form can type are exported as NaN and Inf, to be mended in the sheet.
  std::vector<std::string_view> names;
  for (const DataFileSpec& file : kDataFiles) names.push_back(file.name);
  if (auto refusal = dataFilesRefusal(names, FileCheck::Keys)) refuse(*refusal);
  std::vector<CsvFile> tables = exportTables("", a.decimalComma);
  RunValues values{a.kmLengths, {}, {}};
  takeRememberedValues("capavial-csv", values, false);
  // Tonnes and tack coat are columns of MEDICIONES.csv, which the lengths
  // bring, given or remembered.
  if ((a.densities || a.tackCoat) && !values.kmLengths)
    refuse(std::string(a.densities ? "--density" : "--tack-coat") + " needs --km-lengths (MEDICIONES.csv)");
  // The data files go out whatever; the measurements only of a finished run.
  const bool measurementsRefused = values.kmLengths && resultsNotCurrent("");
  if (values.kmLengths && !measurementsRefused) {
    MeasurementTable measurements = measurementTable("", *values.kmLengths, {a.decimalComma, a.densities, a.tackCoat});
    if (!measurements.refusal.empty()) refuse(measurements.refusal);
    tables.push_back({"MEDICIONES.csv", std::move(measurements.bytes)});
  }
  // Each table appears whole or not at all.
  for (const CsvFile& t : tables) {
    if (!writeWholeHostFile(folder + "/" + t.name, t.bytes)) return kDiskErrorStatus;
    std::printf("%s\n", t.name.c_str());
  }
  if (measurementsRefused) throw ToolExit{kDiskErrorStatus, "MEDICIONES.csv: " + notCurrentLine(a.directory)};
  return 0;
}

int importFile(const CsvArguments& a) {
  std::string text = readInputFile(a.csvFile, kCsvLimit, "capavial-csv");
  const std::string target = a.into.empty() ? defaultTarget(a.csvFile) : a.into;
  FolderLock lock;
  enterToolFolder(lock, a.directory, FolderAccess::Write, "capavial-csv");
  // The files the rows merge into and the stretch they are checked against.
  if (auto refusal = dataFilesRefusal({kPlatformFile, upperAscii(target), kRegularizationFile, kAxisLevellingFile},
                                      FileCheck::Keys))
    refuse(*refusal);
  const ImportOutcome outcome = importRows("", std::move(text), a.csvFile, target, a.replace, a.decimalComma);
  if (!outcome.refusal.empty()) refuse(outcome.refusal);
  if (!outcome.faults.empty()) return refuseFaults(outcome.faults);
  if (!replaceFilesTogether("", outcome.files)) return kDiskErrorStatus;
  std::string names;
  for (const ReplacementFile& f : outcome.files) names += (names.empty() ? "" : " and ") + f.name;
  std::printf("%s: %d added, %d replaced\n", names.c_str(), outcome.added, outcome.replaced);
  return 0;
}

int surveyFile(const CsvArguments& a) {
  std::string text = readInputFile(a.csvFile, kCsvLimit, "capavial-csv");
  FolderLock lock;
  enterToolFolder(lock, a.directory, FolderAccess::Write, "capavial-csv");
  if (auto refusal = dataFilesRefusal({kPlatformFile, kLevellingFile, kRegularizationFile, kAxisLevellingFile},
                                      FileCheck::Keys))
    refuse(*refusal);
  RunValues values{a.kmLengths, {}, {}};
  takeRememberedValues("capavial-csv", values, false);
  const SurveyOutcome outcome = surveyRows("", std::move(text), a.csvFile, {values.kmLengths, a.decimalComma});
  if (!outcome.refusal.empty()) refuse(outcome.refusal);
  if (!outcome.faults.empty()) return refuseFaults(outcome.faults);
  if (!outcome.files.empty() && !replaceFilesTogether("", outcome.files)) return kDiskErrorStatus;
  std::fputs(outcome.summary.c_str(), stdout);
  return 0;
}

int run(const std::vector<std::string>& words) {
  const ParsedArguments parsed = parseCsvArguments(words);
  if (!parsed.arguments) refuse(parsed.error);
  const CsvArguments& a = *parsed.arguments;
  if (!isDirectory(a.directory)) refuse("no working directory " + printable(a.directory));
  switch (a.command) {
    case CsvCommand::Export:
      return exportFiles(a);
    case CsvCommand::Import:
      return importFile(a);
    case CsvCommand::Survey:
      return surveyFile(a);
    case CsvCommand::Help:
      break;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return runTool({"capavial-csv", kCsvUsage, ""}, argc, argv, run); }
