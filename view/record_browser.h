#pragma once
// The one screen on which a data file's records are looked at, added, corrected and deleted.

#include <cstdint>
#include <string_view>

#include "platform/console.h"
#include "store/data_file.h"
#include "store/field_rules.h"
#include "store/file_kind.h"
#include "store/index.h"
#include "store/program_state.h"

// LEVELING.DAT with the two files a levelling is typed against: the profiles'
// geometry (PLATFORM.DAT, read through the profile index) and REGTRANS.DAT,
// written in step at the same record number.
struct LevellingFiles {
  DataFile& levelling;
  DataFile& platform;
  DataFile& regularization;
};

// Returns the browser's count; after deletions the file has been rewritten
// in key order. The index holds the file's entries, sorted (loadIndex); it
// comes back sorted with one entry per kept record, and after a rewrite its
// record numbers name the old file. Levellings are corrected with their side
// files, through browseLevellings.
std::int32_t browseRecords(Ui& ui, ProgramState& state, DataFile& file, EditableKind kind, IndexArray& index,
                           BrowseMode mode, std::string_view title);
// The browser view only ("Lock"), on a file of any kind; a notice (the
// results not current) stands at the right end of row 1 on every page.
std::int32_t viewRecords(Ui& ui, ProgramState& state, DataFile& file, const FileKind& kind, IndexArray& index,
                         std::string_view title, std::string_view notice = {});
std::int32_t browseLevellings(Ui& ui, ProgramState& state, const LevellingFiles& files, IndexArray& index,
                              BrowseMode mode, std::string_view title);
// The Ins dialogue; returns the number of records added (0 or 1). A new
// record is appended after the file's last record and its entry added to the
// index. Not for LEVELING.DAT, whose additions the levelling browser makes.
int insertOrCorrectRecord(Ui& ui, ProgramState& state, DataFile& file, EditableKind kind, IndexArray& index,
                          KeyRange keyRange, BrowseMode mode);
// The same dialogue on LEVELING.DAT and its side files.
int insertOrCorrectLevelling(Ui& ui, ProgramState& state, const LevellingFiles& files, IndexArray& index,
                             KeyRange keyRange, BrowseMode mode);
