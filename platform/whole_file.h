#pragma once
// A file that is only ever replaced whole (a PDF the program or a tool
// makes): the bytes are written under a scratch name beside it, flushed, and
// renamed over it, so that at every instant either the old file or the new
// one is on disk, complete. Each step goes through the file layer's error
// hook like any other file operation.

#include <string>
#include <string_view>

// The scratch copy of a file being replaced: its path followed by ".tmp".
std::string scratchPathOf(const std::string& path);

// dosPath as the user typed it (C:\OBRAS\GEOMETRIA.PDF). false when the hook
// skipped a step: the file is then as it was before, and no scratch copy is
// left behind (nor when the hook unwinds).
bool writeWholeFile(const std::string& dosPath, std::string_view bytes);
// The same through a scratch file of the caller's (the data files' TEMPORAL.DAT).
bool writeWholeFile(const std::string& dosPath, std::string_view bytes, const std::string& scratchDosPath);
// The same for a path of this machine, for the command-line tools.
bool writeWholeHostFile(const std::string& hostPath, std::string_view bytes);
