#pragma once
// The one directory of the run's data files, typed on the start-up screen in
// its DOS form (C:\OBRAS\N340\); drives.h says where that lies on disk.

#include <optional>
#include <string_view>

#include "platform/console.h"
#include "platform/cp850.h"
#include "store/program_state.h"

// What readWorkingDirectory returns when the user pressed Esc.
inline constexpr std::string_view kEscAnswer = "\x1b";

// The field has no limit of its own, but the box's right border stands at
// column 80: from the start column 37, a typed text of 41 characters plus the
// two backslashes the validation may add ends at column 79. Longer input beeps.
inline constexpr int kWorkingDirectoryMaxTyped = 41;

// The typed text made into a working directory ("" -> A:\, DATOS -> \DATOS\),
// or nothing when a rule of the drive, the colon or the name lengths refuses it.
std::optional<Text> normaliseWorkingDirectory(std::string_view typed);

// Reads the field from the cursor on: the confirmed working directory, or kEscAnswer.
Text readWorkingDirectory(Ui& ui);

// The drive part (up to and including the first ":") and the path.
struct DirectoryParts {
  Text drive;
  Text path;
};
DirectoryParts splitWorkingDirectory(const Text& workingDirectory);

// The path without its first and last "\"; the root "\" stays itself.
Text directoryLabel(const Text& path);

// Creates every level of the working directory, one by one; a level that
// exists or is refused is passed over by the error handler. Sets the
// DirectoryLabel when every level was tried; when the error handler restarts
// at the main menu (disk not ready, [R]), the label stays the whole path.
void createWorkingDirectory(ProgramState& state);
