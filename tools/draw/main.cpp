// capavial-draw: the longitudinal profile and the cross-sections of a
// working directory drawn from its files, read only, into one PDF.

#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "calc/stretch_inputs.h"
#include "tools/cli/typed_values.h"
#include "platform/cp850.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/unwind.h"
#include "platform/whole_file.h"
#include "print/drawing_cross_sections.h"
#include "print/drawing_longitudinal.h"
#include "store/file_names.h"
#include "store/records.h"

namespace {

constexpr int kRefused = 2, kDiskError = 1;
constexpr const char* kUsage = "usage: capavial-draw DIR [--km-lengths KM=LENGTH[,KM=LENGTH...]] [--out FILE.pdf]";

struct DrawArguments {
  std::string directory;
  std::map<int, double> kmLengths;
  std::string out;  // empty: PLANOS.PDF in the directory
};

std::optional<DrawArguments> parseArguments(const std::vector<std::string>& args) {
  DrawArguments out;
  bool kmGiven = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--km-lengths" && hasValue && !kmGiven) {
      if (!parseKmLengths(args[++i], out.kmLengths)) return std::nullopt;
      kmGiven = true;
    } else if (a == "--out" && hasValue && out.out.empty() && !args[i + 1].empty()) {
      out.out = args[++i];
    } else if (!a.starts_with("--") && out.directory.empty() && !a.empty()) {
      out.directory = a;
    } else {
      return std::nullopt;
    }
  }
  if (out.directory.empty()) return std::nullopt;
  return out;
}

int refuse(const std::string& what) {
  std::fprintf(stderr, "capavial-draw: %s\n", what.c_str());
  return kRefused;
}

// The files the drawings are read from, with the length of their records.
struct NeededFile {
  std::string_view name;
  int recordLength;
};
constexpr NeededFile kNeededFiles[] = {{kPlatformFile, GeometryRecord::length},
                                       {kLevellingFile, LevellingRecord::length},
                                       {kRegularizationFile, RegularizationRecord::length},
                                       {kLongitudinalFile, LongitudinalRecord::length}};

// Nothing is opened before every file is known to be there: opening one
// that is missing would create it.
std::optional<std::string> missingFile(const std::string& directory) {
  for (const NeededFile& f : kNeededFiles) {
    std::error_code error;
    const auto path = std::filesystem::path(directory) / f.name;
    if (!std::filesystem::is_regular_file(path, error)) return std::string(f.name) + " is missing";
    if (std::filesystem::file_size(path, error) < static_cast<std::uintmax_t>(f.recordLength))
      return std::string(f.name) + " holds no record";
  }
  return std::nullopt;
}

int run(const DrawArguments& args) {
  std::error_code error;
  if (!std::filesystem::is_directory(args.directory, error))
    return refuse("no working directory " + printable(args.directory));
  if (const auto missing = missingFile(args.directory)) return refuse(*missing + " in " + printable(args.directory));
  setStartDirectory(args.directory);
  IndexArray profiles;
  loadKeyIndex(std::string(kPlatformFile), GeometryRecord::length, profiles);
  KmLengthTable table;
  if (const auto km = buildKmLengthTable(profiles, args.kmLengths, table))
    return refuse("--km-lengths: no length given for kilometre " + std::to_string(*km));

  const Text label = cp850::fromUtf8(args.directory);
  PdfDocument pdf;
  drawLongitudinalSheets(pdf, loadLongitudinalProfile("", table), label);
  drawCrossSectionSheets(pdf, loadCrossSections(""), label);
  const std::optional<std::string> bytes = finishPdf(pdf);
  if (!bytes) {
    std::fprintf(stderr, "capavial-draw: the PDF could not be made\n");
    return kDiskError;
  }
  const std::string out = args.out.empty() ? (std::filesystem::path(args.directory) / "PLANOS.PDF").string() : args.out;
  writeWholeHostFile(out, *bytes);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  if (words.size() == 1 && words[0] == "--help") {
    std::printf("%s\n", kUsage);
    return 0;
  }
  const auto args = parseArguments(words);
  if (!args) {
    std::fprintf(stderr, "%s\n", kUsage);
    return kRefused;
  }
  // No one to ask: a disk error ends the run (the default hook).
  installDeviceErrorHook({});
  try {
    return run(*args);
  } catch (const EndProgram& end) {
    std::fprintf(stderr, "capavial-draw: %s\n", printable(cp850::toUtf8(end.message)).c_str());
    return end.exitStatus;
  }
}
