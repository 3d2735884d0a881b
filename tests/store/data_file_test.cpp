#include "store/data_file.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/unwind.h"
#include "store/file_scope.h"
#include "support/scratch_files.h"
#include "support/temp_dir.h"

namespace {

// A 27-byte ThicknessRecord image: the key and four singles, the wearing
// course one of 1.0 to 4.0 (hand-written bytes), the others 0.0.
std::string thickness(const char* key, int wearing) {
  const char* ones[] = {"\x00\x00\x80\x3F", "\x00\x00\x00\x40", "\x00\x00\x40\x40", "\x00\x00\x80\x40"};
  return std::string(key) + std::string(ones[wearing - 1], 4) + std::string(12, '\0');
}

const std::string k1 = thickness("  1+ 000.00", 1);
const std::string k2 = thickness("  1+ 500.00", 2);
const std::string k3 = thickness("  2+ 000.00", 3);
const std::string k4 = thickness("  2+ 700.00", 4);

struct Store : ::testing::Test {
  TempDir dir;
  std::vector<int> reported;
  ErrorAction answer = ErrorAction::Retry;
  DataFile file;

  void SetUp() override {
    setStartDirectory(dir.path);
    installDeviceErrorHook([this](int number, const std::string&) {
      reported.push_back(number);
      if (reported.size() > 20) throw std::runtime_error("retried without end");
      return answer;
    });
  }
  void TearDown() override {
    closeDataFile(file);
    installDeviceErrorHook(nullptr);
    clearFaults();
    setStartDirectory("");
  }
  void openThickness(const std::string& bytes) {
    dir.write("C/OBRA/THICKNES.DAT", bytes);
    openDataFile(file, "C:\\OBRA\\THICKNES.DAT", ThicknessRecord::length);
  }
  std::string onDisk() const { return dir.read("C/OBRA/THICKNES.DAT"); }
  IndexArray loaded() {
    IndexArray index;
    loadIndex(file, index);
    return index;
  }
};

TEST_F(Store, AMissingFileIsCreatedEmpty) {
  makeDirectory("C:\\OBRA");
  openDataFile(file, "C:\\OBRA\\PLATFORM.DAT", GeometryRecord::length);
  EXPECT_EQ(file.count, 0);
  EXPECT_TRUE(dir.exists("C/OBRA/PLATFORM.DAT"));
  EXPECT_TRUE(loaded().empty());
  EXPECT_TRUE(reported.empty());
}

TEST_F(Store, ATrailingPartialRecordIsNeitherCountedNorRead) {
  openThickness(k1 + k2 + "  3+ 00");
  EXPECT_EQ(file.count, 2);
  std::uint8_t buffer[27];
  EXPECT_TRUE(readRecordBytes(file, 2, buffer));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 27), k2);
  EXPECT_FALSE(readRecordBytes(file, 3, buffer));
  EXPECT_FALSE(readRecordBytes(file, 0, buffer));
  EXPECT_EQ(loaded().size(), 2u);
}

TEST_F(Store, WritingCountPlusOneAppends) {
  openThickness(k1 + "  3+ 00");  // the partial record is overwritten by the append
  ThicknessRecord t;
  t.profileKey = makeKey("  2+ 000.00");
  t.thicknessWearing = 3.0f;
  writeRecord(file, file.count + 1, t);
  EXPECT_EQ(file.count, 2);
  EXPECT_EQ(onDisk(), k1 + k3);
  t.profileKey = makeKey("  1+ 500.00");
  t.thicknessWearing = 2.0f;
  writeRecord(file, 1, t);  // a correction in place
  EXPECT_EQ(file.count, 2);
  EXPECT_EQ(onDisk(), k2 + k3);
  ThicknessRecord back;
  ASSERT_TRUE(readRecord(file, 2, back));
  EXPECT_EQ(back.profileKey, makeKey("  2+ 000.00"));
  EXPECT_EQ(back.thicknessWearing, 3.0f);
}

