// capavial-csv: the data files of a working directory as spreadsheets, rows
// of a spreadsheet loaded into them, and a point survey turned into levellings.

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tools/csv/export_tables.h"
#include "tools/cli/typed_values.h"
#include "tools/csv/faults.h"
#include "tools/csv/import_csv.h"
#include "tools/csv/measurement_table.h"
#include "tools/csv/survey.h"
#include "tools/csv/arguments.h"
#include "platform/cp850.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/unwind.h"
#include "platform/whole_file.h"
#include "store/file_group.h"

namespace {

constexpr int kRefused = 2;

int refuse(const std::string& line) {
  std::fprintf(stderr, "capavial-csv: %s\n", line.c_str());
  return kRefused;
}

int refuseFaults(const std::vector<std::string>& faults) {
  for (const std::string& f : faults) std::fprintf(stderr, "%s\n", f.c_str());
  return kRefused;
}

bool isDirectory(const std::string& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

// The working directory's files are reached through the drive layer, as the
// program reaches them; one interrupted replacement is completed first.
void enterWorkingDirectory(const std::string& directory) {
  setStartDirectory(directory);
  finishInterruptedReplacement("");
}

bool readText(const std::string& path, std::string& text) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

int exportFiles(const CsvArguments& a) {
  const std::string folder = a.outFolder.empty() ? a.directory : a.outFolder;
  if (!isDirectory(folder)) return refuse("--out: no folder " + printable(folder));
  enterWorkingDirectory(a.directory);
  std::vector<CsvFile> tables = exportTables("", a.decimalComma);
  if (a.kmLengths) {
    MeasurementTable measurements = measurementTable("", *a.kmLengths, a.decimalComma);
    if (!measurements.refusal.empty()) return refuse(measurements.refusal);
    tables.push_back({"MEDICIONES.csv", std::move(measurements.bytes)});
  }
  // Each table appears whole or not at all.
  for (const CsvFile& t : tables) {
    if (!writeWholeHostFile(folder + "/" + t.name, t.bytes)) return 1;
    std::printf("%s\n", t.name.c_str());
  }
  return 0;
}

int importFile(const CsvArguments& a) {
  std::string text;
  if (!readText(a.csvFile, text)) return refuse("cannot read " + printable(a.csvFile));
  const std::string target = a.into.empty() ? defaultTarget(a.csvFile) : a.into;
  enterWorkingDirectory(a.directory);
  const ImportOutcome outcome = importRows("", text, a.csvFile, target, a.replace);
  if (!outcome.refusal.empty()) return refuse(outcome.refusal);
  if (!outcome.faults.empty()) return refuseFaults(outcome.faults);
  if (!replaceFilesTogether("", outcome.files)) return 1;
  std::string names;
  for (const ReplacementFile& f : outcome.files) names += (names.empty() ? "" : " and ") + f.name;
  std::printf("%s: %d added, %d replaced\n", names.c_str(), outcome.added, outcome.replaced);
  return 0;
}

int surveyFile(const CsvArguments& a) {
  std::string text;
  if (!readText(a.csvFile, text)) return refuse("cannot read " + printable(a.csvFile));
  enterWorkingDirectory(a.directory);
  const SurveyOutcome outcome = surveyRows("", text, a.csvFile);
  if (!outcome.faults.empty()) return refuseFaults(outcome.faults);
  if (!outcome.files.empty() && !replaceFilesTogether("", outcome.files)) return 1;
  std::fputs(outcome.summary.c_str(), stdout);
  return 0;
}

int run(const CsvArguments& a) {
  if (!isDirectory(a.directory)) return refuse("no working directory " + printable(a.directory));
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

int main(int argc, char** argv) {
  const ParsedArguments parsed = parseCsvArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!parsed.arguments) return refuse(parsed.error);
  if (parsed.arguments->command == CsvCommand::Help) {
    std::fputs(kCsvUsage, stdout);
    return 0;
  }
  // No one to ask: a file error ends the run (the default hook), status 1.
  installDeviceErrorHook({});
  try {
    return run(*parsed.arguments);
  } catch (const EndProgram& end) {
    std::fprintf(stderr, "capavial-csv: %s\n", printable(cp850::toUtf8(end.message)).c_str());
    return end.exitStatus;
  }
}
