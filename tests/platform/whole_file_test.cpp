// A file replaced whole: at every way a step can fail, the old file stays as
// it was and no scratch copy is left.
#include "platform/whole_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/unwind.h"
#include "support/scratch_files.h"
#include "support/temp_dir.h"

namespace {

struct WholeFile : ::testing::Test {
  TempDir dir;
  void SetUp() override {
    setStartDirectory(dir.path);
    clearFaults();
  }
  void TearDown() override {
    clearFaults();
    installDeviceErrorHook({});
  }
};

TEST_F(WholeFile, ANewFileAppearsWhole) {
  dir.write("C/OBRA/.keep", "");
  EXPECT_TRUE(writeWholeFile("C:\\OBRA\\GEOMETRIA.PDF", "first"));
  EXPECT_EQ(dir.read("C/OBRA/GEOMETRIA.PDF"), "first");
  EXPECT_TRUE(scratchFilesIn(dir.path + "/C/OBRA").empty());
}

TEST_F(WholeFile, ReplacesAnEarlierFileWithoutLeavingTheScratchCopy) {
  dir.write("C/OBRA/GEOMETRIA.PDF", "an earlier, longer file");
  // Left by a killed run of a process that had this one's number: never
  // written into, and removed by the folder's next writer.
  const std::string leftover = "C/OBRA/~CAPAVIAL-" + std::to_string(::getpid()) + "-1.TMP";
  dir.write(leftover, "left by a run that was killed, longer than the new one");
  EXPECT_TRUE(writeWholeFile("C:\\OBRA\\GEOMETRIA.PDF", "new"));
  EXPECT_EQ(dir.read("C/OBRA/GEOMETRIA.PDF"), "new");
  EXPECT_EQ(dir.read(leftover), "left by a run that was killed, longer than the new one");
  removeLeftoverScratchFiles(dir.path + "/C/OBRA");
  EXPECT_TRUE(scratchFilesIn(dir.path + "/C/OBRA").empty());
  EXPECT_EQ(dir.read("C/OBRA/GEOMETRIA.PDF"), "new");
}

TEST_F(WholeFile, AFailedStepLeavesTheEarlierFileWhole) {
  // An open the hook skips is reported again with its cause, as the write
  // into it would be (1013, EACCES), so that no failure passes unsaid.
  const struct {
    const char* name;
    FileOp op;
    int e;
    int reportsWhenSkipped;
  } cases[] = {{"open", FileOp::Open, EACCES, 2}, {"write", FileOp::Write, ENOSPC, 1},
               {"flush", FileOp::Flush, EIO, 1},  {"close", FileOp::Close, EIO, 1},
               {"rename", FileOp::Rename, EIO, 1}};
  for (bool unwinds : {false, true}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (unwinds ? ", the hook unwinds" : ", the hook skips"));
      dir.write("C/OBRA/ESPESORES.PDF", "earlier");
      std::vector<int> calls;
      installDeviceErrorHook([&](int number, const std::string&) -> ErrorAction {
        calls.push_back(number);
        if (unwinds) throw RestartAtMainMenu{};
        return ErrorAction::Skip;
      });
      injectFault(c.op, 1, c.e);
      bool written = true;
      try {
        written = writeWholeFile("C:\\OBRA\\ESPESORES.PDF", "replacement");
      } catch (const RestartAtMainMenu&) {
        written = false;
      }
      ASSERT_EQ(calls.size(), unwinds ? 1u : static_cast<std::size_t>(c.reportsWhenSkipped));
      if (calls.size() == 2) {
        EXPECT_EQ(calls[1], 1000 + EACCES);
      }
      EXPECT_FALSE(written);
      EXPECT_EQ(dir.read("C/OBRA/ESPESORES.PDF"), "earlier");
      EXPECT_TRUE(scratchFilesIn(dir.path + "/C/OBRA").empty());
      clearFaults();
    }
  }
}