TEST_F(Store, ASkippedWriteDoesNotRaiseTheCount) {
  openThickness(k1);
  answer = ErrorAction::Skip;
  injectFault(FileOp::Write, 1, EIO);
  std::uint8_t buffer[27] = {};
  EXPECT_FALSE(writeRecordBytes(file, 2, buffer));
  EXPECT_EQ(file.count, 1);
  EXPECT_EQ(onDisk(), k1);
}

TEST_F(Store, OpenEmptyDataFileEmptiesIt) {
  openThickness(k1 + k2 + k3);
  closeDataFile(file);
  openEmptyDataFile(file, "C:\\OBRA\\THICKNES.DAT", ThicknessRecord::length);
  EXPECT_EQ(file.count, 0);
  EXPECT_TRUE(file.handle.isOpen());
  EXPECT_EQ(onDisk(), "");
}

TEST_F(Store, LoadIndexSortsTheKeysWithTheirRecordNumbers) {
  openThickness(k3 + k1 + k4 + k2);
  IndexArray index = loaded();
  ASSERT_EQ(index.size(), 4u);
  const char* keys[] = {"  1+ 000.00", "  1+ 500.00", "  2+ 000.00", "  2+ 700.00"};
  const std::int32_t records[] = {2, 4, 1, 3};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(index[i].key, makeKey(keys[i])) << i;
    EXPECT_EQ(index[i].record, records[i]) << i;
  }
}

TEST_F(Store, KeepStretchRecordsThatDropsNothingLeavesTheFileAlone) {
  const std::string bytes = k3 + k1 + k4 + k2;  // not in key order
  openThickness(bytes);
  IndexArray index = loaded();
  StretchBounds bounds{makeKey("  1+ 000.00"), makeKey("  2+ 700.00")};  // the ends are kept
  keepStretchRecords(file, index, bounds);
  EXPECT_EQ(index.size(), 4u);
  EXPECT_EQ(onDisk(), bytes);
  EXPECT_TRUE(scratchFilesIn(dir.path + "/C/OBRA").empty());
  EXPECT_EQ(file.count, 4);
}

TEST_F(Store, KeepStretchRecordsDropsTheKeysOutsideAndRewrites) {
  openThickness(k3 + k1 + k4 + k2);
  IndexArray index = loaded();
  StretchBounds bounds{makeKey("  1+ 500.00"), makeKey("  2+ 000.00")};
  keepStretchRecords(file, index, bounds);
  ASSERT_EQ(index.size(), 2u);
  EXPECT_EQ(index[0].key, makeKey("  1+ 500.00"));
  EXPECT_EQ(index[1].key, makeKey("  2+ 000.00"));
  EXPECT_EQ(onDisk(), k2 + k3);
  EXPECT_EQ(file.count, 2);
  EXPECT_TRUE(scratchFilesIn(dir.path + "/C/OBRA").empty());
}

TEST_F(Store, ARewriteAfterDeletionsKeepsTheIndexedRecordsInKeyOrder) {
  openThickness(k3 + k1 + k4 + k2);
  IndexArray index = loaded();
  index.erase(index.begin() + 3);  // k4 deleted
  index.erase(index.begin() + 0);  // k1 deleted
  rewriteInKeyOrder(file, index);
  EXPECT_EQ(onDisk(), k2 + k3);
  EXPECT_EQ(file.count, 2);
  EXPECT_TRUE(file.handle.isOpen());
  EXPECT_TRUE(scratchFilesIn(dir.path + "/C/OBRA").empty());
  EXPECT_TRUE(reported.empty());
  ThicknessRecord back;
  ASSERT_TRUE(readRecord(file, 1, back));  // open again, at its new records
  EXPECT_EQ(back.profileKey, makeKey("  1+ 500.00"));
}

TEST_F(Store, DeletingTheOnlyRecordLeavesAnEmptyFile) {
  openThickness(k1);
  IndexArray index = loaded();
  index.clear();
  rewriteInKeyOrder(file, index);
  EXPECT_EQ(onDisk(), "");
  EXPECT_EQ(file.count, 0);
}

