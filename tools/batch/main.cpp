// capavial-batch: the calculation steps of a run on a working directory,
// without any screen, for engineers who script their work.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/batch/arguments.h"
#include "tools/batch/batch_chain.h"
#include "tools/batch/message_text.h"
#include "tools/batch/refusals.h"
#include "platform/drives.h"
#include "tools/cli/folder_entry.h"
#include "tools/cli/remembered_values.h"
#include "tools/cli/tool_frame.h"
#include "store/folder_state.h"

namespace {

constexpr const char* kBatchHelp =
    "Runs the calculation steps of a run on the .DAT files of DIR, as the guided run leaves them,\n"
    "and prints the seven measurements, one \"name value\" a line.\n"
    "  --km-lengths   the real length in metres of each kilometre, from the origin's to the one\n"
    "                 before the end's (12=1002.50,13=998); the comma separates the items, so a\n"
    "                 length takes a decimal point, never a decimal comma\n"
    "  --entry-slope  the longitudinal slope of the axis at the entry of the stretch, in percent\n"
    "  --exit-slope   the same at the exit\n"
    "  --partial      also the measurements between these two profiles (12+980 13+040)\n"
    "The lengths and slopes not given are those DIR's last finished run was given (its ESTADO.TXT);\n"
    "a successful run remembers its own there and marks DIR's results current.\n"
    "Refused input: one line on standard error, status 2, no file changed. Disk error: status 1.\n";

void printMeasurements(const char* prefix, const Measurements& m) {
  const struct {
    const char* name;
    double value;
  } lines[] = {{"wearing_volume", m.wearing},   {"intermediate_volume", m.intermediate},
               {"base1_volume", m.base1},       {"base2_volume", m.base2},
               {"total_volume", m.total},       {"surface", m.surface},
               {"regularization_volume", m.regularization}};
  for (const auto& line : lines) std::printf("%s%s %.17g\n", prefix, line.name, line.value);
}

int run(BatchArguments args) {
  std::error_code error;
  if (!std::filesystem::is_directory(args.directory, error)) refuse("no working directory " + quotedText(args.directory));
  // One writer at a time; what a killed run left is cleared once the folder is ours.
  FolderLock lock;
  enterToolFolder(lock, args.directory, FolderAccess::Write, "capavial-batch");
  // What is not given is the folder's last run's.
  RunValues values{args.kmLengthsGiven ? std::optional(args.kmLengths) : std::nullopt, args.entrySlope, args.exitSlope};
  takeRememberedValues("capavial-batch", values, true);
  // Without them, and with none remembered, the command line is not one.
  if (!values.entrySlope || !values.exitSlope) refuseUsage();
  args.kmLengths = values.kmLengths.value_or(std::map<int, double>{});
  args.entrySlope = values.entrySlope;
  args.exitSlope = values.exitSlope;
  BatchStretch stretch;
  if (const auto refusal = loadBatchStretch(args, stretch)) refuse(*refusal);
  const ChainResult result = runBatchChain(args, stretch);
  // Every file of the run is written: the folder's results are current, and
  // it remembers what they were computed with.
  markResultsCurrent("", args.kmLengths, slopePercentText(*args.entrySlope), slopePercentText(*args.exitSlope));
  printMeasurements("", result.whole);
  if (result.partial) printMeasurements("partial_", *result.partial);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return runTool({"capavial-batch", kBatchUsage, kBatchHelp}, argc, argv,
                 [](const std::vector<std::string>& words) { return run(parseBatchArguments(words)); });
}
