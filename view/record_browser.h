#pragma once
// The one screen on which a data file's records are looked at, added, corrected and deleted.

#include <cstdint>
#include <string_view>

#include "platform/console.h"
#include "store/data_file.h"
#include "store/index.h"
#include "store/program_state.h"

// mode: "Lock", "LockAdds" or "" (full editing). Returns the browser's count;
// after deletions the file has been rewritten in key order. The index holds
// the file's entries, sorted (loadIndex); it comes back sorted with one entry
// per kept record, and after a rewrite its record numbers name the old file.
std::int32_t browseRecords(Ui& ui, ProgramState& state, DataFile& file, IndexArray& index, std::string_view mode,
                           std::string_view title);
// The Ins dialogue; returns the number of records added (0 or 1). A new
// record is appended after the file's last record and its entry added to the index.
int insertOrCorrectRecord(Ui& ui, ProgramState& state, DataFile& file, IndexArray& index, std::string_view keyMode,
                          std::string_view mode);
