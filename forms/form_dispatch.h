#pragma once

#include <cstdint>

#include "platform/console.h"
#include "store/data_file.h"
#include "store/file_kind.h"
#include "store/program_state.h"

// Puts the key into the working record of the kind, runs its form and writes
// the record at recordNumber (count + 1 appends).
void editRecordOfKind(Ui& ui, ProgramState& state, EditableKind editable, DataFile& file, std::int32_t recordNumber,
                      const ProfileKey& key);
