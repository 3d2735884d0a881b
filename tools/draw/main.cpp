// capavial-draw: the longitudinal profile and the cross-sections of a
// working directory drawn from its files, read only, into one PDF or DXF.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/stretch_inputs.h"
#include "tools/cli/data_file_checks.h"
#include "tools/cli/km_length_refusal.h"
#include "tools/cli/shared_options.h"
#include "tools/cli/folder_entry.h"
#include "tools/cli/remembered_values.h"
#include "store/folder_state.h"
#include "tools/cli/tool_frame.h"
#include "tools/cli/typed_values.h"
#include "platform/cp850.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/whole_file.h"
#include "print/drawing_cross_sections.h"
#include "print/drawing_longitudinal.h"
#include "print/drawing_pdf.h"
#include "print/drawing_title.h"
#include "print/dxf_writer.h"
#include "store/file_names.h"
#include "store/records.h"

namespace {

constexpr const char* kUsage =
    "usage: capavial-draw DIR [--km-lengths KM=LENGTH[,KM=LENGTH...]] [--format pdf|dxf] [--out FILE]"
    " [--work TEXT] [--road TEXT] [--date TEXT] [--drawn-by TEXT]";

// The title map is keyed by the option word itself, such as --work. Being in the map is what marks
// an option as given, so an empty text still replaces the project file's.
struct DrawArguments {
  std::string directory;
  std::map<int, double> kmLengths;
  // Kept apart from the map so that run can tell an option left out, where remembered values may
  // be used, from one that was typed.
  bool kmLengthsGiven = false;
  std::string out;  // empty: PLANOS.PDF (PLANOS.DXF) in the directory
  bool dxf = false;
  // The title block's texts given here win over the project file's.
  std::map<std::string, std::string> title;
};

// Each word here needs its line in projectTitle, or its text would be accepted and then not used.
constexpr const char* kTitleOptions[] = {"--work", "--road", "--date", "--drawn-by"};

DrawArguments parseArguments(const std::vector<std::string>& args) {
  DrawArguments out;
  bool formatGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Tested before any branch reads args[i + 1]. A repeated option, or one whose value is missing
    // or not accepted, fails its condition and drops through to takeDirectory, and what that does
    // not take ends in the usage line.
    const bool hasValue = i + 1 < args.size();
    if (a == "--km-lengths" && hasValue && !out.kmLengthsGiven) {
      out.kmLengths = kmLengthsOption(a, args[++i]);
      out.kmLengthsGiven = true;
    } else if (a == "--out" && hasValue && out.out.empty() && !args[i + 1].empty()) {
      // An empty path is not accepted, because an empty out stands for the default name.
      out.out = args[++i];
    } else if (a == "--format" && hasValue && (args[i + 1] == "pdf" || args[i + 1] == "dxf") && !formatGiven) {
      // dxf alone cannot show that --format pdf was typed, hence the separate flag against a
      // second one.
      out.dxf = args[++i] == "dxf";
      formatGiven = true;
    } else if (std::find(std::begin(kTitleOptions), std::end(kTitleOptions), a) != std::end(kTitleOptions) &&
               hasValue && !out.title.contains(a)) {
      out.title[a] = args[++i];
    } else if (!takeDirectory(a, out.directory)) {
      refuseUsage();
    }
  }
  if (out.directory.empty()) refuseUsage();
  return out;
}

// The files the drawings are read from.
constexpr DataFileSpec kNeededFiles[] = {dataFile(kPlatformFile), dataFile(kLevellingFile),
                                         dataFile(kRegularizationFile), dataFile(kLongitudinalFile)};

// Every file must be there before anything is read.
std::optional<std::string> missingFile(const std::string& directory) {
  for (const DataFileSpec& f : kNeededFiles) {
    // With an error code these calls report trouble through their result and do not throw.
    std::error_code error;
    const auto path = std::filesystem::path(directory) / f.name;
    if (!std::filesystem::is_regular_file(path, error)) return std::string(f.name) + " is missing";
    // A file shorter than one record counts as empty.
    if (std::filesystem::file_size(path, error) < static_cast<std::uintmax_t>(f.recordLength))
      return std::string(f.name) + " holds no record";
  }
  return std::nullopt;
}