TEST_F(Store, ALeftOverScratchFileIsNeverWrittenInto) {
  for (const std::string& leftover : {std::string(100, 'X'), std::string(5, 'X')}) {
    SCOPED_TRACE(leftover.size());
    // Under a name this process could take next: it takes another one.
    const std::string name = "C/OBRA/~CAPAVIAL-" + std::to_string(::getpid()) + "-" + std::to_string(leftover.size()) + ".TMP";
    dir.write(name, leftover);
    openThickness(k2 + k1);
    IndexArray index = loaded();
    index.pop_back();
    rewriteInKeyOrder(file, index);
    EXPECT_EQ(onDisk(), k1);
    EXPECT_EQ(dir.read(name), leftover);
    closeDataFile(file);
  }
}

TEST_F(Store, TheRewriteCopiesRecordsOfTheFilesOwnLength) {
  // Axis levels 27 bytes, levellings 79, geometry 35, regularizations 67.
  for (const int length : {27, 79, 35, 67}) {
    SCOPED_TRACE(length);
    std::string a = "  1+ 000.00" + std::string(length - 11, 'a');
    std::string b = "  0+ 000.00" + std::string(length - 11, 'b');
    dir.write("C/OBRA/X.DAT", a + b);
    openDataFile(file, "C:\\OBRA\\X.DAT", length);
    IndexArray index = loaded();
    rewriteInKeyOrder(file, index);
    EXPECT_EQ(dir.read("C/OBRA/X.DAT"), b + a);
    closeDataFile(file);
  }
}

TEST_F(Store, AFullDiskDuringTheRewriteLeavesTheFileWhole) {
  const std::string bytes = k3 + k1 + k4 + k2;
  openThickness(bytes);
  IndexArray index = loaded();
  index.pop_back();
  installDeviceErrorHook([](int number, const std::string&) -> ErrorAction {
    if (number == 61) throw RestartAtMainMenu{};
    return ErrorAction::Retry;
  });
  // The scratch copy is written in one piece: the disk fills up after its first record.
  injectFault(FileOp::Write, 1, ENOSPC, ThicknessRecord::length);
  EXPECT_THROW(rewriteInKeyOrder(file, index), RestartAtMainMenu);
  EXPECT_EQ(onDisk(), bytes);
}

TEST_F(Store, ASkippedStepOfTheRewriteLeavesTheFileWholeAndOpen) {
  // The scratch copy is written in one piece (the first case fails after its
  // first record), and the records come from the copy the index load read,
  // unless the file is opened again before the rewrite (the read case).
  struct Case {
    FileOp op;
    int nth;
    std::size_t afterBytes;
  } cases[] = {{FileOp::Write, 1, 27}, {FileOp::Write, 1, 0}, {FileOp::Flush, 1, 0}, {FileOp::Read, 1, 0},
               {FileOp::Rename, 1, 0}};
  const std::string bytes = k3 + k1 + k4 + k2;
  answer = ErrorAction::Skip;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.op));
    openThickness(bytes);
    IndexArray index = loaded();
    index.pop_back();
    if (c.op == FileOp::Read) openDataFile(file, "C:\\OBRA\\THICKNES.DAT", ThicknessRecord::length);
    injectFault(c.op, c.nth, ENOSPC, c.afterBytes);
    rewriteInKeyOrder(file, index);
    EXPECT_EQ(onDisk(), bytes);
    EXPECT_EQ(file.count, 4);
    std::uint8_t buffer[27];
    ASSERT_TRUE(readRecordBytes(file, 4, buffer));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 27), k2);
    closeDataFile(file);
    clearFaults();
  }
  EXPECT_EQ(reported, std::vector<int>(std::size(cases), 61));
}

// --- The copy in memory and the gathered writes.

