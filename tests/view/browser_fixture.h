#pragma once
// Shared set-up of the record browser tests: a data file of numbered keys in
// a temporary working directory, a console that keeps every presented screen,
// and readers for cells and record fields.

#include <gtest/gtest.h>

#include "support/file_kinds.h"

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/scripted_console.h"
#include "store/data_file.h"
#include "store/index.h"
#include "store/program_state.h"
#include "support/recording_console.h"
#include "support/temp_dir.h"
#include "view/record_browser.h"

// Key number i in road order: kilometre i / 10, metres (i % 10) * 100.
inline std::string keyText(int i) {
  char text[32];
  std::snprintf(text, sizeof text, "%3d+ %03d.00", (i / 10) % 1000, (i % 10) * 100);
  return std::string(text).substr(0, 11);
}

// Typing key i in the key editor: kilometre, Enter, metres, Enter.
inline void typeKey(ScriptedConsole& console, int i) {
  console.type(std::to_string(i / 10));
  console.enter();
  console.type(std::to_string((i % 10) * 100));
  console.enter();
}

inline void typeLine(ScriptedConsole& console, std::string_view text) {
  console.type(text);
  console.enter();
}

// A record of the given length: key i, then the little-endian singles, then zeros.
inline std::string recordBytes(int i, int length, const std::vector<float>& values = {}) {
  std::string bytes = keyText(i);
  for (float v : values) {
    const auto bits = std::bit_cast<std::uint32_t>(v);
    for (int b = 0; b < 4; ++b) bytes += static_cast<char>((bits >> (8 * b)) & 0xFF);
  }
  bytes.resize(static_cast<std::size_t>(length), '\0');
  return bytes;
}

inline float floatAt(const std::string& bytes, std::size_t offset) {
  std::uint32_t bits = 0;
  for (int b = 3; b >= 0; --b) bits = (bits << 8) | static_cast<unsigned char>(bytes.at(offset + b));
  return std::bit_cast<float>(bits);
}

inline std::string cellsText(const Screen& s, int row, int col, int length) {
  std::string out;
  for (int c = col; c < col + length; ++c) out += static_cast<char>(cellAt(s, row, c).ch);
  return out;
}

inline bool allAttr(const Screen& s, int row, int col, int length, std::uint8_t attribute) {
  for (int c = col; c < col + length; ++c)
    if (cellAt(s, row, c).attr != attribute) return false;
  return true;
}

inline int differingCells(const Screen& a, const Screen& b) {
  int n = 0;
  for (int r = 1; r <= Screen::Rows; ++r)
    for (int c = 1; c <= Screen::Cols; ++c)
      if (!(cellAt(a, r, c) == cellAt(b, r, c))) ++n;
  return n;
}

struct BrowserTest : testing::Test {
  TempDir dir;
  RecordingConsole console;
  Ui ui{console};
  ProgramState state;
  DataFile file;
  IndexArray index;
  FileKind kind;  // the kind openFile gave the file

  void SetUp() override { setStartDirectory(dir.path); }
  void TearDown() override {
    if (file.handle.isOpen()) closeDataFile(file);
  }

  // Between the cases of a table: a fresh file, state and console log.
  void startOver() {
    console.shown.clear();
    console.tones.clear();
    console.onPresent = nullptr;
    index.clear();
    state = ProgramState{};
    if (file.handle.isOpen()) closeDataFile(file);
  }

  static std::string dosPath(const std::string& name) { return "C:\\OBRA\\" + name; }
  std::string hostFile(const std::string& name) const { return "C/OBRA/" + name; }

  // Writes records whose file order is the reverse of road order (record r
  // holds key count + 1 - r), so that only the index shows them sorted.
  void writeFile(const std::string& name, int count, int length,
                 const std::function<std::vector<float>(int)>& values = {}) const {
    std::string bytes;
    for (int r = 1; r <= count; ++r) {
      const int i = count + 1 - r;
      bytes += recordBytes(i, length, values ? values(i) : std::vector<float>{});
    }
    dir.write(hostFile(name), bytes);
  }

  void openFile(const std::string& tag, int count, const std::string& name = "DATA.DAT",
                const std::function<std::vector<float>(int)>& values = {}) {
    kind = kindOf(tag);
    const int length = recordLengthOf(kind.record);
    writeFile(name, count, length, values);
    openDataFile(file, dosPath(name), length);
    loadIndex(file, index);
  }

  std::int32_t browse(std::string_view mode, std::string_view title = "TITULO") {
    const BrowseMode browseMode = browseModeOf(mode);
    if (browseMode == BrowseMode::Lock) return viewRecords(ui, state, file, kind, index, title);
    return browseRecords(ui, state, file, editableKind(kind).value(), index, browseMode, title);
  }

  // Record r of a file as bytes.
  std::string recordOf(const std::string& name, int r, int length) const {
    return dir.read(hostFile(name)).substr(static_cast<std::size_t>((r - 1) * length), static_cast<std::size_t>(length));
  }
};
