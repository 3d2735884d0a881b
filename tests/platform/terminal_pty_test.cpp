// The real binary in a pseudo-terminal of 80 x 25, as a user would start it.

#include <gtest/gtest.h>

#include <signal.h>
#include <termios.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <string_view>

#include "support/pty_program.h"
#include "support/temp_dir.h"

namespace {
// xterm's sequences, as the terminfo entry of TERM=xterm gives them.
constexpr std::string_view kDown = "\x1bOB";
constexpr std::string_view kDownAnsi = "\x1b[B";
constexpr std::string_view kLeaveAlternateScreen = "\x1b[?1049l";
constexpr std::string_view kCursorNormal = "\x1b[?12l\x1b[?25h";

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int k = 0; k < n; ++k) out += s;
  return out;
}
}  // namespace

TEST(TerminalPty, StartsChoosesTheDirectoryAndEndsOnTheFourthChoice) {
  TempDir start;
  PtyProgram program(start.path);
  ASSERT_GT(program.pid, 0);
  ASSERT_TRUE(program.waitForRow(21, "UNIDAD Y DIRECTORIO DE TRABAJO = ")) << program.dump();
  program.drain(200);
  // The version line over the box's bottom border: columns 31 to 49.
  EXPECT_EQ(program.screen.text(17), "╚" + repeat("═", 29) + "   Revisión  2.0   " + repeat("═", 30) + "╝")
      << program.dump();
  EXPECT_TRUE(program.screen.reversed(17, 31, 19));
  EXPECT_TRUE(program.screen.text(6).starts_with("║   CCCCCC  ")) << program.dump();
  EXPECT_NE(program.screen.text(15).find("AAA  AAA  LLLLLLLL"), std::string::npos) << program.dump();
  EXPECT_NE(program.screen.text(22).find("[ Por defecto = A:\\ ]"), std::string::npos);

  // A refused key: errorBeep's two tones ring the terminal's bell once.
  const std::size_t mark = program.output.size();
  program.send(".");
  ASSERT_TRUE(program.waitUntil([&] { return program.output.find('\a', mark) != std::string::npos; }));
  program.drain(200);
  EXPECT_EQ(std::count(program.output.begin() + static_cast<long>(mark), program.output.end(), '\a'), 1);

  program.send("c:\\obras\r");
  ASSERT_TRUE(program.waitForRow(21, "= C:\\OBRAS\\ ")) << program.dump();
  ASSERT_TRUE(program.waitForRow(24, "¿  ES CORRECTA ESTA ESPECIFICACION  ? (S/N)")) << program.dump();
  program.drain(200);
  program.send("S");
  ASSERT_TRUE(program.waitForRow(14, "   F  I  N  A  L  I  Z  A  R    ")) << program.dump();
  program.drain(300);
  EXPECT_NE(program.screen.text(9).find("║  REGULARIZACION  CON  MEZCLAS  BITUMINOSAS  ║"), std::string::npos)
      << program.dump();
  EXPECT_TRUE(program.screen.reversed(11, 23, 34));
  EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(start.path) / "C" / "OBRAS"));

  // One line down: only the two changed bars travel, not the screen.
  const std::size_t before = program.output.size();
  program.send(kDown);
  ASSERT_TRUE(program.waitUntil([&] { return program.screen.reversed(12, 23, 34); })) << program.dump();
  program.drain(300);
  const std::size_t moveBytes = program.output.size() - before;
  RecordProperty("bytes_for_one_menu_line", static_cast<int>(moveBytes));
  std::cout << "[ bytes sent when the menu bar moves one line: " << moveBytes << " ]\n";
  EXPECT_FALSE(program.screen.anyReversed(11));
  EXPECT_GE(moveBytes, 34u * 2);  // the two bars of 34 characters
  EXPECT_LT(moveBytes, 400u);     // a whole screen is some 2000 characters and more

  // A terminal that stays in ANSI cursor mode sends ESC [ B: the same key.
  program.send(kDownAnsi);
  ASSERT_TRUE(program.waitUntil([&] { return program.screen.reversed(13, 23, 34); })) << program.dump();
  program.send(kDown);
  program.drain(200);
  const std::size_t beforeEnd = program.output.size();
  program.send("\r");
  EXPECT_EQ(program.wait(), 0);
  const std::string tail = program.output.substr(beforeEnd);
  EXPECT_NE(tail.find(kLeaveAlternateScreen), std::string::npos);
  EXPECT_NE(tail.find(kCursorNormal), std::string::npos);
}

