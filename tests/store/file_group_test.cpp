#include "store/file_group.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/unwind.h"
#include "support/scratch_files.h"
#include "support/temp_dir.h"

namespace {

struct FileGroup : ::testing::Test {
  TempDir dir;
  const std::vector<ReplacementFile> after = {{"LEVELING.DAT", "new levellings"}, {"REGTRANS.DAT", "new regs"}};

  void SetUp() override {
    setStartDirectory(dir.path);
    installDeviceErrorHook({});  // a failure ends the operation, as a kill would
    dir.write("LEVELING.DAT", "old levellings");
    dir.write("REGTRANS.DAT", "old regularizations");
  }
  void TearDown() override { clearFaults(); }

  std::string state() const { return dir.read("LEVELING.DAT") + "|" + dir.read("REGTRANS.DAT"); }
  bool onlyTheFiles() const {
    for (const char* left : {"LEVELING.DAT.NEW", "REGTRANS.DAT.NEW", "REPLACE.JRN"})
      if (dir.exists(left)) return false;
    return scratchFilesIn(dir.path).empty();
  }
};

const std::string kBefore = "old levellings|old regularizations";
const std::string kAfter = "new levellings|new regs";

TEST_F(FileGroup, EveryFileReplacedAndNothingLeftBeside) {
  EXPECT_TRUE(replaceFilesTogether("", after));
  EXPECT_EQ(state(), kAfter);
  EXPECT_TRUE(onlyTheFiles());
}

TEST_F(FileGroup, ASingleFileNeedsNoJournal) {
  injectFault(FileOp::Open, 2, EIO);  // a journal would be the second file opened
  EXPECT_TRUE(replaceFilesTogether("", {{"THICKNES.DAT", "layers"}}));
  EXPECT_EQ(dir.read("THICKNES.DAT"), "layers");
  EXPECT_FALSE(dir.exists("THICKNES.DAT.NEW"));
}

// A failure at any step stops the replacement where it is, as a kill would:
// each file is whole, old or new; once the next run has finished what the
// journal decided, the two are both old or both new, and nothing is left beside.
TEST_F(FileGroup, StoppedAtAnyStepThenFinished) {
  const FileOp ops[] = {FileOp::Open, FileOp::Write, FileOp::Flush, FileOp::Close, FileOp::Rename, FileOp::Delete};
  int stopped = 0, split = 0;
  for (FileOp op : ops) {
    // Five renames: each copy and the journal from their scratch names, then the two copies.
    for (int nth = 1; nth <= 6; ++nth) {
      SCOPED_TRACE("op " + std::to_string(static_cast<int>(op)) + ", call " + std::to_string(nth));
      dir.write("LEVELING.DAT", "old levellings");
      dir.write("REGTRANS.DAT", "old regularizations");
      injectFault(op, nth, EIO);
      try {
        replaceFilesTogether("", after);
      } catch (const EndProgram&) {
        ++stopped;
      }
      clearFaults();
      const std::string l = dir.read("LEVELING.DAT"), r = dir.read("REGTRANS.DAT");
      EXPECT_TRUE(l == "old levellings" || l == "new levellings") << l;
      EXPECT_TRUE(r == "old regularizations" || r == "new regs") << r;
      if ((l == "new levellings") != (r == "new regs")) ++split;
      finishInterruptedReplacement("");
      EXPECT_TRUE(state() == kBefore || state() == kAfter) << state();
      EXPECT_TRUE(onlyTheFiles());
    }
  }
  // The table reached failures before and after the decision, and between the renames.
  EXPECT_GT(stopped, 10);
  EXPECT_GT(split, 0);
}

TEST_F(FileGroup, AJournalNotYetWrittenDecidesNothing) {
  // Killed while the journal was written under its scratch name.
  dir.write("LEVELING.DAT.NEW", "new levellings");
  dir.write("REGTRANS.DAT.NEW", "new regs");
  dir.write("~CAPAVIAL-4242-3.TMP", "LEVELING.DAT\nREG");
  clearKillLeftovers("");
  EXPECT_EQ(state(), kBefore);
  EXPECT_TRUE(onlyTheFiles());
}

TEST_F(FileGroup, ADecidedJournalIsCompleted) {
  // Killed after the first rename.
  dir.write("LEVELING.DAT", "new levellings");
  dir.write("REGTRANS.DAT.NEW", "new regs");
  dir.write(kReplacementJournal, "LEVELING.DAT\nREGTRANS.DAT\n");
  finishInterruptedReplacement("");
  EXPECT_EQ(state(), kAfter);
  EXPECT_TRUE(onlyTheFiles());
}

TEST_F(FileGroup, ACompletionStoppedInTurnIsCompletedLater) {
  dir.write("LEVELING.DAT.NEW", "new levellings");
  dir.write("REGTRANS.DAT.NEW", "new regs");
  dir.write(kReplacementJournal, "LEVELING.DAT\nREGTRANS.DAT\n");
  injectFault(FileOp::Rename, 2, EIO);
  EXPECT_THROW(finishInterruptedReplacement(""), EndProgram);
  EXPECT_EQ(state(), "new levellings|old regularizations");
  finishInterruptedReplacement("");
  EXPECT_EQ(state(), kAfter);
  EXPECT_TRUE(onlyTheFiles());
}

TEST_F(FileGroup, CopiesWithoutAJournalAreDiscarded) {
  dir.write("LEVELING.DAT.NEW", "new levellings");
  dir.write("~CAPAVIAL-4242-1.TMP", "new re");
  dir.write("~CAPAVIAL-4242-2.TMP", "new lev");
  clearKillLeftovers("");
  EXPECT_EQ(state(), kBefore);
  EXPECT_TRUE(onlyTheFiles());
}

TEST_F(FileGroup, AnEarlierJournalIsFinishedBeforeNewCopiesAreWritten) {
  dir.write("LEVELING.DAT.NEW", "earlier levellings");
  dir.write(kReplacementJournal, "LEVELING.DAT\n");
  EXPECT_TRUE(replaceFilesTogether("", {{"THICKNES.DAT", "layers"}}));
  EXPECT_EQ(dir.read("LEVELING.DAT"), "earlier levellings");
  EXPECT_TRUE(onlyTheFiles());
}

}  // namespace
