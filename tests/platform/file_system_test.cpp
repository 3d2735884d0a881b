/*
 * Checks the file layer, from the errno table up to opening, reading, writing, renaming and
 * closing real files in a temporary folder. The fixture installs a device error hook that records
 * each report and gives the answer the test has chosen; injectFault makes the n-th call of an
 * operation fail, the failure goes to the hook, and the answer decides whether the call is
 * repeated or skipped. Hook, pending faults and start directory are shared by the process, so they
 * are put back after each test.
 */
#include "platform/file_system.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/unwind.h"
#include "support/temp_dir.h"

namespace {

TEST(DiskErrorNumber, FollowsTheErrnoTable) {
  const FileOp all[] = {FileOp::Open,  FileOp::Length, FileOp::Read,   FileOp::Write,        FileOp::Flush,
                        FileOp::Close, FileOp::Delete, FileOp::Rename, FileOp::MakeDirectory};
  struct Row {
    int e;
    int number;
  } anyOp[] = {{ENOSPC, 61}, {EDQUOT, 61}, {ENXIO, 71},  {ENODEV, 71}, {ENOMEDIUM, 71}, {ESTALE, 71},
               {ENOTCONN, 71}, {EIO, 72},  {ENOENT, 76}, {EEXIST, 75}, {EINVAL, 0},     {EBADF, 0},
               {EFBIG, 0},   {EMFILE, 0}};
  // These errno values give the same number whatever the operation; 0 means that the table has no
  // number for them.
  for (FileOp op : all) {
    for (const Row& r : anyOp) {
      SCOPED_TRACE(std::to_string(static_cast<int>(op)) + " " + std::strerror(r.e));
      EXPECT_EQ(diskErrorNumber(op, r.e), r.number);
    }
    // A refusal is 75 (skipped) only where a skip cannot hide lost data.
    bool makesOrOpens = op == FileOp::MakeDirectory || op == FileOp::Open;
    // The same refusal differs by operation: EACCES is 75 for Open but 0 for Delete, which is then
    // reported as 1000 + EACCES.
    for (int e : {EACCES, EPERM, EROFS, EISDIR, ENOTDIR}) {
      SCOPED_TRACE(std::to_string(static_cast<int>(op)) + " " + std::strerror(e));
      EXPECT_EQ(diskErrorNumber(op, e), makesOrOpens ? 75 : 0);
    }
  }
}

struct Reported {
  int number;
  std::string description;
};

struct FileSystem : ::testing::Test {
  TempDir dir;
  std::vector<Reported> reported;
  // Retry suits an injected fault, which fires once. Tests with a failure that stays set Skip
  // first, or the call would be repeated until the hook throws.
  ErrorAction answer = ErrorAction::Retry;

  void SetUp() override {
    setStartDirectory(dir.path);
    // The hook holds a pointer to this fixture, so TearDown has to remove it before the fixture is
    // destroyed.
    installDeviceErrorHook([this](int number, const std::string& description) {
      reported.push_back({number, description});
      // Ends an endless retry: the 21st report throws instead of answering.
      if (reported.size() > 20) throw std::runtime_error("retried without end");
      return answer;
    });
  }
  void TearDown() override {
    installDeviceErrorHook(nullptr);
    clearFaults();
    setStartDirectory("");
  }
  // A failed ASSERT leaves only this helper, not the test that called it.
  void open(RandomFile& f, const std::string& dos) { ASSERT_TRUE(openRandomFile(f, dos)); }
};

TEST_F(FileSystem, OpenCreatesTheMissingFileAndItsDriveFolder) {
  RandomFile f;
  open(f, "C:\\X.DAT");
  EXPECT_TRUE(f.isOpen());
  EXPECT_TRUE(dir.exists("C/X.DAT"));
  EXPECT_EQ(fileLength(f), 0u);
  EXPECT_TRUE(reported.empty());
}

TEST_F(FileSystem, OpenKeepsAnExistingFile) {
  dir.write("C/X.DAT", "abc");
  RandomFile f;
  open(f, "C:\\X.DAT");
  EXPECT_EQ(fileLength(f), 3u);
}

TEST_F(FileSystem, WritesAndReadsAtOffsets) {
  RandomFile f;
  open(f, "\\X.DAT");
  EXPECT_TRUE(writeAt(f, 0, "hello", 5));
  // Offset 3 lies inside "hello": "LO" replaces its last two letters and "W" lengthens the file
  // from 5 to 6 bytes.
  EXPECT_TRUE(writeAt(f, 3, "LOW", 3));
  EXPECT_TRUE(flushFile(f));
  EXPECT_EQ(dir.read("X.DAT"), "helLOW");
  char buffer[8] = {};
  EXPECT_EQ(readAt(f, 2, buffer, 8), 4u);  // short at the end of the file
  EXPECT_EQ(std::string(buffer, 4), "lLOW");
  // Reading past the end gives 0 bytes and is no error, so nothing reaches the hook.
  EXPECT_EQ(readAt(f, 100, buffer, 8), 0u);
  closeFile(f);
  EXPECT_FALSE(f.isOpen());
  EXPECT_TRUE(reported.empty());
}

TEST_F(FileSystem, TheNthCallFailsOnceAndARetryRunsItAgain) {
  RandomFile f;
  open(f, "\\X.DAT");
  // Writes are counted from here on: "a" is call 1, "b" call 2, "c" fails as call 3 and its retry
  // is call 4.
  injectFault(FileOp::Write, 3, ENOSPC);
  EXPECT_TRUE(writeAt(f, 0, "a", 1));
  EXPECT_TRUE(writeAt(f, 1, "b", 1));
  EXPECT_TRUE(reported.empty());
  EXPECT_TRUE(writeAt(f, 2, "c", 1));  // fails, hook says retry, written
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].number, 61);
  EXPECT_EQ(reported[0].description, std::strerror(ENOSPC));
  EXPECT_TRUE(writeAt(f, 3, "d", 1));
  EXPECT_EQ(reported.size(), 1u);
  EXPECT_EQ(dir.read("X.DAT"), "abcd");
}

