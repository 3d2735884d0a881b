/*
 * Checks printing: the printer's error numbers, which ports are offered, and a channel that
 * appends bytes to the report file INFORMES.PRN. Injected faults make the n-th open or write fail;
 * the failure goes to the device error hook, whose answer repeats the call or gives it up, and the
 * tests then compare the file with the numbers reported. Faults, hook and device probe are shared
 * by the process and have to be reset after use.
 */
#include "platform/printer.h"

#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/drives.h"
#include "platform/file_system.h"
#include "support/temp_dir.h"

namespace {

// The report file of the working directory C:\OBRA\ under a fresh start directory.
struct PrinterFileTest : ::testing::Test {
  TempDir dir;
  std::vector<int> reported;
  ErrorAction answer = ErrorAction::Retry;

  void SetUp() override {
    setStartDirectory(dir.path);
    // Writing .keep creates the folder C/OBRA, so the report file has a place to be opened in.
    dir.write("C/OBRA/.keep", "");
    installDeviceErrorHook([this](int number, const std::string&) {
      reported.push_back(number);
      return answer;
    });
  }
  void TearDown() override {
    clearPrinterFaults();
    installDeviceErrorHook({});
    setPrinterDeviceProbe({});
  }
  std::string printed() const { return dir.read("C/OBRA/INFORMES.PRN"); }
};

TEST(PrinterErrorNumber, FollowsThePrinterTable) {
  const struct {
    int errnoValue;
    int number;
  } cases[] = {{ETIMEDOUT, 24}, {EAGAIN, 24}, {EBUSY, 24}, {ENXIO, 25}, {ENODEV, 25},
               {ENOENT, 25},    {ENOSPC, 27}, {EIO, 57},   {EACCES, 0}, {EPERM, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.errnoValue);
    // 0 means that the printer table has no number for the error; EACCES is then reported through
    // otherErrorNumber, as a later test shows.
    EXPECT_EQ(printerErrorNumber(c.errnoValue), c.number);
  }
}

// LPT1 to LPT3 stand for /dev/lp0 to lp2 and COM1 and COM2 for /dev/ttyS0 and ttyS1, one lower on
// the device side. In the last case /dev/ttyS2 belongs to no port and adds nothing.
TEST(InstalledPrinterPorts, AreThePortsWhoseDeviceIsPresentInMenuOrder) {
  const struct {
    const char* name;
    std::set<std::string> devices;
    std::vector<std::string> ports;
  } cases[] = {
      {"none", {}, {}},
      {"LPT1 and COM1", {"/dev/ttyS0", "/dev/lp0"}, {"LPT1", "COM1"}},
      {"all", {"/dev/lp0", "/dev/lp1", "/dev/lp2", "/dev/ttyS0", "/dev/ttyS1"}, {"LPT1", "LPT2", "LPT3", "COM1", "COM2"}},
      {"LPT3 and COM2", {"/dev/lp2", "/dev/ttyS1", "/dev/ttyS2"}, {"LPT3", "COM2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The probe refers to this round's case, so it is replaced in each round and taken out after
    // the loop, before the table goes away.
    setPrinterDeviceProbe([&](const std::string& path) { return c.devices.count(path) > 0; });
    std::vector<std::string> names;
    for (const PrinterPort& port : installedPrinterPorts()) names.push_back(port.name);
    EXPECT_EQ(names, c.ports);
  }
  setPrinterDeviceProbe({});
}

namespace {
// The real probe, asked by a process of user nobody (and the given group) about
// a copy of /dev/null's device with the given owner group and mode.
bool nobodyMayWrite(const TempDir& dir, gid_t deviceGroup, mode_t mode, gid_t nobodyGroup) {
  const std::string path = dir.path + "/port";
  ::unlink(path.c_str());
  // The mode given to mknod is cut down by the umask, so chmod sets it again exactly.
  if (::mknod(path.c_str(), S_IFCHR | mode, makedev(1, 3)) != 0 || ::chown(path.c_str(), 0, deviceGroup) != 0 ||
      ::chmod(path.c_str(), mode) != 0)
    return false;
  // Giving up root cannot be undone, so the question is asked in a child and the test process
  // keeps its rights.
  const pid_t pid = ::fork();
  if (pid == 0) {
    const gid_t groups[] = {nobodyGroup};
    // Groups go first and the user last: once setuid has given up root, setgroups and setgid would
    // be refused. Replacing the whole group list keeps root's own groups from letting nobody in.
    if (::setgroups(1, groups) != 0 || ::setgid(nobodyGroup) != 0 || ::setuid(65534) != 0) _exit(2);
    // _exit carries the answer out as a status and skips the exit handlers and output buffers
    // copied from the parent.
    _exit(writableCharacterDevice(path) ? 0 : 1);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
}  // namespace

TEST(PrinterDeviceProbe, OffersOnlyCharacterDevicesThisUserMayWrite) {
  TempDir dir;
  dir.write("file", "");
  EXPECT_TRUE(writableCharacterDevice("/dev/null"));
  EXPECT_FALSE(writableCharacterDevice(dir.path + "/file"));  // not a device
  EXPECT_FALSE(writableCharacterDevice(dir.path + "/missing"));
  // The checks above need no special rights and have already run; only the rest is skipped.
  if (::geteuid() != 0) GTEST_SKIP() << "making devices and changing user needs root";
  // User nobody has to pass through this folder to reach the port; without the search right even
  // the allowed cases would be refused.
  ASSERT_EQ(::chmod(dir.path.c_str(), 0755), 0);
  constexpr gid_t kPortGroup = 7;  // lp's number on Debian
  constexpr gid_t kOtherGroup = 65534;
  // The device belongs to root and group 7, so a process outside that group falls under "others",
  // which 0660 gives nothing.
  EXPECT_FALSE(nobodyMayWrite(dir, kPortGroup, 0660, kOtherGroup));  // crw-rw---- root lp, not a member
  EXPECT_TRUE(nobodyMayWrite(dir, kPortGroup, 0660, kPortGroup));    // a member of the port's group
  EXPECT_FALSE(nobodyMayWrite(dir, kPortGroup, 0640, kPortGroup));   // the group may only read
  EXPECT_TRUE(nobodyMayWrite(dir, kPortGroup, 0666, kOtherGroup));
}

TEST_F(PrinterFileTest, AppendsToWhatWasPrintedBeforeAndWritesBytesUnchanged) {
  dir.write("C/OBRA/INFORMES.PRN", "earlier report\x0c");
  PrinterChannel channel;
  openPrinterChannel(channel, reportFilePort(), "C:\\OBRA\\");
  ASSERT_TRUE(channel.isOpen());
  // The length is given because the bytes include a NUL: without it the string would end after 13
  // of the 15 bytes. The mixed line ends and high bytes would show up any translation on the way.
  const std::string bytes("\x1b@\x0f line \xa5\r\n\n\x00\xff", 15);
  printerWrite(channel, bytes);
  closePrinterChannel(channel);
  EXPECT_EQ(printed(), "earlier report\x0c" + bytes);
  EXPECT_TRUE(reported.empty());
}

TEST_F(PrinterFileTest, AFailedWriteGoesToTheHookAndIsSentAgain) {
  const struct {
    int errnoValue;
    int number;
  } cases[] = {{ETIMEDOUT, 24}, {ENXIO, 25}, {ENOSPC, 27}, {EIO, 57}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    reported.clear();
    dir.write("C/OBRA/INFORMES.PRN", "");
    PrinterChannel channel;
    openPrinterChannel(channel, reportFilePort(), "C:\\OBRA\\");
    // Counted from here: "one" is write 1, "two" fails as write 2 and goes out as write 3, and
    // "three" is write 4.
    injectPrinterFault(PrinterOp::Write, 2, c.errnoValue);
    printerWrite(channel, "one\r\n");
    printerWrite(channel, "two\r\n");
    printerWrite(channel, "three\r\n");
    closePrinterChannel(channel);
    // Each line stands once and in order: the failed write left no bytes, so its retry doubles
    // nothing.
    EXPECT_EQ(printed(), "one\r\ntwo\r\nthree\r\n");
    EXPECT_EQ(reported, std::vector<int>{c.number});
  }
}

// A device that takes none of the bytes without an error is not ready for
// them: a timeout, asked about like any other, and not a silent endless loop.
TEST_F(PrinterFileTest, AWriteThatTakesNothingIsATimeout) {
  PrinterChannel channel;
  openPrinterChannel(channel, reportFilePort(), "C:\\OBRA\\");
  // With errno 0 the write takes no bytes and gives no error. It has to be reported as 24, the
  // number of ETIMEDOUT, and then sent again.
  injectPrinterFault(PrinterOp::Write, 1, 0);
  printerWrite(channel, "line\r\n");
  closePrinterChannel(channel);
  EXPECT_EQ(printed(), "line\r\n");
  EXPECT_EQ(reported, std::vector<int>{24});
}

TEST_F(PrinterFileTest, AFaultThatRepeatsIsReportedEachTime) {
  PrinterChannel channel;
  openPrinterChannel(channel, reportFilePort(), "C:\\OBRA\\");
  // Write 1 fails with ENXIO (25), its retry is write 2 and fails with ENOSPC (27), and write 3
  // goes through.
  injectPrinterFault(PrinterOp::Write, 1, ENXIO);
  injectPrinterFault(PrinterOp::Write, 2, ENOSPC);
  printerWrite(channel, "line\r\n");
  closePrinterChannel(channel);
  EXPECT_EQ(printed(), "line\r\n");
  EXPECT_EQ(reported, (std::vector<int>{25, 27}));
}

// Each write and open is one operation for the hook; its retries are not.
TEST_F(PrinterFileTest, RetriesKeepTheOperationNumberAndEachWriteTakesTheNext) {
  std::vector<std::uint64_t> serials;
  installDeviceErrorHook([&](int, const std::string&) {
    serials.push_back(deviceOperationSerial());
    return ErrorAction::Retry;
  });
  injectPrinterFault(PrinterOp::Open, 1, EBUSY);
  PrinterChannel channel;
  openPrinterChannel(channel, reportFilePort(), "C:\\OBRA\\");
  // Writes 1 and 2 fail and 3 prints "one"; write 4 fails and 5 prints "two". With the failed open
  // first, the serials run s, s+1, s+1, s+2.
  injectPrinterFault(PrinterOp::Write, 1, ETIMEDOUT);
  injectPrinterFault(PrinterOp::Write, 2, ETIMEDOUT);  // its retry
  injectPrinterFault(PrinterOp::Write, 4, ETIMEDOUT);  // the second line
  printerWrite(channel, "one\r\n");
  printerWrite(channel, "two\r\n");
  closePrinterChannel(channel);
  EXPECT_EQ(printed(), "one\r\ntwo\r\n");
  ASSERT_EQ(serials.size(), 4u);
  EXPECT_EQ(serials[1], serials[0] + 1);
  EXPECT_EQ(serials[2], serials[1]);
  EXPECT_EQ(serials[3], serials[2] + 1);
}

TEST_F(PrinterFileTest, AnErrorWithoutAPrinterNumberIsReportedApartAndSkipDropsTheLine) {
  answer = ErrorAction::Skip;
  PrinterChannel channel;
  openPrinterChannel(channel, reportFilePort(), "C:\\OBRA\\");
  injectPrinterFault(PrinterOp::Write, 1, EACCES);
  // Skip gives up this line alone: the channel stays open and the next write goes out as usual.
  printerWrite(channel, "lost\r\n");
  printerWrite(channel, "kept\r\n");
  closePrinterChannel(channel);
  EXPECT_EQ(printed(), "kept\r\n");
  EXPECT_EQ(reported, std::vector<int>{otherErrorNumber(EACCES)});
}

TEST_F(PrinterFileTest, AFailedOpenIsRetriedOrLeftClosedOnSkip) {
  injectPrinterFault(PrinterOp::Open, 1, ENODEV);
  PrinterChannel channel;
  openPrinterChannel(channel, reportFilePort(), "C:\\OBRA\\");
  EXPECT_TRUE(channel.isOpen());
  EXPECT_EQ(reported, std::vector<int>{25});
  closePrinterChannel(channel);

  answer = ErrorAction::Skip;
  reported.clear();
  injectPrinterFault(PrinterOp::Open, 1, EIO);
  // The channel closed above is opened again, so the object can be reused.
  openPrinterChannel(channel, reportFilePort(), "C:\\OBRA\\");
  EXPECT_FALSE(channel.isOpen());
  // Writing to a channel that is not open does nothing and reports nothing: the 57 from the open
  // stays the only entry.
  printerWrite(channel, "nowhere");
  EXPECT_EQ(reported, std::vector<int>{57});
}

TEST_F(PrinterFileTest, APortWithoutItsDeviceAsksForThePrinterToBeConnected) {
  // A port whose device is missing is a device fault: connect the printer.
  answer = ErrorAction::Skip;
  PrinterChannel channel;
  if (::access("/dev/lp2", F_OK) == 0) GTEST_SKIP() << "this machine has /dev/lp2";
  // The device is really missing, so a retry would fail each time and this fixture's hook sets no
  // limit; hence Skip above. ENOENT becomes 25 here.
  openPrinterChannel(channel, printerPortCandidates()[2], "C:\\OBRA\\");
  EXPECT_FALSE(channel.isOpen());
  EXPECT_EQ(reported, std::vector<int>{25});
}

}  // namespace
