#include "store/data_file.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/unwind.h"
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
  EXPECT_FALSE(dir.exists("C/OBRA/TEMPORAL.DAT"));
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
  EXPECT_FALSE(dir.exists("C/OBRA/TEMPORAL.DAT"));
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
  EXPECT_FALSE(dir.exists("C/OBRA/TEMPORAL.DAT"));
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

TEST_F(Store, ALeftOverScratchFileIsEmptiedFirst) {
  for (const std::string& leftover : {std::string(100, 'X'), std::string(5, 'X')}) {
    SCOPED_TRACE(leftover.size());
    dir.write("C/OBRA/TEMPORAL.DAT", leftover);
    openThickness(k2 + k1);
    IndexArray index = loaded();
    index.pop_back();
    rewriteInKeyOrder(file, index);
    EXPECT_EQ(onDisk(), k1);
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
  injectFault(FileOp::Write, 2, ENOSPC);  // record 2 of TEMPORAL.DAT
  EXPECT_THROW(rewriteInKeyOrder(file, index), RestartAtMainMenu);
  EXPECT_EQ(onDisk(), bytes);
}

TEST_F(Store, ASkippedStepOfTheRewriteLeavesTheFileWholeAndOpen) {
  struct Case {
    FileOp op;
    int nth;
  } cases[] = {{FileOp::Write, 2}, {FileOp::Write, 1}, {FileOp::Flush, 1}, {FileOp::Read, 3}, {FileOp::Rename, 1}};
  const std::string bytes = k3 + k1 + k4 + k2;
  answer = ErrorAction::Skip;
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.op));
    openThickness(bytes);
    IndexArray index = loaded();
    index.pop_back();
    injectFault(c.op, c.nth, ENOSPC);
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

}  // namespace