// After the first read no read reaches the disk: a fault waiting on the next
// read call never fires, and a change made to the file behind the open file's
// back is not seen.
TEST_F(Store, TheFirstReadTakesTheWholeFileAndTheRestComeFromMemory) {
  openThickness(k3 + k1 + k4 + k2);
  std::uint8_t buffer[27];
  ASSERT_TRUE(readRecordBytes(file, 4, buffer));
  injectFault(FileOp::Read, 1, EIO);
  dir.write("C/OBRA/THICKNES.DAT", k1 + k1 + k1 + k1);
  const std::string firstThree[] = {k3, k1, k4};
  for (std::int32_t r : {1, 2, 3}) {
    ASSERT_TRUE(readRecordBytes(file, r, buffer));
    EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 27), firstThree[r - 1]);
  }
  const IndexArray index = loaded();
  ASSERT_EQ(index.size(), 4u);
  EXPECT_EQ(index[0].record, 2);  // "  1+ 000.00" from the copy, not the four k1 now on disk
  EXPECT_EQ(index[3].record, 3);
  EXPECT_TRUE(reported.empty());
}

TEST_F(Store, AWriteThroughIsOnDiskAtOnceAndInTheCopy) {
  openThickness(k1 + k2);
  EXPECT_EQ(loaded().size(), 2u);  // the copy is read
  const std::vector<std::uint8_t> record(k4.begin(), k4.end());
  ASSERT_TRUE(writeRecordBytes(file, 1, record.data()));
  EXPECT_EQ(onDisk(), k4 + k2);
  ASSERT_TRUE(writeRecordBytes(file, 3, record.data()));  // an append
  EXPECT_EQ(onDisk(), k4 + k2 + k4);
  EXPECT_EQ(file.count, 3);
  const IndexArray index = loaded();
  ASSERT_EQ(index.size(), 3u);
  EXPECT_EQ(index[0].key, makeKey("  1+ 500.00"));
  EXPECT_EQ(index[1].key, makeKey("  2+ 700.00"));
}

TEST_F(Store, GatheredWritesReachTheDiskWhenTheFileIsClosed) {
  openThickness(k1 + k2 + "  3+ 00");
  closeDataFile(file);
  openDataFile(file, "C:\\OBRA\\THICKNES.DAT", ThicknessRecord::length, FileWrites::Gathered);
  const std::vector<std::uint8_t> three(k3.begin(), k3.end()), four(k4.begin(), k4.end());
  ASSERT_TRUE(writeRecordBytes(file, 2, three.data()));
  ASSERT_TRUE(writeRecordBytes(file, 3, four.data()));  // over the partial record, as on disk
  EXPECT_EQ(file.count, 3);
  EXPECT_EQ(onDisk(), k1 + k2 + "  3+ 00");  // nothing written yet
  std::uint8_t buffer[27];
  ASSERT_TRUE(readRecordBytes(file, 2, buffer));  // the reads see the writes
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 27), k3);
  closeDataFile(file);
  EXPECT_EQ(onDisk(), k1 + k3 + k4);
  EXPECT_TRUE(scratchFilesIn(dir.path + "/C/OBRA").empty());
  EXPECT_TRUE(reported.empty());
}

