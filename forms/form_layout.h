#pragma once
// Pieces shared by the record forms and the detail panels.

#include <string_view>

#include "forms/panel_size.h"
#include "platform/console.h"
#include "platform/cp850.h"
#include "screen/primitives.h"
#include "store/profile_key.h"
#include "store/field_rules.h"

// Cursor to the given column of its current row.
void toColumn(Ui& ui, int col);
// "<<< PERFIL : " key " >>>" at column 27 of the row.
void writeProfileTitle(Ui& ui, int row, const ProfileKey& key);

// Blanks the centred frame of this inner size at the row, and everything in it.
void clearFrame(Ui& ui, PanelSize size, int topRow);
// The centred single-line frame of this inner size at the row.
void drawFrame(Ui& ui, PanelSize size, int topRow);

// A readNumber result standing for an empty line (all NULs).
bool isEmptyEntry(std::string_view fieldText);
// readNumber at (row, col), then the unit after the value; the value typed (0 when empty).
float numberAt(Ui& ui, int row, int col, std::string_view label, FieldShape field, std::string_view unit);

// The input hint on row 25, blinking bright; erased with as many blanks.
void showHint(Ui& ui, std::string_view hint);
void eraseHint(Ui& ui, std::string_view hint);

// The closing question of the geometry and levelling forms; true for yes.
bool confirmAllData(Ui& ui);
