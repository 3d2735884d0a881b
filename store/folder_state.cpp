/*
 * Keeps a folder's word on its results in step with its data files, by way of a small text of
 * "NAME=value" lines. folderStateText writes that text and parseFolderState reads it back with the
 * same name constants. beforeDataFileChange, called ahead of a change, turns the state to not
 * current; markResultsCurrent, called after a finished run, replaces it whole. The two share the
 * process-wide record returned by marked(), which spares the file a reading at every further
 * change.
 */
#include "store/folder_state.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/folder_lock.h"
#include "platform/whole_file.h"
#include "store/file_names.h"

namespace {

constexpr std::size_t kStateLimit = 64 * 1024;
// Writer and parser share these words, and files on disk hold them: with another kNotCurrent,
// folders already marked would read as current.
constexpr std::string_view kResults = "RESULTADOS";
constexpr std::string_view kCurrent = "ACTUALES";
constexpr std::string_view kNotCurrent = "NO ACTUALES";
constexpr std::string_view kKilometres = "KILOMETROS";
constexpr std::string_view kEntry = "PENDIENTE ENTRADA";
constexpr std::string_view kExit = "PENDIENTE SALIDA";

std::string twoDecimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

std::map<int, double> parseKilometres(std::string_view list) {
  std::map<int, double> lengths;
  while (!list.empty()) {
    const std::size_t comma = list.find(',');
    const std::string item(list.substr(0, comma));
    const std::size_t equals = item.find('=');
    if (equals != std::string::npos) {
      char* end = nullptr;
      const long km = std::strtol(item.c_str(), &end, 10);
      const double metres = std::strtod(item.c_str() + equals + 1, nullptr);
      // The number must end right at the "=": "12=998.00" is kept, while "12x=998.00" stops at the
      // x and is dropped. A kilometre listed twice keeps its last length.
      if (end == item.c_str() + equals) lengths[static_cast<int>(km)] = metres;
    }
    // Without this break npos + 1 would wrap to 0, nothing would be removed and the loop would
    // never end.
    if (comma == std::string_view::npos) break;
    list.remove_prefix(comma + 1);
  }
  return lengths;
}

// The folder part of a data file's DOS path: up to its last "\" or ":".
std::string folderOf(const std::string& dataFilePath) {
  // "C:\OBRA\X.DAT" gives "C:\OBRA\", "C:X.DAT" gives "C:", and a bare name gives the empty start
  // directory.
  const std::size_t end = dataFilePath.find_last_of("\\:");
  return end == std::string::npos ? std::string() : dataFilePath.substr(0, end + 1);
}

// The folder this process has marked not current under the lock it holds
// now: marked once, since nobody else may write the folder meanwhile.
struct Marked {
  std::string hostFolder;
  std::uint64_t lockSerial = 0;
};
Marked& marked() {
  static Marked m;
  return m;
}

}  // namespace

std::map<int, double> typedKmLengths(const KmLengthTable& table) {
  std::map<int, double> lengths;
  // The bound is i + 1 < size because size() - 1 would wrap on an empty table.
  for (std::size_t i = 0; i + 1 < table.entries.size(); ++i) lengths[table.entries[i].km] = table.entries[i].length;
  return lengths;
}

std::string kmLengthsText(const std::map<int, double>& lengths) {
  std::string text;
  for (const auto& [km, metres] : lengths) text += (text.empty() ? "" : ",") + std::to_string(km) + "=" + twoDecimals(metres);
  return text;
}

// A ratio of -0.015 becomes "-1.50".
std::string slopePercentText(float ratio) { return twoDecimals(static_cast<double>(ratio) * 100.0); }

std::string folderStateText(const FolderState& state) {
  std::string text = std::string(kResults) + "=" + std::string(state.current ? kCurrent : kNotCurrent) + "\n";
  if (!state.kmLengths.empty()) text += std::string(kKilometres) + "=" + kmLengthsText(state.kmLengths) + "\n";
  if (state.entrySlope) text += std::string(kEntry) + "=" + *state.entrySlope + "\n";
  if (state.exitSlope) text += std::string(kExit) + "=" + *state.exitSlope + "\n";
  return text;
}

FolderState parseFolderState(std::string_view text) {
  FolderState state;
  state.known = true;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // A "\r" left on would make "NO ACTUALES" compare unequal and so read as current.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The first "=" splits, so the value of "KILOMETROS=12=1002.50" keeps its own.
    const std::size_t equals = line.find('=');
    if (equals != std::string_view::npos) {
      const std::string_view name = line.substr(0, equals), value = line.substr(equals + 1);
      if (name == kResults) state.current = value != kNotCurrent;
      if (name == kKilometres) state.kmLengths = parseKilometres(value);
      if (name == kEntry && !value.empty()) state.entrySlope = std::string(value);
      if (name == kExit && !value.empty()) state.exitSlope = std::string(value);
    }
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return state;
}

// A state file that cannot be read (a link, a folder, a read error) says
// nothing, as a folder without one.
FolderState readFolderState(const std::string& workingDirectory) {
  const auto bytes = readSmallHostFile(hostPath(dataFilePath(workingDirectory, kFolderStateFile)), kStateLimit);
  return bytes ? parseFolderState(*bytes) : FolderState{};
}

bool writeFolderState(const std::string& workingDirectory, const FolderState& state) {
  // Named, so that it lives until writeWholeFile has returned.
  const BookkeepingWrite bookkeeping;
  return writeWholeFile(dataFilePath(workingDirectory, kFolderStateFile), folderStateText(state));
}

bool isComputedFile(std::string_view name) {
  for (std::string_view computed : {kIntermediateGeometryFile, kRegularizationFile, kIntermediateRegularizationFile,
                                    kStructuralFile, kLongitudinalFile})
    if (name == computed) return true;
  return false;
}

bool resultsNotCurrent(const std::string& workingDirectory) {
  const FolderState state = readFolderState(workingDirectory);
  return state.known && !state.current;
}

void beforeDataFileChange(const std::string& dataFilePath) {
  if (!holdsAnyFolderForWriting()) return;
  const std::string folder = folderOf(dataFilePath);
  const std::string host = hostPath(folder);
  if (!holdsFolderForWriting(host)) return;
  Marked& m = marked();
  if (m.lockSerial == folderLockSerial() && m.hostFolder == host) return;
  // Read first so that the lengths and slopes of the last run survive the marking.
  FolderState state = readFolderState(folder);
  if (!state.known || state.current) {
    state.known = true;
    state.current = false;
    // After a failed write the folder is not recorded as marked, so the next change tries again.
    if (!writeFolderState(folder, state)) return;
  }
  m = {host, folderLockSerial()};
}

void markResultsCurrent(const std::string& workingDirectory, const std::map<int, double>& kmLengths,
                        const std::string& entrySlope, const std::string& exitSlope) {
  FolderState state;
  state.known = true;
  state.current = true;
  state.kmLengths = kmLengths;
  state.entrySlope = entrySlope;
  state.exitSlope = exitSlope;
  // Cleared because the folder turns current again: under the same lock, the next change would
  // otherwise find it recorded as marked and leave ACTUALES standing over changed inputs.
  marked() = {};
  writeFolderState(workingDirectory, state);
}