// The project file of the folder, under what the options say; today when
// neither gives a date.
ProjectTitle projectTitle(const DrawArguments& args) {
  ProjectTitle title = readProjectFile("").title;
  // The title's texts are kept in code page 850, so what comes from the command line is converted
  // from UTF-8.
  title.directory = cp850::fromUtf8(args.directory);
  const auto given = [&](const char* option, Text& field) {
    if (const auto it = args.title.find(option); it != args.title.end()) field = cp850::fromUtf8(it->second);
  };
  given("--work", title.work);
  given("--road", title.road);
  given("--date", title.date);
  given("--drawn-by", title.drawnBy);
  // Comes after the options, so an empty --date also ends up as today.
  if (title.date.empty()) title.date = todayText();
  return title;
}

int run(const std::vector<std::string>& words) {
  const DrawArguments args = parseArguments(words);
  std::error_code error;
  // The folder and its files are checked before the lock is asked for, so a mistyped path gets a
  // plain message.
  if (!std::filesystem::is_directory(args.directory, error))
    refuse("no working directory " + printable(args.directory));
  if (const auto missing = missingFile(args.directory)) refuse(*missing + " in " + printable(args.directory));
  // Read under the folder's shared lock: never a pair half replaced.
  FolderLock lock;
  // The lock is a local of run, so it spans the reading and drawing below as well.
  enterToolFolder(lock, args.directory, FolderAccess::Read, "capavial-draw");
  // Only read: a read-only folder or medium does.
  setFilesReadOnly(true);
  // A value no step writes (a level of 1e30, a NaN) is refused, not drawn.
  if (auto refusal = dataFilesRefusal({kPlatformFile, kLevellingFile, kRegularizationFile, kLongitudinalFile},
                                      FileCheck::Values))
    refuse(*refusal);
  IndexArray profiles;
  loadKeyIndex(std::string(kPlatformFile), GeometryRecord::length, profiles);
  KmLengthTable table;
  // Results that are out of date end the run before a sheet is drawn from them.
  if (resultsNotCurrent("")) throw ToolExit{kDiskErrorStatus, notCurrentLine(args.directory)};
  // Lengths that were typed go in first; otherwise the field is left empty for
  // takeRememberedValues.
  RunValues values{args.kmLengthsGiven ? std::optional(args.kmLengths) : std::nullopt, {}, {}};
  takeRememberedValues("capavial-draw", values, false);
  // Also fills table, which the longitudinal profile needs, so it has to come before the sheets.
  if (const auto refusal = kmLengthsRefusal(profiles, values.kmLengths.value_or(std::map<int, double>{}), table))
    refuse(*refusal);

  std::vector<Sheet> sheets = longitudinalSheets(loadLongitudinalProfile("", table));
  for (Sheet& s : crossSectionSheets(loadCrossSections(""))) sheets.push_back(std::move(s));
  // Numbered only now, as each title block carries the total: 2 longitudinal sheets and 5
  // cross-section sheets are numbered 1 to 7 of 7.
  addTitleBlocks(sheets, projectTitle(args), 1, static_cast<int>(sheets.size()));
  // The whole drawing is made in memory first, so a PDF that cannot be made leaves an earlier
  // output file as it was.
  std::string bytes;
  if (args.dxf) {
    bytes = dxfOfSheets(sheets);
  } else {
    PdfDocument pdf;
    drawSheetsToPdf(pdf, sheets);
    std::optional<std::string> made = finishPdf(pdf);
    if (!made) throw ToolExit{kDiskErrorStatus, "the PDF could not be made"};
    bytes = std::move(*made);
  }
  const std::string name = args.dxf ? "PLANOS.DXF" : "PLANOS.PDF";
  // The default name goes into the working directory, while a path from --out is used as typed.
  const std::string out = args.out.empty() ? (std::filesystem::path(args.directory) / name).string() : args.out;
  writeWholeHostFile(out, bytes);
  return 0;
}

}  // namespace

int main(int argc, char** argv) { return runTool({"capavial-draw", kUsage, ""}, argc, argv, run); }