TEST_F(Store, AGatheredEmptyFileReplacesTheOldOneOnlyWhenClosed) {
  struct Case {
    const char* name;
    std::vector<std::string> written;
  } cases[] = {{"two records", {k4, k3}}, {"none", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("C/OBRA/STRUCTAL.DAT", k1 + k2 + k3);
    openEmptyDataFile(file, "C:\\OBRA\\STRUCTAL.DAT", ThicknessRecord::length, FileWrites::Gathered);
    EXPECT_EQ(file.count, 0);
    std::string expected;
    for (const std::string& record : c.written) {
      const std::vector<std::uint8_t> bytes(record.begin(), record.end());
      writeRecordBytes(file, file.count + 1, bytes.data());
      expected += record;
    }
    EXPECT_EQ(dir.read("C/OBRA/STRUCTAL.DAT"), k1 + k2 + k3);
    closeDataFile(file);
    EXPECT_EQ(dir.read("C/OBRA/STRUCTAL.DAT"), expected);
    EXPECT_TRUE(dir.exists("C/OBRA/STRUCTAL.DAT"));
  }
  EXPECT_TRUE(reported.empty());
}

// A kill while the gathered copy is being written out, simulated by a fault
// after part of the write (or at the flush or the rename) whose report ends
// the run there: the file on disk is the old one, whole. Without a fault the
// new one is there, whole.
TEST_F(Store, AKillDuringAWriteOutLeavesTheOldFileOrTheNewOneWhole) {
  struct Case {
    const char* name;
    FileOp op;
    std::size_t afterBytes;
    bool newFile;
  } cases[] = {{"after one record", FileOp::Write, 27, false},
               {"after 40 bytes", FileOp::Write, 40, false},
               {"at the flush", FileOp::Flush, 0, false},
               {"at the rename", FileOp::Rename, 0, false},
               {"no fault", FileOp::Delete, 0, true}};
  installDeviceErrorHook([](int, const std::string&) -> ErrorAction { throw EndProgram{1, "killed"}; });
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dir.write("C/OBRA/STRUCTAL.DAT", k1 + k2);
    openEmptyDataFile(file, "C:\\OBRA\\STRUCTAL.DAT", ThicknessRecord::length, FileWrites::Gathered);
    for (const std::string& record : {k2, k3, k4}) {
      const std::vector<std::uint8_t> bytes(record.begin(), record.end());
      writeRecordBytes(file, file.count + 1, bytes.data());
    }
    if (!c.newFile) injectFault(c.op, 1, ENOSPC, c.afterBytes);
    try {
      closeDataFile(file);
      EXPECT_TRUE(c.newFile);
    } catch (const EndProgram&) {
      EXPECT_FALSE(c.newFile);
    }
    clearFaults();
    EXPECT_EQ(dir.read("C/OBRA/STRUCTAL.DAT"), c.newFile ? k2 + k3 + k4 : k1 + k2);
    EXPECT_TRUE(scratchFilesIn(dir.path + "/C/OBRA").empty());  // the part written is removed on the way out
    abandonDataFile(file);
  }
}

// The disk-full report comes when a copy is written out, not at the writes;
// the disk-full handling then closes the current file, which drops what that
// one gathered instead of writing it out too.
TEST_F(Store, AFullDiskIsReportedWhenAGatheredCopyIsWrittenOut) {
  dir.write("C/OBRA/STRUCTAL.DAT", k1);
  dir.write("C/OBRA/LONREGUL.DAT", k1);
  DataFile current;
  openDataFile(current, "C:\\OBRA\\LONREGUL.DAT", ThicknessRecord::length, FileWrites::Gathered);
  openEmptyDataFile(file, "C:\\OBRA\\STRUCTAL.DAT", ThicknessRecord::length, FileWrites::Gathered);
  OpenScopes scopes;
  FileScope scope(scopes, "C:\\OBRA\\");
  scope.makeCurrent(current);
  injectFault(FileOp::Write, 1, ENOSPC, 10);
  const std::vector<std::uint8_t> bytes(k2.begin(), k2.end());
  for (DataFile* f : {&current, &file}) {
    EXPECT_TRUE(writeRecordBytes(*f, 1, bytes.data()));
    EXPECT_TRUE(writeRecordBytes(*f, 2, bytes.data()));
  }
  EXPECT_TRUE(reported.empty());
  installDeviceErrorHook([this, &scopes](int number, const std::string&) -> ErrorAction {
    reported.push_back(number);
    closeCurrentFile(scopes);  // as the disk-full handling does, before the main menu
    throw RestartAtMainMenu{};
  });
  EXPECT_THROW(closeDataFile(file), RestartAtMainMenu);
  EXPECT_EQ(reported, std::vector<int>{61});
  EXPECT_EQ(dir.read("C/OBRA/STRUCTAL.DAT"), k1);
  EXPECT_EQ(dir.read("C/OBRA/LONREGUL.DAT"), k1);
  EXPECT_EQ(currentFile(scopes), nullptr);
}

