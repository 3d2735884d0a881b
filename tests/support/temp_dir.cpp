/*
 * Makes a uniquely named directory on construction, resolves every relative name against it, and
 * deletes the whole tree on destruction.
 */
#include "support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace fs = std::filesystem;

TempDir::TempDir() {
  std::string pattern = (fs::temp_directory_path() / "capavial-test-XXXXXX").string();
  // mkdtemp overwrites the six X's in place, so pattern holds the real name only after this call.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  path = pattern;
}

TempDir::~TempDir() {
  // With an error code remove_all reports a failed deletion without throwing filesystem_error out
  // of the destructor.
  std::error_code ec;
  fs::remove_all(path, ec);
}

std::string TempDir::read(const std::string& relative) const {
  std::ifstream in(fs::path(path) / relative, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void TempDir::write(const std::string& relative, const std::string& bytes) const {
  fs::path p = fs::path(path) / relative;
  // ofstream creates no folders, so "a/b.txt" needs "a" made first.
  fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool TempDir::exists(const std::string& relative) const { return fs::exists(fs::path(path) / relative); }