TEST_F(FileSystem, ARetryIsACallOfItsOwn) {
  // Open call 1 fails with EIO (72), its retry is call 2 and fails with ENXIO (71), and call 3
  // succeeds. Had retries not been counted, the second fault would still be waiting.
  injectFault(FileOp::Open, 1, EIO);
  injectFault(FileOp::Open, 2, ENXIO);
  RandomFile f;
  open(f, "\\X.DAT");
  ASSERT_EQ(reported.size(), 2u);
  EXPECT_EQ(reported[0].number, 72);
  EXPECT_EQ(reported[1].number, 71);
  EXPECT_TRUE(f.isOpen());
}

// The hook tells a failure that repeats from a new one by the operation's number.
TEST_F(FileSystem, RetriesKeepTheOperationNumberAndANewOperationTakesTheNext) {
  std::vector<std::uint64_t> serials;
  installDeviceErrorHook([&](int, const std::string&) {
    // The serial is read inside the hook, while the failed operation is still the current one.
    serials.push_back(deviceOperationSerial());
    return ErrorAction::Retry;
  });
  RandomFile f;
  open(f, "\\X.DAT");
  // Calls 1 to 3 belong to the first writeAt, the third succeeding; call 4 is the first try of the
  // second writeAt and call 5 its retry.
  injectFault(FileOp::Write, 1, ENXIO);
  injectFault(FileOp::Write, 2, ENXIO);  // the retry fails too
  injectFault(FileOp::Write, 4, ENXIO);  // the second write
  EXPECT_TRUE(writeAt(f, 0, "a", 1));
  EXPECT_TRUE(writeAt(f, 1, "b", 1));
  ASSERT_EQ(serials.size(), 3u);
  EXPECT_EQ(serials[0], serials[1]);
  // Exactly one more, so the two retries in between used up no number.
  EXPECT_EQ(serials[2], serials[1] + 1);
  EXPECT_EQ(dir.read("X.DAT"), "ab");
}

TEST_F(FileSystem, ASkippedWriteTouchesNothingAndSaysSo) {
  dir.write("X.DAT", "abc");
  RandomFile f;
  open(f, "\\X.DAT");
  // Set after the open. Each fault below is counted for its own operation, so one call of each is
  // enough to fire it.
  answer = ErrorAction::Skip;
  injectFault(FileOp::Write, 1, EIO);
  EXPECT_FALSE(writeAt(f, 0, "XYZW", 4));
  EXPECT_EQ(dir.read("X.DAT"), "abc");
  injectFault(FileOp::Flush, 1, EIO);
  EXPECT_FALSE(flushFile(f));
  injectFault(FileOp::Read, 1, EIO);
  char buffer[3];
  // A skipped read returns 0, just as at the end of the file; only the report tells the two apart.
  EXPECT_EQ(readAt(f, 0, buffer, 3), 0u);
  EXPECT_EQ(reported.size(), 3u);
}

// A write cut short: its first bytes are on disk when the failure is
// reported; the retry writes the whole of it again.
TEST_F(FileSystem, AWriteCutShortPutsItsFirstBytesThenFails) {
  dir.write("X.DAT", "abcdef");
  RandomFile f;
  open(f, "\\X.DAT");
  std::string seen;
  installDeviceErrorHook([&](int number, const std::string&) {
    // Reads the disk while the failure is being reported, to catch the state between the cut write
    // and its retry.
    seen = dir.read("X.DAT");
    EXPECT_EQ(number, 61);
    return ErrorAction::Retry;
  });
  // The last argument is how many bytes reach the disk before the failure: "WX" at offset 1 turns
  // "abcdef" into "aWXdef". The retry starts again at offset 1 with all four bytes, giving
  // "aWXYZf".
  injectFault(FileOp::Write, 1, ENOSPC, 2);
  EXPECT_TRUE(writeAt(f, 1, "WXYZ", 4));
  EXPECT_EQ(seen, "aWXdef");
  EXPECT_EQ(dir.read("X.DAT"), "aWXYZf");
}

