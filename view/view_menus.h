#pragma once
// The menus that choose a data file and show it, view only, in the browser.

#include <string_view>

#include "platform/console.h"
#include "store/file_names.h"
#include "store/program_state.h"

// The group menu loop; returns to the main menu on its last item.
void viewFiles(Ui& ui, ProgramState& state);
// Shows one file of the working directory in the browser ("Lock"), or
// "*** FICHERO  SIN  REGISTROS ***" when it holds no record. A geometric tag
// is raised to "GeometricMedium" when the first profile's two cross slopes
// are both non-zero.
void viewFile(Ui& ui, ProgramState& state, const DataFileSpec& dataFile, const FileKind& kind, std::string_view title);
