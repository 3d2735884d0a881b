// A file replaced whole: at every way a step can fail, the old file stays as
// it was and no scratch copy is left.
#include "platform/whole_file.h"

#include <gtest/gtest.h>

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

}  // namespace