// An error that abandons the activity unwinds through the step, whose files
// are closed on the way: what was gathered is dropped, never written half done.
TEST_F(Store, ClosingWhileAnErrorUnwindsDropsTheGatheredRecords) {
  dir.write("C/OBRA/STRUCTAL.DAT", k1);
  try {
    struct ClosedOnTheWayOut {
      DataFile& file;
      ~ClosedOnTheWayOut() { closeDataFile(file); }
    } scope{file};
    openEmptyDataFile(file, "C:\\OBRA\\STRUCTAL.DAT", ThicknessRecord::length, FileWrites::Gathered);
    const std::vector<std::uint8_t> bytes(k2.begin(), k2.end());
    writeRecordBytes(file, 1, bytes.data());
    throw RestartAtMainMenu{};
  } catch (const RestartAtMainMenu&) {
  }
  EXPECT_EQ(dir.read("C/OBRA/STRUCTAL.DAT"), k1);
  EXPECT_TRUE(scratchFilesIn(dir.path + "/C/OBRA").empty());
  EXPECT_TRUE(reported.empty());
}

TEST_F(Store, AGatheredRewriteInKeyOrderReachesTheDiskWhenClosed) {
  openThickness(k3 + k1 + k4 + k2);
  closeDataFile(file);
  openDataFile(file, "C:\\OBRA\\THICKNES.DAT", ThicknessRecord::length, FileWrites::Gathered);
  IndexArray index = loaded();
  index.erase(index.begin());  // k1 deleted
  rewriteInKeyOrder(file, index);
  EXPECT_EQ(file.count, 3);
  EXPECT_EQ(onDisk(), k3 + k1 + k4 + k2);
  EXPECT_TRUE(scratchFilesIn(dir.path + "/C/OBRA").empty());
  ThicknessRecord back;
  ASSERT_TRUE(readRecord(file, 1, back));
  EXPECT_EQ(back.profileKey, makeKey("  1+ 500.00"));
  closeDataFile(file);
  EXPECT_EQ(onDisk(), k2 + k3 + k4);
}

}  // namespace

namespace {

// A scope holding its files across steps, as the calculation chain uses it:
// a file closed by one step is handed to the next as it stands, nothing
// reaches the disk before writeOut(), and a file removed never does.
TEST_F(Store, AScopeHoldingAcrossStepsWritesEachFileOutOnceAtTheEnd) {
  dir.write("C/OBRA/THICKNES.DAT", k1 + k2);
  dir.write("C/OBRA/STRUCTAL.DAT", k4);  // left by an earlier run
  OpenScopes scopes;
  FileScope files(scopes, "C:\\OBRA\\", FileHolding::AcrossSteps);
  DataFile& first = files.open("THICKNES.DAT", ThicknessRecord::length);
  const std::vector<std::uint8_t> three(k3.begin(), k3.end());
  ASSERT_TRUE(writeRecordBytes(first, 2, three.data()));
  files.close(first);
  DataFile& again = files.open("THICKNES.DAT", ThicknessRecord::length);
  EXPECT_EQ(&again, &first);
  std::uint8_t buffer[27];
  ASSERT_TRUE(readRecordBytes(again, 2, buffer));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), 27), k3);
  DataFile& structural = files.openEmpty("STRUCTAL.DAT", ThicknessRecord::length);
  ASSERT_TRUE(writeRecordBytes(structural, 1, three.data()));
  files.close(structural);
  EXPECT_EQ(onDisk(), k1 + k2);
  files.remove(structural);
  EXPECT_FALSE(dir.exists("C/OBRA/STRUCTAL.DAT"));
  files.writeOut();
  EXPECT_EQ(onDisk(), k1 + k3);
  EXPECT_FALSE(dir.exists("C/OBRA/STRUCTAL.DAT"));
  EXPECT_TRUE(scratchFilesIn(dir.path + "/C/OBRA").empty());
  EXPECT_TRUE(reported.empty());
}

