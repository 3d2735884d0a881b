#pragma once
// A file a tool is given to read (a CSV, a printer stream), read whole but
// never without a bound: what is not a regular file (a FIFO, a device) is
// refused before it is opened, and so is a file past the tool's limit.

#include <cstdint>
#include <string>
#include <string_view>

inline constexpr std::uint64_t kMiB = 1024 * 1024;
// "300 MiB", rounded up.
std::string mebibytes(std::uint64_t bytes);

// The bytes of the file, or a refusal that ends the run naming it and why:
// "cannot read F: No such file or directory", "F is not a regular file",
// "F holds 300 MiB, more than the 256 MiB capavial-csv reads".
std::string readInputFile(const std::string& path, std::uint64_t limit, std::string_view tool);
