/*
 * Completes a tool's run values from the state remembered in the start folder, and prints one line
 * on standard error naming what it took. Remembered values pass through the same option readers as
 * typed ones, so one they refuse ends the run.
 */
#include "tools/cli/remembered_values.h"

#include <cstdio>

#include "store/folder_state.h"
#include "tools/cli/shared_options.h"
#include "tools/cli/typed_values.h"

void takeRememberedValues(std::string_view tool, RunValues& values, bool slopesToo) {
  const FolderState remembered = readFolderState("");
  std::string said;
  // An empty remembered list counts as nothing remembered: kmLengths stays unset and nothing is
  // said.
  if (!values.kmLengths && !remembered.kmLengths.empty()) {
    // Read back as a typed length is, the single its field holds, so that
    // the run is the one remembered.
    values.kmLengths = kmLengthsOption(kFolderStateFile, kmLengthsText(remembered.kmLengths));
    said += " --km-lengths " + kmLengthsText(remembered.kmLengths);
  }
  if (slopesToo) {
    // The rows hold references, so assigning s.value below writes into the caller's values.
    const struct {
      std::optional<float>& value;
      const std::optional<std::string>& text;
      const char* option;
    } slopes[] = {{values.entrySlope, remembered.entrySlope, "--entry-slope"},
                  {values.exitSlope, remembered.exitSlope, "--exit-slope"}};
    for (const auto& s : slopes) {
      if (s.value || !s.text) continue;
      s.value = slopeOption(s.option, *s.text);
      said += std::string(" ") + s.option + " " + printable(*s.text);
    }
  }
  // Both names are string views, which need not end in a null, hence the explicit lengths.
  if (!said.empty())
    std::fprintf(stderr, "%.*s: from %.*s:%s\n", static_cast<int>(tool.size()), tool.data(),
                 static_cast<int>(kFolderStateFile.size()), kFolderStateFile.data(), said.c_str());
}

std::string notCurrentLine(const std::string& directory) {
  return "the results in " + printable(directory) +
         " are not current (an input changed after the last finished run); bring them up to date with the "
         "guided run of the program or capavial-batch " + printable(directory);
}
