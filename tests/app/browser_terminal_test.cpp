// The record browser of the real binary in a pseudo-terminal: one arrow key on
// a full page must send the terminal what changed, not the page again.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <memory>
#include <string>
#include <string_view>

#include "platform/cp850.h"
#include "store/profile_key.h"
#include "store/records.h"
#include "support/pty_program.h"
#include "support/temp_dir.h"

namespace {
// The arrows as xterm sends them once the program has switched it to
// application cursor keys (TERM=xterm: kcud1=\EOB, kcuu1=\EOA).
constexpr std::string_view kDown = "\x1bOB";
constexpr std::string_view kUp = "\x1bOA";

// Entry n (0-based) of the test file: a profile every 20 m from 12+000,
// 1000 m to the kilometre, so entry 71 is 13+420 and entry 107 is 14+140.
std::string keyText(int n) {
  char text[32];
  std::snprintf(text, sizeof text, "%3d+ %03d.00", 12 + n * 20 / 1000, n * 20 % 1000);
  return text;
}

// PLATFORM.DAT of count profiles; only the first one has its geometry
// (widths and both cross slopes), which is what makes the view show the panel.
std::string platformFile(int count, bool firstHasGeometry) {
  std::string bytes;
  for (int n = 0; n < count; ++n) {
    GeometryRecord r;
    r.profileKey = makeKey(keyText(n));
    if (n == 0 && firstHasGeometry) {
      r.carriagewayWidthLeft = r.carriagewayWidthRight = 3.5f;
      r.shoulderWidthLeft = r.shoulderWidthRight = 0.5f;
      r.crossSlopeLeft = r.crossSlopeRight = -2.0f;
    }
    std::uint8_t record[GeometryRecord::length];
    encodeRecord(r, record);
    bytes.append(reinterpret_cast<const char*>(record), sizeof record);
  }
  return bytes;
}

// What a run of terminal output is made of, for the test's printout.
struct ByteMix {
  std::size_t moves = 0, attributes = 0, other = 0, characters = 0;
};

ByteMix mixOf(std::string_view out) {
  ByteMix mix;
  std::size_t i = 0;
  while (i < out.size()) {
    if (out[i] == '\x1b' && i + 1 < out.size() && out[i + 1] == '[') {
      std::size_t end = i + 2;
      while (end < out.size() && !(out[end] >= 0x40 && out[end] <= 0x7E)) ++end;
      const std::size_t n = std::min(end + 1, out.size()) - i;
      const char final = end < out.size() ? out[end] : '?';
      if (std::string_view("HGdABCD").find(final) != std::string_view::npos) {
        mix.moves += n;
      } else if (final == 'm') {
        mix.attributes += n;
      } else {
        mix.other += n;
      }
      i += n;
    } else if (out.substr(i, 2) == "\x1b(") {  // the character set, sent with every colour change
      const std::size_t n = std::min<std::size_t>(3, out.size() - i);
      mix.attributes += n;
      i += n;
    } else if (static_cast<unsigned char>(out[i]) < 0x20) {
      ++mix.other;
      ++i;
    } else {
      ++mix.characters;
      ++i;
    }
  }
  return mix;
}

void report(const std::string& name, std::size_t bytes, std::string_view out) {
  const ByteMix mix = mixOf(out);
  ::testing::Test::RecordProperty(name, static_cast<int>(bytes));
  std::cout << "[ " << name << ": " << bytes << " bytes (cursor moves " << mix.moves << ", attributes "
            << mix.attributes << ", other controls " << mix.other << ", character bytes " << mix.characters
            << ") ]\n";
}

struct BrowserPty : ::testing::Test {
  TempDir start;
  std::unique_ptr<PtyProgram> program;

  // Start in the directory, answer C:\OBRA, open PLATFORM.DAT from the view
  // menus, and wait for its one page: count keys in 6 columns of count / 6,
  // the last at column 68, the first selected, and lastMark on the last row drawn.
  void viewPlatform(int count, bool firstHasGeometry, int lastRow, std::string_view lastMark) {
    start.write("C/OBRA/PLATFORM.DAT", platformFile(count, firstHasGeometry));
    program = std::make_unique<PtyProgram>(start.path);
    ASSERT_GT(program->pid, 0);
    ASSERT_TRUE(program->waitForRow(21, "UNIDAD Y DIRECTORIO DE TRABAJO = ")) << program->dump();
    program->send("c:\\obra\r");
    ASSERT_TRUE(program->waitForRow(24, "¿  ES CORRECTA ESTA ESPECIFICACION  ? (S/N)")) << program->dump();
    program->send("S");
    ASSERT_TRUE(waitForMainMenu());
    program->send(kDown);
    ASSERT_TRUE(program->waitUntil([&] { return program->screen.reversed(12, 23, 34); })) << program->dump();
    program->send("\r");
    ASSERT_TRUE(waitForMenu(11, "Volver al Menu Principal", 6)) << program->dump();
    program->send("\r");
    ASSERT_TRUE(waitForMenu(19, "Volver al Menu Anterior", 16)) << program->dump();
    program->send("\r");
    ASSERT_TRUE(program->waitUntil([&] {
      return keyAt(2 + count / 6, 68, count - 1) && selected(3, 3) &&
             program->screen.text(lastRow).find(lastMark) != std::string::npos;
    })) << program->dump();
  }

