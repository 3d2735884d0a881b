// An import stopped at any step (an injected disk fault, where a kill could
// strike): every file stays whole, and LEVELING.DAT and REGTRANS.DAT pair
// record for record once the next run of capavial-csv has begun.
#include <gtest/gtest.h>

#include <cerrno>

#include "tools/csv/import_csv.h"
#include "csv_fixture.h"
#include "platform/unwind.h"
#include "store/file_group.h"

namespace {

// 13+020 levelled again (reference 101.2) and 13+060 added.
const char* kCsv =
    "profileKey,referenceLevel,referenceReading,axisReading,leftEdgeOffset,leftEdgeReading,readingLeft375,"
    "readingLeft250,readingLeft125,rightEdgeOffset,rightEdgeReading,readingRight125,readingRight250,"
    "readingRight375\n"
    "13+020,101.2,1.5,1.56,-4,1.64,1.63,1.6,1.57,4,1.66,1.58,1.61,1.65\n"
    "13+060,100.8,1.5,1.56,-4,1.64,1.63,1.6,1.57,4,1.66,1.58,1.61,1.65\n";

struct ImportKill : testing::Test, LevelledStretch {
  TempDir scratch;
  std::string levellingBefore, regularizationBefore, levellingAfter, regularizationAfter;

  void SetUp() override {
    installDeviceErrorHook({});
    levellingBefore = wd.dir.read("LEVELING.DAT");
    regularizationBefore = wd.dir.read("REGTRANS.DAT");
    const ImportOutcome outcome = importRows("", kCsv, "LEVELING.csv", "LEVELING.DAT", false);
    ASSERT_TRUE(outcome.faults.empty());
    ASSERT_EQ(outcome.files.size(), 2u);
    levellingAfter = outcome.files[0].bytes;
    regularizationAfter = outcome.files[1].bytes;
    ASSERT_NE(levellingAfter, levellingBefore);
  }
  void TearDown() override { clearFaults(); }

  void putBack() {
    wd.dir.write("LEVELING.DAT", levellingBefore);
    wd.dir.write("REGTRANS.DAT", regularizationBefore);
  }
  // Record r of one file carries the key of record r of the other, and as many.
  bool paired() const {
    const auto l = wd.readAll<LevellingRecord>("LEVELING.DAT");
    const auto r = wd.readAll<RegularizationRecord>("REGTRANS.DAT");
    if (l.size() != r.size()) return false;
    for (std::size_t i = 0; i < l.size(); ++i)
      if (l[i].profileKey != r[i].profileKey) return false;
    return true;
  }
  bool whole() const {
    const std::string l = wd.dir.read("LEVELING.DAT"), r = wd.dir.read("REGTRANS.DAT");
    return (l == levellingBefore || l == levellingAfter) && (r == regularizationBefore || r == regularizationAfter);
  }
  bool before() const {
    return wd.dir.read("LEVELING.DAT") == levellingBefore && wd.dir.read("REGTRANS.DAT") == regularizationBefore;
  }
  bool after() const {
    return wd.dir.read("LEVELING.DAT") == levellingAfter && wd.dir.read("REGTRANS.DAT") == regularizationAfter;
  }

  // The import as capavial-csv runs it, stopped by the fault.
  bool importStopped(FileOp op, int nth) {
    injectFault(op, nth, EIO);
    bool stopped = false;
    try {
      const ImportOutcome outcome = importRows("", kCsv, "LEVELING.csv", "LEVELING.DAT", false);
      replaceFilesTogether("", outcome.files);
    } catch (const EndProgram&) {
      stopped = true;
    }
    clearFaults();
    return stopped;
  }
};

TEST_F(ImportKill, AfterTheFirstFileIsWritten) {
  // The second copy's write fails: nothing is decided, nothing changed.
  ASSERT_TRUE(importStopped(FileOp::Write, 2));
  EXPECT_TRUE(before());
  EXPECT_TRUE(paired());

  // REGTRANS.DAT's rename fails (the fifth: each copy and the journal are
  // written under a scratch name and renamed, then LEVELING.DAT's copy):
  // LEVELING.DAT is new, REGTRANS.DAT still old, and the journal says what is
  // left to do; the next run does it first.
  putBack();
  ASSERT_TRUE(importStopped(FileOp::Rename, 5));
  EXPECT_TRUE(whole());
  EXPECT_EQ(wd.dir.read("LEVELING.DAT"), levellingAfter);
  EXPECT_TRUE(wd.dir.exists(kReplacementJournal));
  const ToolRun next = runCsv("export " + path() + " --out " + scratch.path, scratch);
  ASSERT_EQ(next.status, 0) << next.err;
  EXPECT_TRUE(after());
  EXPECT_TRUE(paired());
  EXPECT_FALSE(wd.dir.exists(kReplacementJournal));
  // And it reads what the import left.
  EXPECT_NE(scratch.read("LEVELING.csv").find("13+060.00,100.8,"), std::string::npos);
}

TEST_F(ImportKill, AtEveryStep) {
  for (FileOp op : {FileOp::Open, FileOp::Length, FileOp::Read, FileOp::Write, FileOp::Flush, FileOp::Close,
                    FileOp::Rename, FileOp::Delete}) {
    for (int nth = 1; nth <= 8; ++nth) {
      SCOPED_TRACE("op " + std::to_string(static_cast<int>(op)) + ", call " + std::to_string(nth));
      putBack();
      importStopped(op, nth);
      EXPECT_TRUE(whole());
      finishInterruptedReplacement("");
      EXPECT_TRUE(before() || after());
      EXPECT_TRUE(paired());
    }
  }
}

}  // namespace
