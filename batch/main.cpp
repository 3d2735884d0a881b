// capavial-batch: the calculation steps of a run on a working directory,
// without any screen, for engineers who script their work.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "batch/arguments.h"
#include "batch/refusals.h"
#include "calc/chain.h"
#include "platform/cp850.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/unwind.h"

namespace {

// Exit status for a command line, directory or stretch that is turned down before any calculation
// starts.
constexpr int kRefused = 2;

void printMeasurements(const char* prefix, const Measurements& m) {
  const struct {
    const char* name;
    double value;
  } lines[] = {{"wearing_volume", m.wearing},   {"intermediate_volume", m.intermediate},
               {"base1_volume", m.base1},       {"base2_volume", m.base2},
               {"total_volume", m.total},       {"surface", m.surface},
               {"regularization_volume", m.regularization}};
  // Seventeen significant digits are enough for a reader to get back exactly the same double. The
  // prefix tells the partial stretch's lines from those of the whole.
  for (const auto& line : lines) std::printf("%s%s %.17g\n", prefix, line.name, line.value);
}

int run(const BatchArguments& args) {
  std::error_code error;
  // With the error code passed in, a path that cannot be examined gives false instead of an
  // exception.
  if (!std::filesystem::is_directory(args.directory, error)) {
    std::fprintf(stderr, "capavial-batch: no working directory %s\n", args.directory.c_str());
    return kRefused;
  }
  // Must come before the loading, which looks for its files under an empty directory name and
  // takes no directory from args.
  setStartDirectory(args.directory);
  BatchStretch stretch;
  if (const auto refusal = loadBatchStretch(args, stretch)) {
    std::fprintf(stderr, "capavial-batch: %s\n", refusal->c_str());
    return kRefused;
  }
  std::optional<std::pair<ProfileKey, ProfileKey>> partial;
  // Testing partialFrom is enough, because the parser sets both ends or refuses the command line.
  if (args.partialFrom) partial.emplace(*args.partialFrom, *args.partialTo);
  // Both slopes can be dereferenced, since parsing fails without them. By now the stretch has
  // passed its checks, and a partial stretch is known to run between two of its profiles in order.
  const ChainResult result = runCalculationChain(
      {"", stretch.profiles, stretch.intermediatePoints, stretch.table, {*args.entrySlope, *args.exitSlope}, partial});
  printMeasurements("", result.whole);
  if (result.partial) printMeasurements("partial_", *result.partial);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> words(argv + 1, argv + argc);
  const auto args = parseBatchArguments(words);
  if (!args) {
    std::fprintf(stderr, "%s\n", kBatchUsage);
    return kRefused;
  }
  // No one to ask: a file error ends the run (the default hook).
  installDeviceErrorHook({});
  try {
    // An EndProgram thrown anywhere in the run arrives below, where its message is converted to
    // UTF-8 and its own exit status becomes the process's.
    return run(*args);
  } catch (const EndProgram& end) {
    std::fprintf(stderr, "capavial-batch: %s\n", cp850::toUtf8(end.message).c_str());
    return end.exitStatus;
  }
}