TEST_F(FileSystem, AHookThatThrowsAbandonsTheOperation) {
  dir.write("X.DAT", "abc");
  RandomFile f;
  open(f, "\\X.DAT");
  installDeviceErrorHook([](int, const std::string&) -> ErrorAction { throw RestartAtMainMenu{}; });
  injectFault(FileOp::Write, 1, ENOSPC);
  // The hook's exception passes out through writeAt, so there is neither a retry nor a return
  // value, and no byte was written.
  EXPECT_THROW(writeAt(f, 0, "XYZ", 3), RestartAtMainMenu);
  EXPECT_EQ(dir.read("X.DAT"), "abc");
}

TEST_F(FileSystem, WithoutAHookAFailureEndsTheProgram) {
  // Takes away the hook that SetUp installed; a failure then has nobody to ask and is thrown as
  // EndProgram.
  installDeviceErrorHook(nullptr);
  RandomFile f;
  injectFault(FileOp::Open, 1, ENOSPC);
  try {
    openRandomFile(f, "\\X.DAT");
    FAIL() << "no EndProgram";
  } catch (const EndProgram& end) {
    EXPECT_EQ(end.exitStatus, 1);
    EXPECT_EQ(end.message, std::string("ERROR 61 ") + std::strerror(ENOSPC));
  }
}

// The system's text comes in UTF-8 (strerror in the user's language); the
// message is CP850 like every text of the program: ó is byte 0xA2.
TEST_F(FileSystem, WithoutAHookTheMessageHoldsTheDescriptionInCp850) {
  installDeviceErrorHook(nullptr);
  try {
    // The number follows the rule 1000 + errno, here with errno 1 (EPERM). The argument is UTF-8,
    // as this source file is.
    reportDeviceError(1001, "Operación no permitida");
    FAIL() << "no EndProgram";
  } catch (const EndProgram& end) {
    EXPECT_EQ(end.exitStatus, 1);
    // The hex escape ends at "n", which is no hex digit; a letter from a to f there would be taken
    // into the escape.
    EXPECT_EQ(end.message, "ERROR 1001 Operaci\xA2n no permitida");
  }
}

TEST_F(FileSystem, AnErrorWithoutANumberOfItsOwnCannotPassForOne) {
  RandomFile f;
  open(f, "\\X.DAT");
  answer = ErrorAction::Skip;
  injectFault(FileOp::Write, 1, EFBIG);  // errno 27, the printer's "out of paper"
  injectFault(FileOp::Delete, 1, EACCES);
  EXPECT_FALSE(writeAt(f, 0, "a", 1));
  deleteFile("\\X.DAT");
  ASSERT_EQ(reported.size(), 2u);
  // With EFBIG at 27 this is 1027, which stays clear of the printer's 27.
  EXPECT_EQ(reported[0].number, 1000 + EFBIG);
  EXPECT_EQ(reported[1].number, 1000 + EACCES);
  EXPECT_EQ(reported[1].description, std::strerror(EACCES));
}

TEST_F(FileSystem, RealFailuresAreReportedWithTheirNumbers) {
  // These failures are real and would come back on each retry, so they have to be skipped.
  answer = ErrorAction::Skip;
  makeDirectory("C:\\OBRAS");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path + "/C/OBRAS"));
  EXPECT_TRUE(reported.empty());
  makeDirectory("C:\\OBRAS");  // exists
  deleteFile("C:\\NADA.DAT");  // missing
  RandomFile f;
  // Opening creates the drive folder but not the folders below it, so the missing NO makes the
  // open fail with ENOENT, number 76.
  EXPECT_FALSE(openRandomFile(f, "C:\\NO\\X.DAT"));  // path not found
  EXPECT_FALSE(f.isOpen());
  // The next operation on the file that was never opened fails with the
  // open's own cause, as an error of no number of its own, and does nothing.
  EXPECT_EQ(fileLength(f), 0u);
  EXPECT_FALSE(writeAt(f, 0, "a", 1));
  // In order: the second makeDirectory, the delete, the open, fileLength and writeAt. The last two
  // report 1000 + ENOENT, not 76, because the file was not open.
  ASSERT_EQ(reported.size(), 5u);
  EXPECT_EQ(reported[0].number, 75);
  EXPECT_EQ(reported[1].number, 76);
  EXPECT_EQ(reported[2].number, 76);
  EXPECT_EQ(reported[3].number, 1000 + ENOENT);
  EXPECT_EQ(reported[3].description, std::strerror(ENOENT));
  EXPECT_EQ(reported[4].number, 1000 + ENOENT);
  // Opened at last, it has nothing left to report.
  makeDirectory("C:\\NO");
  // The same object is used again: a successful open has to clear the cause it remembered from the
  // failed one.
  ASSERT_TRUE(openRandomFile(f, "C:\\NO\\X.DAT"));
  EXPECT_TRUE(writeAt(f, 0, "a", 1));
  EXPECT_EQ(reported.size(), 5u);
}