TEST_F(Store, AnErrorBeforeTheWriteOutOfAHoldingScopeLeavesEveryFileAsItWas) {
  dir.write("C/OBRA/THICKNES.DAT", k1 + k2);
  OpenScopes scopes;
  try {
    FileScope files(scopes, "C:\\OBRA\\", FileHolding::AcrossSteps);
    DataFile& thickness = files.open("THICKNES.DAT", ThicknessRecord::length);
    const std::vector<std::uint8_t> four(k4.begin(), k4.end());
    writeRecordBytes(thickness, 1, four.data());
    files.close(thickness);
    DataFile& output = files.openEmpty("INTERPLA.DAT", ThicknessRecord::length);
    writeRecordBytes(output, 1, four.data());
    files.close(output);
    throw RestartAtMainMenu{};
  } catch (const RestartAtMainMenu&) {
  }
  EXPECT_EQ(onDisk(), k1 + k2);
  EXPECT_FALSE(dir.exists("C/OBRA/INTERPLA.DAT"));
  EXPECT_TRUE(scratchFilesIn(dir.path + "/C/OBRA").empty());
}

// A gathered file whose records were all written again as they were is left
// on disk as it is (the same file, not a copy renamed over it); one changed
// byte writes it out.
TEST_F(Store, AGatheredFileWrittenAgainAsItWasIsNotWrittenOut) {
  const auto inode = [&] {
    struct stat s {};
    ::stat((dir.path + "/C/OBRA/THICKNES.DAT").c_str(), &s);
    return s.st_ino;
  };
  struct Case {
    const char* name;
    const std::string& second;
    bool writtenOut;
  } cases[] = {{"the same records", k2, false}, {"one record changed", k3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openThickness(k1 + k2);
    closeDataFile(file);
    const auto before = inode();
    openDataFile(file, "C:\\OBRA\\THICKNES.DAT", ThicknessRecord::length, FileWrites::Gathered);
    const std::vector<std::uint8_t> one(k1.begin(), k1.end()), two(c.second.begin(), c.second.end());
    ASSERT_TRUE(writeRecordBytes(file, 1, one.data()));
    ASSERT_TRUE(writeRecordBytes(file, 2, two.data()));
    closeDataFile(file);
    EXPECT_EQ(onDisk(), k1 + c.second);
    EXPECT_EQ(inode() != before, c.writtenOut);
  }
}

// A file the caller read before the chain (for its checks) is held as it
// was read: the steps are handed that copy, not the disk's.
TEST_F(Store, AFileReadBeforeTheChainIsHeldAsItWasRead) {
  openThickness(k1 + k2);
  ASSERT_NE(recordInCopy(file, 1), nullptr);
  dir.write("C/OBRA/THICKNES.DAT", k3);  // not read again
  OpenScopes scopes;
  FileScope files(scopes, "C:\\OBRA\\", FileHolding::AcrossSteps);
  DataFile& held = files.hold(std::move(file));
  DataFile& opened = files.open("THICKNES.DAT", ThicknessRecord::length);
  EXPECT_EQ(&opened, &held);
  EXPECT_EQ(opened.count, 2);
  EXPECT_EQ(opened.writes, FileWrites::Gathered);
  files.writeOut();
  EXPECT_EQ(onDisk(), k3);  // nothing written: nothing was changed
}

// A link planted at the name of a file the chain removes (STRUCTAL.DAT,
// never written out) is refused as writing it would be: link and target stay.
TEST_F(Store, AHoldingScopeRefusesALinkAtTheNameOfAFileItRemoves) {
  dir.write("C/OBRA/TARGET", "kept");
  ASSERT_EQ(::symlink("TARGET", (dir.path + "/C/OBRA/STRUCTAL.DAT").c_str()), 0);
  answer = ErrorAction::Skip;
  OpenScopes scopes;
  FileScope files(scopes, "C:\\OBRA\\", FileHolding::AcrossSteps);
  DataFile& structural = files.openEmpty("STRUCTAL.DAT", ThicknessRecord::length);
  files.close(structural);
  files.remove(structural);
  EXPECT_EQ(reported.size(), 1u);
  struct stat st {};
  ASSERT_EQ(::lstat((dir.path + "/C/OBRA/STRUCTAL.DAT").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(dir.read("C/OBRA/TARGET"), "kept");
}

}  // namespace
