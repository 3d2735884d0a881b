// The run computes from the very bytes its checks passed: the entry files are
// read once, before the checks, and not again by the calculation.

#include <gtest/gtest.h>

#include "batch_files.h"
#include "tools/batch/batch_chain.h"
#include "tools/batch/refusals.h"

namespace {

ChainResult checkedAndRun(BatchFiles& s, bool changedAfterTheChecks) {
  BatchArguments args;
  args.directory = ".";
  args.kmLengths = {{12, 1000.0}};
  args.entrySlope = 0.01f;
  args.exitSlope = 0.01f;
  BatchStretch stretch;
  EXPECT_FALSE(loadBatchStretch(args, stretch));
  if (changedAfterTheChecks) {
    // Another levelling of 13+020, the same size: half a metre lower on the axis.
    std::vector<LevellingRecord> other = s.levellings;
    other[3].axisReading += 0.5f;
    s.wd.writeAll("LEVELING.DAT", other);
  }
  return runBatchChain(args, stretch);
}

TEST(BatchChain, RunsOnTheBytesItsChecksRead) {
  BatchFiles checked;
  checked.writeFiles();
  const ChainResult asChecked = checkedAndRun(checked, false);
  const std::string levellings = checked.wd.dir.read("LEVELING.DAT");
  const std::string regularizations = checked.wd.dir.read("REGTRANS.DAT");

  BatchFiles changed;
  changed.writeFiles();
  const ChainResult afterAChange = checkedAndRun(changed, true);
  EXPECT_EQ(afterAChange.whole, asChecked.whole);
  // The levellings the checks read are the ones written back.
  EXPECT_EQ(changed.wd.dir.read("LEVELING.DAT"), levellings);
  EXPECT_EQ(changed.wd.dir.read("REGTRANS.DAT"), regularizations);
}

}  // namespace
