/*
 * Turns what is typed in the start-up field into a working directory, then creates that directory
 * level by level. Keys are filtered one at a time, and Enter passes the text through the
 * normalising rules and shows the result for confirmation. A confirmed path begins and ends its
 * directory part with a backslash, and the splitting, label and creation code depend on that form.
 */
#include "app/working_directory.h"

#include "platform/file_system.h"
#include "platform/unwind.h"
#include "screen/menus.h"
#include "screen/primitives.h"

namespace {
// Beside digits, capitals, ":" and "\", the only characters a name may hold.
constexpr std::string_view kSigns = "!#$%&'()-/@^_{}~";

bool acceptedCharacter(char c) {
  return kSigns.find(c) != std::string_view::npos || (c >= '0' && c <= '9') || c == ':' || (c >= 'A' && c <= 'Z') ||
         c == '\\';
}

// Every name, ended by a "\", holds 1 to 8 characters.
bool namesFit(std::string_view rest) {
  std::size_t nameStart = 1;
  for (std::size_t i = 1; i < rest.size(); ++i) {
    if (rest[i] != '\\') continue;
    const std::size_t length = i - nameStart;
    if (length < 1 || length > 8) return false;
    nameStart = i + 1;
  }
  return true;
}

// The count is cut so that the last column, where the box's border stands, is never blanked.
void writeBlanks(Ui& ui, int startCol, int count) {
  blankAt(ui, ui.screen.cursorRow, startCol, std::min(count, Screen::Cols - startCol));
}
}  // namespace

std::optional<Text> normaliseWorkingDirectory(std::string_view typed) {
  Text text = typed.empty() ? Text("A:\\") : Text(typed);
  const std::size_t colon = text.find(':');
  if (colon != Text::npos && colon != 1) return std::nullopt;
  Text drive, rest = text;
  if (colon == 1) {
    drive = text.substr(0, 2);
    // As text: "A:" to "E:" lie between "A" and "F"; "F:" sorts after "F".
    if (drive < "A" || drive > "F") return std::nullopt;
    rest = text.substr(2);
  }
  // The first colon went with the drive, so one found here is a second colon.
  if (rest.find(':') != Text::npos) return std::nullopt;
  // Both backslashes must be in place before namesFit runs, since it measures a name only when it
  // meets the closing one. "C:" leaves rest empty and becomes C:\.
  if (rest.empty() || rest.front() != '\\') rest.insert(rest.begin(), '\\');
  if (rest.back() != '\\') rest += '\\';
  if (!namesFit(rest)) return std::nullopt;
  return drive + rest;
}

Text readWorkingDirectory(Ui& ui) {
  Screen& s = ui.screen;
  const int startCol = s.cursorCol;
  s.cursorVisible = true;
  Text text;
  int shownLength = 0;  // characters the field shows (the text, or its normalised form)
  const auto reject = [&] {
    errorBeep(ui);
    s.cursorVisible = true;
    writeBlanks(ui, startCol, shownLength + 2);
    text.clear();
    shownLength = 0;
  };
  for (;;) {
    const Key key = waitKey(ui);
    if (key.extended) {
      errorBeep(ui);
      continue;
    }
    const char c = upperKeyCharacter(key);
    if (key.code == keys::Backspace) {
      // The column test also guards pop_back, which is undefined on an empty string, so the cursor
      // must stay in step with the text's length.
      if (s.cursorCol > startCol) {
        blankAt(ui, s.cursorRow, s.cursorCol - 1, 1);
        text.pop_back();
        shownLength = static_cast<int>(text.size());
      }
    } else if (key.code == keys::Enter) {
      const std::optional<Text> candidate = normaliseWorkingDirectory(text);
      if (!candidate) {
        reject();
        continue;
      }
      s.cursorVisible = false;
      moveCursor(s, s.cursorRow, startCol);
      writeText(s, *candidate);
      shownLength = static_cast<int>(candidate->size());
      // Here -1 is the answer that accepts; any other one clears the field and reading goes on.
      if (askYesNo(ui, " ES CORRECTA ESTA ESPECIFICACION "_cp, 2, 24) == -1) return *candidate;
      reject();
    } else if (key.code == keys::Esc) {
      s.cursorVisible = false;
      writeBlanks(ui, startCol, static_cast<int>(text.size()));
      // This cannot be mistaken for a directory, because a normalised one always holds a
      // backslash.
      return Text(kEscAnswer);
    } else if (acceptedCharacter(c) && static_cast<int>(text.size()) < kWorkingDirectoryMaxTyped) {
      text += c;
      writeText(s, Text(1, c));
      shownLength = static_cast<int>(text.size());
    } else {
      errorBeep(ui);
    }
  }
}

DirectoryParts splitWorkingDirectory(const Text& wd) {
  const std::size_t colon = wd.find(':');
  if (colon == Text::npos) return {"", wd};
  return {wd.substr(0, colon + 1), wd.substr(colon + 1)};
}

Text directoryLabel(const Text& path) {
  // The root is one character long, so size() - 2 would wrap around and the label would come out
  // empty.
  if (path == "\\") return path;
  return path.substr(1, path.size() - 2);
}

void createWorkingDirectory(ProgramState& state) {
  const DirectoryParts parts = splitWorkingDirectory(state.workingDirectory);
  state.directoryLabel = parts.path;
  try {
    for (std::size_t i = 2; i <= parts.path.size(); ++i)
      if (parts.path[i - 1] == '\\') makeDirectory(parts.drive + parts.path.substr(0, i - 1));
  } catch (const RestartAtMainMenu&) {
    return;
  }
  state.directoryLabel = directoryLabel(parts.path);
}
