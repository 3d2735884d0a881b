#pragma once
// A change file holding a value no form can type (a damaged or foreign
// file): the calculation that would read it stops, names the file, the
// profile and the field, and the file's entry step is offered again in the
// next pass, where the record can be corrected.

#include <string_view>

#include "platform/console.h"
#include "store/data_file.h"
#include "store/index.h"
#include "store/program_state.h"

template <class Record>
void refuseDamagedChanges(Ui& ui, ProgramState& state, DataFile& changes, const IndexArray& index,
                          std::string_view fileName, ActivityFlag entryStep);