// SIGINT, SIGTERM, SIGHUP, SIGQUIT and SIGPIPE end through the key loop; a
// crash resets the terminal from inside its handler. Either way the program
// dies of its signal, out of full-screen mode and with the line discipline
// back to echoing whole lines.
TEST(TerminalPty, SignalsRestoreTheTerminal) {
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGSEGV, SIGABRT}) {
    SCOPED_TRACE(strsignal(sig));
    TempDir start;
    PtyProgram program(start.path);
    ASSERT_TRUE(program.waitForRow(21, "UNIDAD Y DIRECTORIO DE TRABAJO ="));
    program.drain(100);
    termios modes{};
    ASSERT_EQ(tcgetattr(program.master, &modes), 0);
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), 0u) << "in full-screen mode";
    const std::size_t before = program.output.size();
    kill(program.pid, sig);
    EXPECT_EQ(program.wait(), 128 + sig);
    EXPECT_NE(program.output.find(kLeaveAlternateScreen, before), std::string::npos);
    ASSERT_EQ(tcgetattr(program.master, &modes), 0);
    EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO));
  }
}

TEST(TerminalPty, ASmallWindowIsAskedToGrowAndRedrawnWhenItDoes) {
  TempDir start;
  PtyProgram program(start.path, 20, 70);
  ASSERT_TRUE(program.waitForRow(1, "Agrande la ventana")) << program.dump();
  program.drain(100);
  EXPECT_EQ(program.output.find("Revisi"), std::string::npos);
  program.resize(25, 80);
  ASSERT_TRUE(program.waitForRow(17, "   Revisión  2.0   ")) << program.dump();
  ASSERT_TRUE(program.waitForRow(21, "UNIDAD Y DIRECTORIO DE TRABAJO ="));
  EXPECT_EQ(program.screen.text(1), std::string(80, ' '));
}

TEST(TerminalPty, ANarrowWindowReadsTheWholeRequest) {
  TempDir start;
  PtyProgram program(start.path, 10, 20);
  ASSERT_TRUE(program.waitForRow(4, "(ahora 20 x 10)")) << program.dump();
  EXPECT_TRUE(program.screen.text(1).starts_with("Agrande la ventana: ")) << program.dump();
  EXPECT_TRUE(program.screen.text(2).starts_with("CAPAVIAL necesita ")) << program.dump();
  EXPECT_TRUE(program.screen.text(3).starts_with("80 x 25 ")) << program.dump();
  program.resize(25, 80);
  ASSERT_TRUE(program.waitForRow(21, "UNIDAD Y DIRECTORIO DE TRABAJO =")) << program.dump();
}

// A terminal whose entry cannot put the cursor on a cell is refused before
// anything is drawn, with the one line an unknown terminal gets.
TEST(TerminalPty, ATerminalWithoutCursorAddressingIsRefusedLikeAnUnknownOne) {
  TempDir start, terminfo;
  // xterm less its cursor addressing, compiled into a private terminfo folder.
  terminfo.write("nocup.src", "capavial-nocup|xterm without cursor addressing,\n\tcup@, use=xterm,\n");
  const std::string compile = "tic -x -o " + terminfo.path + " " + terminfo.path + "/nocup.src 2>/dev/null";
  ASSERT_EQ(std::system(compile.c_str()), 0);
  setenv("TERMINFO", terminfo.path.c_str(), 1);
  for (const char* term : {"dumb", "capavial-nocup", "no-such-terminal"}) {
    SCOPED_TRACE(term);
    PtyProgram program(start.path, 25, 80, "C.UTF-8", term);
    EXPECT_EQ(program.wait(), 1);
    EXPECT_EQ(program.output, "capavial: el terminal no se puede usar (TERM=" + std::string(term) + ")\r\n");
  }
  unsetenv("TERMINFO");
  EXPECT_TRUE(std::filesystem::is_empty(start.path));
}

TEST(TerminalPty, WithoutAUtf8LocaleFramesUseTheLineSetAndAccentsAQuestionMark) {
  TempDir start;
  PtyProgram program(start.path, 25, 80, "C");
  ASSERT_TRUE(program.waitForRow(17, "   Revisi?n  2.0   ")) << program.dump();
  EXPECT_TRUE(program.screen.text(17).starts_with("└──")) << program.dump();
  EXPECT_TRUE(program.screen.text(5).starts_with("┌──"));
  EXPECT_EQ(program.output.find("\xe2\x95\x90"), std::string::npos);  // no UTF-8 ═ was sent
}