TEST_F(WholeFile, ARetriedStepGoesOnToTheEnd) {
  dir.write("C/OBRA/NIVELACION.PDF", "earlier");
  installDeviceErrorHook([](int, const std::string&) { return ErrorAction::Retry; });
  injectFault(FileOp::Write, 1, ENOSPC);
  injectFault(FileOp::Rename, 1, EIO);
  EXPECT_TRUE(writeWholeFile("C:\\OBRA\\NIVELACION.PDF", "replacement"));
  EXPECT_EQ(dir.read("C/OBRA/NIVELACION.PDF"), "replacement");
  EXPECT_TRUE(scratchFilesIn(dir.path + "/C/OBRA").empty());
}

// Several files written out side by side: each whole, with the mode of the
// file it replaces, and no scratch copy left.
TEST_F(WholeFile, SeveralFilesSideBySideEachAppearWhole) {
  dir.write("C/OBRA/PLATFORM.DAT", "an earlier, longer file");
  ASSERT_EQ(::chmod((dir.path + "/C/OBRA/PLATFORM.DAT").c_str(), 0600), 0);
  installDeviceErrorHook([](int, const std::string&) -> ErrorAction { throw RestartAtMainMenu{}; });
  const std::string big(3'000'000, 'x');
  // What must come first (the folder marked) runs once, with every file as it was.
  std::vector<std::string> before;
  EXPECT_TRUE(writeWholeFiles(
      {{"C:\\OBRA\\PLATFORM.DAT", "one"}, {"C:\\OBRA\\INTERPLA.DAT", big}, {"C:\\OBRA\\LONREGUL.DAT", ""}},
      [&] { before.push_back(dir.read("C/OBRA/PLATFORM.DAT") + "|" + std::to_string(dir.exists("C/OBRA/INTERPLA.DAT"))); }));
  EXPECT_EQ(before, std::vector<std::string>{"an earlier, longer file|0"});
  EXPECT_EQ(dir.read("C/OBRA/PLATFORM.DAT"), "one");
  EXPECT_EQ(dir.read("C/OBRA/INTERPLA.DAT"), big);
  EXPECT_TRUE(dir.exists("C/OBRA/LONREGUL.DAT"));
  EXPECT_EQ(dir.read("C/OBRA/LONREGUL.DAT"), "");
  struct stat st {};
  ASSERT_EQ(::stat((dir.path + "/C/OBRA/PLATFORM.DAT").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  EXPECT_TRUE(scratchFilesIn(dir.path + "/C/OBRA").empty());
}

// When one of them cannot be written side by side (a link at its name, or
// a fault waiting in its write), they are written one after the other and
// the error is reported as for one file: the files before it are replaced,
// it and the files after it are as they were.
TEST_F(WholeFile, SeveralFilesStopAtTheOneThatFails) {
  for (const bool link : {true, false}) {
    SCOPED_TRACE(link ? "a link at the second name" : "the second write fails");
    for (const char* name : {"A.DAT", "B.DAT", "C.DAT"}) dir.write(std::string("C/OBRA/") + name, "earlier");
    if (link) {
      ::unlink((dir.path + "/C/OBRA/B.DAT").c_str());
      ASSERT_EQ(::symlink("A.DAT", (dir.path + "/C/OBRA/B.DAT").c_str()), 0);
    } else {
      injectFault(FileOp::Write, 2, ENOSPC);
    }
    std::vector<int> calls;
    installDeviceErrorHook([&](int number, const std::string&) {
      calls.push_back(number);
      return ErrorAction::Skip;
    });
    EXPECT_FALSE(writeWholeFiles({{"C:\\OBRA\\A.DAT", "new a"}, {"C:\\OBRA\\B.DAT", "new b"},
                                  {"C:\\OBRA\\C.DAT", "new c"}}));
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(dir.read("C/OBRA/A.DAT"), "new a");
    EXPECT_EQ(dir.read("C/OBRA/B.DAT"), link ? "new a" : "earlier");  // through the link: A.DAT
    EXPECT_EQ(dir.read("C/OBRA/C.DAT"), "earlier");
    EXPECT_TRUE(scratchFilesIn(dir.path + "/C/OBRA").empty());
    clearFaults();
    ::unlink((dir.path + "/C/OBRA/B.DAT").c_str());
  }
}

}  // namespace