TEST_F(FileSystem, OpeningADirectoryIsAnAccessError) {
  answer = ErrorAction::Skip;
  makeDirectory("\\D");
  RandomFile f;
  EXPECT_FALSE(openRandomFile(f, "\\D"));
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].number, 75);
}

TEST_F(FileSystem, RenameReplacesTheTargetAndDeleteRemoves) {
  dir.write("C/A.DAT", "new");
  dir.write("C/B.DAT", "old");
  // Both names exist beforehand, so finding "new" under B.DAT shows that the target was replaced
  // without an error.
  renameFile("C:\\A.DAT", "C:\\B.DAT");
  EXPECT_FALSE(fileExists("C:\\A.DAT"));
  EXPECT_EQ(dir.read("C/B.DAT"), "new");
  deleteFile("C:\\B.DAT");
  EXPECT_FALSE(fileExists("C:\\B.DAT"));
  EXPECT_TRUE(reported.empty());
}

TEST_F(FileSystem, ATypedSlashNamesAFileNotAFolder) {
  RandomFile f;
  open(f, "C:\\A/B.DAT");
  EXPECT_TRUE(dir.exists("C/A%2FB.DAT"));
  EXPECT_FALSE(dir.exists("C/A"));
  EXPECT_TRUE(fileExists("C:\\A/B.DAT"));
}

TEST_F(FileSystem, AFailedCloseCanBeRetriedAndAFileMovesWithItsDescriptor) {
  RandomFile f;
  open(f, "\\X.DAT");
  // The descriptor passes to g and f counts as closed, so the file has one owner and is closed
  // once.
  RandomFile g = std::move(f);
  EXPECT_FALSE(f.isOpen());
  ASSERT_TRUE(g.isOpen());
  injectFault(FileOp::Close, 1, EIO);
  closeFile(g);
  // The injected failure is reported once, and after the retry g is closed.
  EXPECT_EQ(reported.size(), 1u);
  EXPECT_FALSE(g.isOpen());
  closeFile(g);  // closed already: nothing to do, nothing reported
  EXPECT_EQ(reported.size(), 1u);
}

TEST_F(FileSystem, ClearedFaultsNeverFire) {
  injectFault(FileOp::Open, 1, EIO);
  clearFaults();
  RandomFile f;
  open(f, "\\X.DAT");
  EXPECT_TRUE(reported.empty());
}

// Works without the fixture, so it sets the start directory, the read-only switch and the hook
// itself. A.DAT is written before the switch is turned on, and the switch and hook are put back at
// the end.
TEST(ReadOnlyFiles, AreOpenedForReadingAndNeverCreated) {
  TempDir dir;
  setStartDirectory(dir.path);
  dir.write("A.DAT", "abc");
  setFilesReadOnly(true);
  std::string line;
  installDeviceErrorHook([&](int number, const std::string& description) {
    // currentFileOperation is asked inside the hook, where it still describes the failing call:
    // what was being done and the host path.
    line = std::to_string(number) + " " + fileOperationText(currentFileOperation()) + ": " + description;
    return ErrorAction::Skip;
  });
  RandomFile missing;
  EXPECT_FALSE(openRandomFile(missing, "B.DAT"));
  EXPECT_EQ(line, "76 opening " + dir.path + "/B.DAT: No such file or directory");
  EXPECT_FALSE(dir.exists("B.DAT"));
  RandomFile file;
  ASSERT_TRUE(openRandomFile(file, "A.DAT"));
  char bytes[3];
  EXPECT_EQ(readAt(file, 0, bytes, 3), 3u);
  // A descriptor opened for reading takes no write, root's neither.
  EXPECT_FALSE(writeAt(file, 0, "xyz", 3));
  // EBADF has no number in the table, so otherErrorNumber supplies one.
  EXPECT_EQ(line, std::to_string(otherErrorNumber(EBADF)) + " writing " + dir.path + "/A.DAT: " + std::strerror(EBADF));
  setFilesReadOnly(false);
  installDeviceErrorHook({});
  EXPECT_EQ(dir.read("A.DAT"), "abc");
}

}  // namespace
