#pragma once
// What the entry steps (the index of profiles, the changes of geometry and of
// the structural design) and the calculation steps share.

#include <string_view>

#include "platform/console.h"
#include "store/data_file.h"
#include "store/index.h"
#include "store/program_state.h"

// Clears the screen and shows the title in bright, centred on the row, in a
// double box of title length + 4 whose top border is on row - 1.
void showStepBanner(Ui& ui, std::string_view title, int row);

// The browser in full editing on the open file (its index loaded here), then
// "QUEDA  COMPLETA  LA  INTRODUCCION  DE  DATOS" where the browser left the
// cursor. False without the question when the file is left empty.
bool enterFileAndConfirm(Ui& ui, ProgramState& state, DataFile& file, EditableKind kind, IndexArray& index,
                         std::string_view title);

// The levelling steps' screen: the title in bright in a double box on rows
// 1 to 3, and rows 4 to bottomRow as the text window, cursor at its top.
void drawTitledWindow(Ui& ui, std::string_view title, int bottomRow);

// "Pulse cualquier tecla..." under an explanatory screen, and a key.
void waitUnderHelpScreen(Ui& ui);

// Steps 2 and 6: the help screen, the file opened with its kind, its records
// outside the stretch dropped, the key, then the browser and the question.
bool runChangesEntry(Ui& ui, ProgramState& state, void (*help)(Ui&, const Text&), std::string_view fileName,
                     EditableKind kind);
