#pragma once
// The detail panel of one record, at the cursor's row.

#include <cstdint>

#include "platform/console.h"
#include "store/data_file.h"
#include "store/file_kind.h"
#include "store/program_state.h"

// Reads the record into the working record of the kind and draws its panel.
void showRecordPanel(Ui& ui, ProgramState& state, const FileKind& kind, DataFile& file, std::int32_t recordNumber);
