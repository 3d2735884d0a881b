/*
 * Reads a whole input file into a string under a size limit, ending the run through refuse on
 * failure. The limit is tested on the reported size and again on the bytes that arrive.
 */
#include "tools/cli/input_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string_view>
#include <system_error>

#include "tools/cli/tool_frame.h"
#include "tools/cli/typed_values.h"

// Rounds up, so a size one byte over 64 MiB shows as 65 MiB and never looks equal to the limit it
// exceeds.
std::string mebibytes(std::uint64_t bytes) { return std::to_string((bytes + kMiB - 1) / kMiB) + " MiB"; }

std::string readInputFile(const std::string& path, std::uint64_t limit, std::string_view tool) {
  const std::string name = printable(path);
  std::error_code error;
  const auto status = std::filesystem::status(path, error);
  if (error) refuse("cannot read " + name + ": " + error.message());
  if (std::filesystem::is_directory(status)) refuse("cannot read " + name + ": " + std::strerror(EISDIR));
  // Opening a FIFO waits for a writer, and a device may never end.
  if (!std::filesystem::is_regular_file(status)) refuse("cannot read " + name + ": not a regular file");
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!error && size > limit)
    refuse(name + " holds " + mebibytes(size) + ", more than the " + mebibytes(limit) + " " + std::string(tool) +
           " reads");
  std::ifstream in(path, std::ios::binary);
  if (!in) refuse("cannot read " + name + ": " + std::strerror(errno ? errno : EIO));
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(std::min<std::uintmax_t>(error ? 0 : size, limit)));
  // In pieces up to the limit: a file may grow while it is read.
  char piece[1 << 16];
  // The last piece is usually short and makes read fail, yet gcount still counts its bytes: 70000
  // bytes come as 65536, then 4464, then none.
  while (in.read(piece, sizeof piece) || in.gcount() > 0) {
    bytes.append(piece, static_cast<std::size_t>(in.gcount()));
    if (bytes.size() > limit)
      refuse(name + " holds more than the " + mebibytes(limit) + " " + std::string(tool) + " reads");
  }
  // The loop ends alike at the end of the file and on a read error; only bad tells a truncated
  // result from a complete one.
  if (in.bad()) refuse("cannot read " + name + ": " + std::strerror(EIO));
  return bytes;
}
