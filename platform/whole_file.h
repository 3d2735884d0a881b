#pragma once
// A file that is only ever replaced whole (a data file written out, a PDF):
// the bytes are written into a private scratch copy beside it (scratch_file.h),
// flushed, and renamed over it, so that at every instant either the old file
// or the new one is on disk, complete. The new file keeps the permission bits
// of the one it replaces, and its owner where this process may set it. A
// symbolic link standing at the file's name is refused, never replaced. Each
// step goes through the file layer's error hook like any other file operation.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// dosPath as the user typed it (C:\OBRAS\GEOMETRIA.PDF). false when the hook
// skipped a step: the file is then as it was before, and no scratch copy is
// left behind (nor when the hook unwinds).
bool writeWholeFile(const std::string& dosPath, std::string_view bytes);
// The same for a copy that will be renamed over modelDosPath in its turn:
// it takes that file's mode and owner.
bool writeWholeFileLike(const std::string& dosPath, std::string_view bytes, const std::string& modelDosPath);
// Several files replaced whole, each as writeWholeFile replaces it, their
// copies written and flushed side by side and then renamed over their files
// in the order given. When a copy cannot be made or written that way, they
// are all removed and the files written one after the other instead, so
// that an error is reported as writeWholeFile reports it. false when the
// hook skipped a step: the files from that one on are as they were.
// beforeAny runs on this thread before any file is replaced, while the
// copies are being written.
struct WholeFile {
  std::string dosPath;
  std::string_view bytes;
};
bool writeWholeFiles(const std::vector<WholeFile>& files, const std::function<void()>& beforeAny = [] {});
// The same for a path of this machine, for the command-line tools.
bool writeWholeHostFile(const std::string& hostPath, std::string_view bytes);

// Why a file that a tool would write its output over may not be replaced, in
// words after its name ("is the input file"); nothing when it may (or is not
// there). The input is compared as a file, however its path is spelt.
std::optional<std::string> outputRefusal(const std::string& outputHostPath, const std::string& inputHostPath);

// A small file of the program's own read whole, quietly: nothing when it is
// missing, a link, no regular file, longer than limit or unreadable.
std::optional<std::string> readSmallHostFile(const std::string& hostPath, std::size_t limit);
