/*
 * Reads the title block's facts out of the project file. readProjectFile takes at most the first
 * 16384 bytes and hands them to parseProjectFile, which settles the encoding once for the whole
 * text and then goes line by line. A folder without the file, or a file that cannot be opened,
 * gives a default ProjectFile.
 */
#include "print/drawing_title.h"

#include <chrono>
#include <cstdio>

#include "platform/file_system.h"
#include "store/file_names.h"

namespace {

bool isUtf8(std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[i]);
    // The top bits of the first byte give the character's length; 0 marks a byte that cannot start
    // one. 0xA5, the Ñ of CP850, is such a byte.
    const std::size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + n > bytes.size()) return false;
    for (std::size_t k = 1; k < n; ++k)
      if ((static_cast<unsigned char>(bytes[i + k]) >> 6) != 2) return false;
    i += n;
  }
  return true;
}

// A carriage return goes from the end too, so lines ending in CR LF read the same.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string upper(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

}  // namespace

ProjectFile parseProjectFile(std::string_view bytes) {
  const bool utf8 = isUtf8(bytes);
  ProjectFile out;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    const std::string_view line = trimmed(bytes.substr(start, end - start));
    start = end + 1;
    // Only the first colon divides: "OBRA: Tramo 1: norte" has the value "Tramo 1: norte".
    const std::size_t colon = line.find(':');
    if (line.empty() || line.front() == '#' || colon == std::string_view::npos) continue;
    const std::string name = upper(trimmed(line.substr(0, colon)));
    const std::string_view raw = trimmed(line.substr(colon + 1));
    const Text value = utf8 ? cp850::fromUtf8(raw) : Text(raw);
    // A name given twice keeps its last value, and a DXF answer other than SI or S, in either
    // case, leaves the option off.
    if (name == "OBRA") out.title.work = value;
    else if (name == "CARRETERA") out.title.road = value;
    else if (name == "FECHA") out.title.date = value;
    else if (name == "DIBUJADO") out.title.drawnBy = value;
    else if (name == "DXF") out.dxf = upper(value) == "SI" || upper(value) == "S";
  }
  return out;
}

ProjectFile readProjectFile(const std::string& workingDirectory) {
  const std::string path = dataFilePath(workingDirectory, kProjectFile);
  if (!fileExists(path)) return {};
  RandomFile file;
  if (!openRandomFile(file, path)) return {};
  // A title block needs a few lines: a larger file is read no further.
  std::string bytes(std::min<std::uint64_t>(fileLength(file), 16384), '\0');
  // Drops the padding nulls when fewer bytes arrive than were asked for; they would otherwise be
  // parsed as text.
  bytes.resize(readAt(file, 0, bytes.data(), bytes.size()));
  return parseProjectFile(bytes);
}

Text todayText() {
  const auto today = std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now()));
  char out[16];
  std::snprintf(out, sizeof out, "%02u/%02u/%04d", static_cast<unsigned>(today.day()),
                static_cast<unsigned>(today.month()), static_cast<int>(today.year()));
  return out;
}
