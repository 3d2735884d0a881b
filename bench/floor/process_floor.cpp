// What bounds capavial-batch as a process: a process start, every input file
// read once and every output file written once under a scratch name, flushed
// and renamed over its own. Nothing but the C library, so that its start
// costs no more than any program's.
//
// bench_process_floor DIR --read NAME... --write NAME:BYTES...

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

bool readWhole(const std::string& path, std::vector<char>& bytes) {
  const int fd = ::open(path.c_str(), O_RDONLY);
  if (fd < 0) return false;
  bytes.resize(static_cast<std::size_t>(::lseek(fd, 0, SEEK_END)));
  const bool whole = ::pread(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
  ::close(fd);
  return whole;
}

bool writeWhole(const std::string& path, const std::vector<char>& bytes) {
  const std::string scratch = path + ".tmp";
  const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644);
  if (fd < 0) return false;
  const bool whole = ::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size());
  const bool flushed = ::fsync(fd) == 0;
  ::close(fd);
  return whole && flushed && ::rename(scratch.c_str(), path.c_str()) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  const std::string directory = std::string(argv[1]) + "/";
  bool writing = false;
  std::vector<char> bytes;
  for (int i = 2; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--read" || word == "--write") {
      writing = word == "--write";
    } else if (!writing) {
      if (!readWhole(directory + word, bytes)) return 1;
    } else {
      const std::size_t colon = word.rfind(':');
      bytes.assign(std::strtoull(word.c_str() + colon + 1, nullptr, 10), '\0');
      if (!writeWhole(directory + word.substr(0, colon), bytes)) return 1;
    }
  }
  return 0;
}
