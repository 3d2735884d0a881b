/*
 * Reads the command words from left to right into a BatchArguments. An option takes its values by
 * advancing the index; a word no option branch accepts is offered to takeDirectory, and the run is
 * refused if that declines it.
 */
#include "tools/batch/arguments.h"

#include "tools/cli/shared_options.h"
#include "tools/cli/tool_frame.h"

BatchArguments parseBatchArguments(const std::vector<std::string>& args) {
  BatchArguments out;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    const bool hasValue = i + 1 < args.size();
    if (a == "--km-lengths" && hasValue && !out.kmLengthsGiven) {
      out.kmLengths = kmLengthsOption(a, args[++i]);
      out.kmLengthsGiven = true;
    } else if ((a == "--entry-slope" || a == "--exit-slope") && hasValue) {
      std::optional<float>& slope = a == "--entry-slope" ? out.entrySlope : out.exitSlope;
      if (slope) refuseUsage();
      slope = slopeOption(a, args[++i]);
    } else if (a == "--partial" && i + 2 < args.size() && !out.partialFrom) {
      // Both values must exist before either is read: with four words, --partial may stand at
      // index 1 but not at 2.
      out.partialFrom = profileKeyOption(a, args[++i]);
      out.partialTo = profileKeyOption(a, args[++i]);
    } else if (!takeDirectory(a, out.directory)) {
      refuseUsage();
    }
  }
  if (out.directory.empty()) refuseUsage();
  return out;
}
