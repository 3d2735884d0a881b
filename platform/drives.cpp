#include "platform/drives.h"

#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string_view>

namespace {

std::string& storedStart() {
  static std::string start;
  return start;
}

std::string currentDirectory() {
  std::string buffer(4096, '\0');
  if (::getcwd(buffer.data(), buffer.size()) == nullptr) return ".";
  buffer.resize(std::char_traits<char>::length(buffer.c_str()));
  return buffer;
}

// The drive letter when the path starts with "X:".
std::optional<char> driveOf(std::string_view dosPath) {
  if (dosPath.size() < 2 || dosPath[1] != ':') return std::nullopt;
  char letter = dosPath[0];
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  return letter;
}

void appendEscaped(std::string& out, char c) {
  static constexpr char hex[] = "0123456789ABCDEF";
  auto byte = static_cast<unsigned char>(c);
  out += '%';
  out += hex[byte >> 4];
  out += hex[byte & 0x0F];
}

// One typed name as one host file name. '%' is always escaped, so the escapes
// cannot be confused with typed text and the mapping stays one-to-one.
std::string hostName(std::string_view name) {
  bool onlyDots = name == "." || name == "..";
  std::string out;
  for (char c : name) {
    if (c == '/' || c == '%' || c == '\0' || (onlyDots && c == '.')) {
      appendEscaped(out, c);
    } else {
      out += c;
    }
  }
  return out;
}

std::string driveFolder(char letter) { return startDirectory() + "/" + hostName(std::string_view(&letter, 1)); }

}  // namespace

void setStartDirectory(const std::string& hostDirectory) { storedStart() = hostDirectory; }

const std::string& startDirectory() {
  if (storedStart().empty()) storedStart() = currentDirectory();
  return storedStart();
}

std::string hostPath(const std::string& dosPath) {
  std::string_view rest = dosPath;
  std::optional<char> drive = driveOf(rest);
  std::string out = drive ? driveFolder(*drive) : startDirectory();
  if (drive) rest.remove_prefix(2);
  while (!rest.empty()) {
    std::size_t end = rest.find('\\');
    std::string_view name = rest.substr(0, end);
    if (!name.empty()) out += "/" + hostName(name);
    if (end == std::string_view::npos) break;
    rest.remove_prefix(end + 1);
  }
  return out;
}

// Best effort: if the folder cannot be made, the operation that needs it
// fails on its own and reports why.
void ensureDriveFolder(const std::string& dosPath) {
  if (std::optional<char> drive = driveOf(dosPath)) ::mkdir(driveFolder(*drive).c_str(), 0777);
}
