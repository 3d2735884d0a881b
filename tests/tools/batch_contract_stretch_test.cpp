// The contract stretch of tests/fixtures/contract through capavial-batch:
// 17 profiles over kilometres 12 to 14, worked out field by field by
// work_out.py from the rules of the calculations, not from this program.
// The test writes the input files byte by byte from inputs.txt, runs the
// batch with the stretch's kilometre lengths, slopes and partial range, and
// compares every field of every file left and every measurement with
// expected.txt.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "batch_files.h"
#include "platform/folder_lock.h"
#include "store/folder_state.h"
#include "support/contract_fixture.h"

namespace {

TEST(ContractStretch, EveryFileAndMeasurementAsWorkedOut) {
  const ContractFixture inputs = readContractFixture("inputs.txt");
  const ContractFixture expected = readContractFixture("expected.txt");
  ASSERT_EQ(inputs.files.size(), 5u);
  // The run's own working directory, with the contract's files in place of
  // the small stretch's.
  BatchFiles run;
  const TempDir& dir = run.wd.dir;
  for (const auto& [name, file] : inputs.files) dir.write(name, encodeFixtureFile(file));

  const BatchRun r = run.runOnDisk(dir.path + " " + expected.arguments);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");

  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path))
    left.insert(entry.path().filename().string());
  for (const char* capture : {"run.sh", "out.txt", "err.txt", kFolderLockFile}) left.erase(capture);
  EXPECT_EQ(left.erase(std::string(kFolderStateFile)), 1u);
  // The folder remembers the run as finished, with what it was given
  // (the contract's --km-lengths 12=998.40,13=1003.25, slopes 1.80 and -0.20).
  EXPECT_EQ(dir.read(std::string(kFolderStateFile)),
            "RESULTADOS=ACTUALES\nKILOMETROS=12=998.40,13=1003.25\nPENDIENTE ENTRADA=1.80\nPENDIENTE SALIDA=-0.20\n");

  const std::vector<std::string> finals = finalFileNames(expected);
  const std::set<std::string> wanted(finals.begin(), finals.end());
  EXPECT_EQ(left, wanted) << "STRUCTAL.DAT is deleted once read; nothing else is left";

  for (const std::string& name : wanted) expectFileAsWorkedOut(name, expected.files.at(name), dir.read(name));

  // The measurements sum in double over singles read from the files; fields
  // a couple of units in the last place apart move them by a few parts in
  // ten million.
  const auto printed = values(r.out);
  EXPECT_EQ(printed.size(), expected.measures.size()) << r.out;
  for (const auto& [name, value] : expected.measures) {
    SCOPED_TRACE(name);
    ASSERT_EQ(printed.count(name), 1u) << r.out;
    EXPECT_NEAR(printed.at(name), value, 1e-6 * std::max(1.0, std::fabs(value)));
  }
}

}  // namespace

namespace {

// A run on what the folder remembers is the run it remembers: the lengths are
// read back as the single a typed length is (998.40 is the single
// 998.4000244140625, 16357786 / 2^14), so every file comes out byte for byte.
TEST(ContractStretch, ARunOnTheRememberedValuesLeavesTheSameFiles) {
  const ContractFixture inputs = readContractFixture("inputs.txt");
  const ContractFixture expected = readContractFixture("expected.txt");
  BatchFiles run;
  const TempDir& dir = run.wd.dir;
  for (const auto& [name, file] : inputs.files) dir.write(name, encodeFixtureFile(file));
  const BatchRun given = run.runOnDisk(dir.path + " " + expected.arguments);
  ASSERT_EQ(given.status, 0) << given.err;
  std::vector<std::string> first;
  const std::vector<std::string> finals = finalFileNames(expected);
  for (const std::string& name : finals) first.push_back(dir.read(name));

  const BatchRun remembered = run.runOnDisk(dir.path);
  ASSERT_EQ(remembered.status, 0) << remembered.err;
  EXPECT_EQ(remembered.err,
            "capavial-batch: from ESTADO.TXT: --km-lengths 12=998.40,13=1003.25 --entry-slope 1.80 --exit-slope -0.20\n");
  for (std::size_t i = 0; i < finals.size(); ++i) EXPECT_TRUE(dir.read(finals[i]) == first[i]) << finals[i] << " differs";
}

}  // namespace