  // A menu is ready for keys once its bar is drawn: it discards what came before.
  bool waitForMenu(int lastItemRow, std::string_view lastItem, int barRow) {
    return program->waitUntil([&] {
      return program->screen.text(lastItemRow).find(lastItem) != std::string::npos &&
             program->screen.anyReversed(barRow);
    });
  }
  bool waitForMainMenu() {
    return program->waitUntil([&] {
      return program->screen.text(14).find("   F  I  N  A  L  I  Z  A  R    ") != std::string::npos &&
             program->screen.reversed(11, 23, 34);
    });
  }

  // The bytes the terminal receives from Down on the page's first entry until
  // moved() holds and the output has stopped.
  template <class Moved>
  std::size_t bytesForDown(Moved moved, std::string& out) {
    program->drain(300);
    const std::size_t before = program->output.size();
    program->send(kDown);
    EXPECT_TRUE(program->waitUntil(moved)) << program->dump();
    program->drain(300);
    out = program->output.substr(before);
    return out.size();
  }

  // Esc, back through both view menus, and the fourth main-menu choice.
  void leave() {
    program->send("\x1b");
    ASSERT_TRUE(waitForMenu(19, "Volver al Menu Anterior", 16)) << program->dump();
    program->send(kUp);
    program->send("\r");
    ASSERT_TRUE(waitForMenu(11, "Volver al Menu Principal", 6)) << program->dump();
    program->send(kUp);
    program->send("\r");
    ASSERT_TRUE(waitForMainMenu()) << program->dump();
    program->send(kUp);
    program->send("\r");
    EXPECT_EQ(program->wait(), 0);
  }

  // The 11 cells of a key from row r, column c, as text.
  std::string keyCells(int r, int c) const {
    std::string out;
    for (int k = 0; k < 11; ++k) out += cp850::encodeUtf8(program->screen.cells[r - 1][c - 1 + k].ch);
    return out;
  }
  bool keyAt(int r, int c, int n) const { return keyCells(r, c) == keyText(n); }
  bool selected(int r, int c) const { return program->screen.reversed(r, c, 11); }
  bool plain(int r, int c) const {
    for (int k = 0; k < 11; ++k)
      if (program->screen.reversed(r, c + k, 1)) return false;
    return true;
  }
};
}  // namespace

// Keys only: 108 to a page in 6 columns of 18 (rows 3 to 20, columns 3, 16,
// ... 68), so the last key, entry 107, stands at row 20, column 68.
TEST_F(BrowserPty, DownOnAPageOfKeysSendsOnlyTheTwoKeys) {
  ASSERT_EQ(keyText(107), " 14+ 140.00");
  ASSERT_NO_FATAL_FAILURE(viewPlatform(108, false, 22, "[Esc]"));  // the key line
  EXPECT_TRUE(program->screen.text(2).starts_with("╔")) << program->dump();

  std::string out;
  const std::size_t bytes = bytesForDown([&] { return selected(4, 3) && plain(3, 3); }, out);
  report("bytes_for_one_key_down_keys_only", bytes, out);
  EXPECT_TRUE(keyAt(3, 3, 0) && keyAt(4, 3, 1)) << program->dump();
  EXPECT_GE(bytes, 2u * 11);  // both keys are rewritten: their colour changed
  EXPECT_LT(bytes, 400u);     // the page alone is some 1200 key characters and a frame of 2 x 80 + 2 x 18 cells

  ASSERT_NO_FATAL_FAILURE(leave());
}

// With the panel: 72 to a page in 6 columns of 12 (rows 3 to 14), the last key
// (entry 71) at row 14, column 68; the panel box from row 17 to 25, its title
// on row 18, the carriageway widths on row 20 and the cross slopes on row 24.
// The second profile has no geometry, so all six numbers of the panel change.
TEST_F(BrowserPty, DownWithThePanelSendsTheKeysAndTheChangedFields) {
  ASSERT_EQ(keyText(71), " 13+ 420.00");
  ASSERT_NO_FATAL_FAILURE(viewPlatform(72, true, 25, "┘"));  // the panel's bottom border
  // formatPlain(3.5) is " 3.5 ", formatPlain(0.5) " .5 "; -2 in "+##.##_ %" is " -2.00 %".
  EXPECT_NE(program->screen.text(18).find("<<< PERFIL :  12+ 000.00 >>>"), std::string::npos) << program->dump();
  EXPECT_NE(program->screen.text(20).find("Izquierda =  3.5 m"), std::string::npos) << program->dump();
  EXPECT_NE(program->screen.text(22).find("Izquierdo =  .5 m"), std::string::npos) << program->dump();
  EXPECT_NE(program->screen.text(24).find("Derecha =  -2.00 %"), std::string::npos) << program->dump();

  std::string out;
  // 0 in the plain form is " 0 ", in "+##.##_ %" " +0.00 %"; row 24 is the panel's last line.
  const std::size_t bytes = bytesForDown(
      [&] {
        return selected(4, 3) && plain(3, 3) &&
               program->screen.text(18).find("<<< PERFIL :  12+ 020.00 >>>") != std::string::npos &&
               program->screen.text(24).find("Derecha =  +0.00 %") != std::string::npos;
      },
      out);
  report("bytes_for_one_key_down_with_panel", bytes, out);
  EXPECT_NE(program->screen.text(20).find("Izquierda =  0 m"), std::string::npos) << program->dump();
  EXPECT_NE(program->screen.text(22).find("Derecho =  0 m"), std::string::npos) << program->dump();
  EXPECT_GE(bytes, 2u * 11 + 6);  // both keys, and at least one character of each of the six numbers
  // The panel area alone is 9 rows of 72 cells (its border glyphs 3 bytes
  // each in UTF-8); repainting it would pass this, a full screen is 2000 and more.
  EXPECT_LT(bytes, 648u);

  ASSERT_NO_FATAL_FAILURE(leave());
}
