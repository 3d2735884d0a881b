// A printer that stops taking bytes, through the real binary in a pseudo-
// terminal: the report file INFORMES.PRN is a pipe whose other end is open
// but never read (a printer that went offline halfway), or not open at all
// (a port that never answers). The program blocks in the write or in the
// open; SIGTERM interrupts it, and it must end, with the terminal restored,
// instead of waiting on the device again.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "store/profile_key.h"
#include "store/records.h"
#include "support/pty_program.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

constexpr std::string_view kDown = "\x1bOB";
constexpr std::string_view kUp = "\x1bOA";
constexpr std::string_view kLeaveAlternateScreen = "\x1b[?1049l";
// The smallest pipe Linux makes: one page.
constexpr int kPipeBytes = 4096;

// 120 profiles 10 m apart: the geometry report is some 16 KB, more than the
// pipe holds.
std::string platformFile() {
  std::string bytes;
  for (int i = 0; i < 120; ++i) {
    const GeometryRecord g{keyOf(i / 100, (i % 100) * 10.0), 3.5f, 3.5f, 1, 1, -2, -2};
    std::uint8_t buffer[GeometryRecord::length];
    encodeRecord(g, buffer);
    bytes.append(reinterpret_cast<const char*>(buffer), sizeof buffer);
  }
  return bytes;
}

struct StuckPrinter : ::testing::Test {
  TempDir start;
  int reader = -1;
  std::string fifo() const { return start.path + "/C/OBRA/INFORMES.PRN"; }
  void SetUp() override {
    start.write("C/OBRA/PLATFORM.DAT", platformFile());
    ASSERT_EQ(mkfifo(fifo().c_str(), 0666), 0);
  }
  void TearDown() override {
    if (reader >= 0) close(reader);
  }
  void openReaderThatNeverReads() {
    reader = open(fifo().c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    ASSERT_EQ(fcntl(reader, F_SETPIPE_SZ, kPipeBytes), kPipeBytes);
  }
  int buffered() const {
    int n = 0;
    ioctl(reader, FIONREAD, &n);
    return n;
  }

  static bool showing(const PtyProgram& p, std::string_view text) {
    for (int r = 1; r <= PtyScreen::Rows; ++r)
      if (p.screen.text(r).find(text) != std::string::npos) return true;
    return false;
  }
  // The working directory, the print menu, and "Fichero  : INFORMES.PRN",
  // the port menu's last item but one, confirmed.
  static void choosePrintingToTheReportFile(PtyProgram& p) {
    ASSERT_TRUE(p.waitForRow(21, "UNIDAD Y DIRECTORIO DE TRABAJO = ")) << p.dump();
    p.send("c:\\obra\r");
    ASSERT_TRUE(p.waitForRow(24, "ES CORRECTA ESTA ESPECIFICACION")) << p.dump();
    p.send("S");
    ASSERT_TRUE(p.waitUntil([&] { return showing(p, "   F  I  N  A  L  I  Z  A  R    ") && p.screen.anyReversed(11); }));
    p.drain(100);
    p.send(std::string(kDown) + std::string(kDown) + "\r");
    ASSERT_TRUE(p.waitUntil([&] { return showing(p, "IMPRESION POR :"); })) << p.dump();
    p.drain(100);
    p.send(std::string(kUp) + std::string(kUp) + "\r");
    ASSERT_TRUE(p.waitUntil([&] { return showing(p, "ES CORRECTO"); })) << p.dump();
    p.drain(100);
    p.send("S");
  }
  // SIGTERM ends the program within a few seconds, out of full-screen mode.
  static void expectEndsOnSigterm(PtyProgram& p) {
    p.drain(200);
    const std::size_t before = p.output.size();
    ASSERT_EQ(kill(p.pid, SIGTERM), 0);
    const std::optional<int> status = p.waitFor(5s);
    ASSERT_TRUE(status.has_value()) << "still waiting on the printer after SIGTERM\n" << p.dump();
    EXPECT_EQ(*status, 128 + SIGTERM);
    EXPECT_NE(p.output.find(kLeaveAlternateScreen, before), std::string::npos);
  }
};

TEST_F(StuckPrinter, ASignalEndsAWriteThePrinterNeverTakes) {
  ASSERT_NO_FATAL_FAILURE(openReaderThatNeverReads());
  PtyProgram program(start.path);
  ASSERT_NO_FATAL_FAILURE(choosePrintingToTheReportFile(program));
  ASSERT_TRUE(program.waitUntil([&] { return showing(program, "Volver al Menu Principal"); })) << program.dump();
  program.drain(100);
  program.send("\r");  // the geometry report
  // The pipe is full (no room for another line of the report) and the
  // program waits in the write, its message on the screen.
  ASSERT_TRUE(program.waitUntil([&] { return buffered() > kPipeBytes - 136 && showing(program, "IMPRIMIENDO"); }))
      << buffered() << "\n" << program.dump();
  ASSERT_NO_FATAL_FAILURE(expectEndsOnSigterm(program));
}

TEST_F(StuckPrinter, ASignalEndsAnOpenThePrinterNeverAnswers) {
  PtyProgram program(start.path);
  ASSERT_NO_FATAL_FAILURE(choosePrintingToTheReportFile(program));
  // No reader: the open waits for one, and the print menu never comes.
  program.drain(300);
  ASSERT_FALSE(showing(program, "Volver al Menu Principal")) << program.dump();
  ASSERT_NO_FATAL_FAILURE(expectEndsOnSigterm(program));
}

}  // namespace
