// One writer at a time in a working folder, for the tools: a held folder
// refuses them with one line naming its holder and changes nothing, and runs
// started together never mix their files.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <random>
#include <string>
#include <vector>

#include "csv_fixture.h"
#include "platform/folder_lock.h"
#include "store/file_names.h"

namespace {

// The first line break must be the last character. An empty text is ruled out beforehand: its
// size() - 1 wraps round to npos, the very value find returns when there is no break, and it would
// pass as one line.
bool oneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

struct HeldFolder : testing::Test, BatchFiles {
  TempDir scratch;
};

TEST_F(HeldFolder, EveryToolIsRefusedNamingTheHolderAndNothingChanges) {
  ASSERT_EQ(run(standardArguments()).status, 0);
  // Headers without rows are enough here: import and survey need a file to name, and the folder's
  // lock stops them before any row could matter.
  scratch.write("LEVELING.csv", "profileKey\n");
  scratch.write("SURVEY.csv", "profileKey\n");
  // Taken before the lock, yet still comparable afterwards, because filesIn leaves out the lock
  // file that lockFolder writes.
  const auto before = filesIn(wd.dir.path);
  FolderLock program;
  // The test process itself is the holder, which is why getpid() stands in the expected line. The
  // tools run as child processes and meet the lock of another process.
  ASSERT_TRUE(lockFolder(program, wd.dir.path, FolderAccess::Write, "capavial").taken);
  // The text stops before the time, which differs from run to run, so the check further down
  // compares only the start of the line.
  const std::string held = wd.dir.path + " is in use by capavial (process " + std::to_string(::getpid()) + ") since ";

  const struct {
    const char* name;
    const char* binary;
    std::string arguments;
  } tools[] = {
      {"capavial-batch", CAPAVIAL_BATCH_BINARY, standardArguments()},
      {"capavial-csv", CAPAVIAL_CSV_BINARY, "import " + wd.dir.path + " " + scratch.path + "/LEVELING.csv"},
      {"capavial-csv", CAPAVIAL_CSV_BINARY, "survey " + wd.dir.path + " " + scratch.path + "/SURVEY.csv"},
      {"capavial-csv", CAPAVIAL_CSV_BINARY, "export " + wd.dir.path + " --out " + scratch.path},
      {"capavial-draw", CAPAVIAL_DRAW_BINARY, wd.dir.path + " --km-lengths 12=1000 --out " + scratch.path + "/d.pdf"},
  };
  for (const auto& t : tools) {
    SCOPED_TRACE(t.arguments);
    const ToolRun r = runProgram(t.binary, t.arguments, scratch);
    // A held folder is status 1, not the 2 of a refused command line: the same arguments work once
    // the folder is free.
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(oneLine(r.err)) << r.err;
    EXPECT_EQ(r.err.rfind(std::string(t.name) + ": " + held, 0), 0u) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(filesIn(wd.dir.path), before);
  }
  // The comparison in the loop covers the working folder only. These two names show that draw and
  // export left no output in scratch either.
  EXPECT_FALSE(scratch.exists("d.pdf"));
  EXPECT_FALSE(scratch.exists("PLATFORM.csv"));

  // With the lock released the same batch run must succeed, so none of the refused tools may leave
  // behind something that blocks the folder.
  unlockFolder(program);
  const BatchRun after = runOnDisk(standardArguments());
  EXPECT_EQ(after.status, 0) << after.err;
}

TEST_F(HeldFolder, ReadersShareTheFolder) {
  ASSERT_EQ(run(standardArguments()).status, 0);
  FolderLock reader;
  // Held by the test until its end, so the export has to share the folder with a reader and the
  // batch after it has to be refused because of one.
  ASSERT_TRUE(lockFolder(reader, wd.dir.path, FolderAccess::Read, "capavial-draw").taken);
  const ToolRun exported = runCsv("export " + wd.dir.path + " --out " + scratch.path, scratch);
  EXPECT_EQ(exported.status, 0) << exported.err;
  const BatchRun writer = runOnDisk(standardArguments());
  // The export has ended by now, and the lock still held is the test's own. The message names
  // capavial-csv all the same, since the lock file's line comes from the last run that took the
  // folder.
  EXPECT_EQ(writer.status, 1);
  // The line names the reader that came last.
  EXPECT_NE(writer.err.find("is in use by capavial-csv (process "), std::string::npos) << writer.err;
}

// Runs started together, each trial with its own random offset (0 to 30 ms)
// between them: the folder ends as one whole run left it, and a run that
// did not run said why.
constexpr int kTrials = 12;

struct Together : testing::Test {
  TempDir scratch;
  // A fixed seed gives the same series of pauses on each execution. Each test gets a new fixture
  // and so starts the series again.
  std::mt19937 random{20261225};
  // Both commands through one shell, the second after a random pause.
  std::vector<ToolRun> startTogether(const std::string& first, const std::string& second) {
    // Whole milliseconds turned into seconds for sleep: 17 becomes 0.017, written as 0.017000 in
    // the script.
    const double pause = std::uniform_int_distribution<int>(0, 30)(random) / 1000.0;
    const std::string s = scratch.path + "/";
    // Two background subshells, each with its own files for output, errors and exit status. The
    // status has to go through a file, because a plain wait ends with 0 whatever the two programs
    // returned.
    const std::string script = "(" + first + " >" + s + "o1 2>" + s + "e1; echo $? >" + s + "s1) & (sleep " +
                               std::to_string(pause) + "; " + second + " >" + s + "o2 2>" + s + "e2; echo $? >" + s +
                               "s2) & wait\n";
    scratch.write("together.sh", script);
    // Only the script is checked here. A refused program does not make it fail, and its status is
    // read from s1 or s2 below.
    EXPECT_EQ(std::system(("bash " + s + "together.sh").c_str()), 0);
    std::vector<ToolRun> runs(2);
    for (int i = 0; i < 2; ++i) {
      const std::string n = std::to_string(i + 1);
      // stoi stops at the line break that echo puts after the number.
      runs[i] = {std::stoi(scratch.read("s" + n)), scratch.read("o" + n), scratch.read("e" + n)};
    }
    return runs;
  }
};

TEST_F(Together, TwoBatchRunsNeverMixTheirFiles) {
  BatchFiles reference;
  // One run with nobody else in the folder gives the bytes that each trial must end with.
  ASSERT_EQ(reference.run(reference.standardArguments()).status, 0);
  auto wanted = filesIn(reference.wd.dir.path);
  // These captures belong to the reference run alone. The trials capture into scratch, so their
  // folders never hold these names.
  for (const char* capture : {"run.sh", "out.txt", "err.txt"}) wanted.erase(capture);
  int refused = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE(trial);
    // A new folder for each trial, with the inputs only, so that files left by an earlier trial
    // cannot hide a missing result.
    BatchFiles b;
    b.writeFiles();
    const std::string command = std::string(CAPAVIAL_BATCH_BINARY) + " " + b.standardArguments();
    const std::vector<ToolRun> runs = startTogether(command, command);
    int ran = 0;
    for (const ToolRun& r : runs) {
      if (r.status == 0) {
        ++ran;
        EXPECT_NE(r.out.find("regularization_volume "), std::string::npos);
      } else {
        // A run that failed must have been turned away by the lock, with its one line. Any other
        // failure breaks the test.
        ++refused;
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(oneLine(r.err)) << r.err;
        EXPECT_NE(r.err.find("is in use by capavial-batch (process "), std::string::npos) << r.err;
      }
    }
    // Both may run if the first has finished before the second starts. The second then computes on
    // the finished folder and must leave the same bytes.
    EXPECT_GE(ran, 1);
    EXPECT_EQ(filesIn(b.wd.dir.path), wanted);
  }
  // Not asserted (the machine decides), but the trials are meant to meet.
  RecordProperty("refused", refused);
}

// 13+020 levelled again at 101.2 by one import, 13+060 added at 100.8 by the other.
const std::string kHeader =
    "profileKey,referenceLevel,referenceReading,axisReading,leftEdgeOffset,leftEdgeReading,readingLeft375,"
    "readingLeft250,readingLeft125,rightEdgeOffset,rightEdgeReading,readingRight125,readingRight250,"
    "readingRight375\n";
// Both rows are built from kHeader, so it must stay defined above them: strings at namespace scope
// are constructed in the order of their definitions.
const std::string kAgain = kHeader + "13+020,101.2,1.5,1.56,-4,1.64,1.63,1.6,1.57,4,1.66,1.58,1.61,1.65\n";
const std::string kAdded = kHeader + "13+060,100.8,1.5,1.56,-4,1.64,1.63,1.6,1.57,4,1.66,1.58,1.61,1.65\n";

TEST_F(Together, TwoImportsEachLandWholeOrSayWhy) {
  // Given no --into, a file called LEVELING.csv goes to LEVELING.DAT. Both imports therefore need
  // that name and sit in folders of their own.
  scratch.write("A/LEVELING.csv", kAgain);
  scratch.write("B/LEVELING.csv", kAdded);
  for (int trial = 0; trial < kTrials; ++trial) {
    SCOPED_TRACE(trial);
    // The stretch starts with two levelled profiles, 12+980 at 100.0 and 13+020 at 100.4. 13+060
    // has its geometry but no levelling yet.
    LevelledStretch s;
    const std::string csv = std::string(CAPAVIAL_CSV_BINARY) + " import " + s.path() + " " + scratch.path;
    const std::vector<ToolRun> runs = startTogether(csv + "/A/LEVELING.csv", csv + "/B/LEVELING.csv");
    for (const ToolRun& r : runs) {
      if (r.status != 0) {
        EXPECT_EQ(r.status, 1);
        EXPECT_TRUE(oneLine(r.err)) << r.err;
        EXPECT_NE(r.err.find("is in use by capavial-csv (process "), std::string::npos) << r.err;
      }
    }
    const auto l = s.wd.readAll<LevellingRecord>("LEVELING.DAT");
    const auto g = s.wd.readAll<RegularizationRecord>("REGTRANS.DAT");
    // Record i of REGTRANS.DAT belongs to record i of LEVELING.DAT. If one file came from one
    // import and the other from its rival, the counts or the keys would part here. Stopping on
    // unequal counts also keeps the loop within both.
    ASSERT_EQ(l.size(), g.size());
    for (std::size_t i = 0; i < l.size(); ++i) EXPECT_EQ(l[i].profileKey, g[i].profileKey);
    // 0 matches neither 100.4 nor 101.2, so a record of 13+020 that got lost fails the check as
    // well.
    float at13020 = 0;
    bool has13060 = false;
    for (const LevellingRecord& r : l) {
      if (r.profileKey == key(13, 20)) at13020 = r.referenceLevel;
      if (r.profileKey == key(13, 60)) has13060 = true;
    }
    // Each import's change is there exactly when it said it was made.
    EXPECT_EQ(at13020, runs[0].status == 0 ? 101.2f : 100.4f);
    EXPECT_EQ(has13060, runs[1].status == 0);
    // Only the second import adds a record. The first overwrites 13+020 in place, so its outcome
    // does not change the count.
    EXPECT_EQ(l.size(), runs[1].status == 0 ? 3u : 2u);
  }
}

}  // namespace

namespace {

// Results that know whether they are current, as the tools see them.
struct Currency : testing::Test, BatchFiles {
  TempDir scratch;
  // The whole file is returned, so the tests below pin its lines, their order and the two decimals
  // of the numbers.
  std::string state() const { return wd.dir.read("ESTADO.TXT"); }
};

TEST_F(Currency, AChangedInputStopsTheResultsUntilTheNextRun) {
  const BatchRun first = run(standardArguments());
  ASSERT_EQ(first.status, 0) << first.err;
  // --km-lengths 12=1000.00 --entry-slope 1.00 --exit-slope 1
  const std::string finished =
      "RESULTADOS=ACTUALES\nKILOMETROS=12=1000.00\nPENDIENTE ENTRADA=1.00\nPENDIENTE SALIDA=1.00\n";
  EXPECT_EQ(state(), finished);

  // The same levellings imported again: an input changed all the same.
  ASSERT_EQ(runCsv("export " + wd.dir.path + " --out " + scratch.path, scratch).status, 0);
  const ToolRun imported = runCsv("import " + wd.dir.path + " " + scratch.path + "/LEVELING.csv --replace", scratch);
  ASSERT_EQ(imported.status, 0) << imported.err;
  // Only the first line turns. The lengths and slopes stay, because the next run takes them from
  // here.
  EXPECT_EQ(state(), "RESULTADOS=NO ACTUALES\nKILOMETROS=12=1000.00\nPENDIENTE ENTRADA=1.00\nPENDIENTE SALIDA=1.00\n");

  const std::string howTo = "the results in " + wd.dir.path +
                            " are not current (an input changed after the last finished run); bring them up to "
                            "date with the guided run of the program or capavial-batch " + wd.dir.path + "\n";
  const ToolRun drawn = runProgram(CAPAVIAL_DRAW_BINARY, wd.dir.path + " --out " + scratch.path + "/d.pdf", scratch);
  EXPECT_EQ(drawn.status, 1);
  EXPECT_EQ(drawn.err, "capavial-draw: " + howTo);
  EXPECT_FALSE(scratch.exists("d.pdf"));

  // The export before the import measured (on the lengths remembered).
  EXPECT_TRUE(std::filesystem::remove(scratch.path + "/MEDICIONES.csv"));
  // Cleared so that finding PLATFORM.csv after the next export proves that this export wrote it.
  // The removal of MEDICIONES.csv above works the same way, and its result also shows that the
  // first export did measure.
  std::filesystem::remove(scratch.path + "/PLATFORM.csv");
  const ToolRun exported = runCsv("export " + wd.dir.path + " --out " + scratch.path, scratch);
  // One refused measurement is enough for status 1, although the data files have been written.
  EXPECT_EQ(exported.status, 1);
  EXPECT_EQ(exported.err, "capavial-csv: from ESTADO.TXT: --km-lengths 12=1000.00\ncapavial-csv: MEDICIONES.csv: " + howTo);
  EXPECT_TRUE(scratch.exists("PLATFORM.csv")) << "the data files are exported all the same";
  EXPECT_FALSE(scratch.exists("MEDICIONES.csv"));

  // The next run, on what the folder remembers.
  const BatchRun again = runOnDisk(wd.dir.path);
  ASSERT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(again.err, "capavial-batch: from ESTADO.TXT: --km-lengths 12=1000.00 --entry-slope 1.00 --exit-slope 1.00\n");
  // The remembered values must lead to the same figures as those typed for the first run.
  EXPECT_EQ(again.out, first.out);
  EXPECT_EQ(state(), finished);
  EXPECT_EQ(runProgram(CAPAVIAL_DRAW_BINARY, wd.dir.path + " --out " + scratch.path + "/d.pdf", scratch).status, 0);
  const ToolRun measured = runCsv("export " + wd.dir.path + " --out " + scratch.path, scratch);
  EXPECT_EQ(measured.status, 0) << measured.err;
  EXPECT_TRUE(scratch.exists("MEDICIONES.csv"));

  // A value given wins, and is remembered.
  const BatchRun steeper = runOnDisk(wd.dir.path + " --entry-slope 0.50");
  ASSERT_EQ(steeper.status, 0) << steeper.err;
  // Only what came from the file is listed. The entry slope was typed, so it is missing from this
  // line.
  EXPECT_EQ(steeper.err, "capavial-batch: from ESTADO.TXT: --km-lengths 12=1000.00 --exit-slope 1.00\n");
  EXPECT_EQ(state(), "RESULTADOS=ACTUALES\nKILOMETROS=12=1000.00\nPENDIENTE ENTRADA=0.50\nPENDIENTE SALIDA=1.00\n");
}

TEST_F(Currency, AFolderWithoutItsStateFileBehavesAsBefore) {
  ASSERT_EQ(run(standardArguments()).status, 0);
  std::filesystem::remove(wd.dir.path + "/ESTADO.TXT");
  const ToolRun drawn =
      runProgram(CAPAVIAL_DRAW_BINARY, wd.dir.path + " --km-lengths 12=1000 --out " + scratch.path + "/d.pdf", scratch);
  EXPECT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_EQ(drawn.err, "");
  const ToolRun measured = runCsv("export " + wd.dir.path + " --out " + scratch.path + " --km-lengths 12=1000", scratch);
  EXPECT_EQ(measured.status, 0) << measured.err;
  EXPECT_TRUE(scratch.exists("MEDICIONES.csv"));
  // Without the lengths, a folder that remembers none measures nothing, as before.
  EXPECT_EQ(runOnDisk(wd.dir.path).status, 2);
}

}  // namespace

namespace {

// Modes and links: a rewritten file keeps its mode, and a link planted at a
// data file's name is refused, never followed.
struct FolderFiles : testing::Test, BatchFiles {
  // The folder outside holds the file that the planted link points to, so a write through the link
  // would show there.
  TempDir scratch, outside;
  // The mask keeps the permission bits with setuid, setgid and sticky, and drops the file type. If
  // stat fails, the zeroed structure gives mode 0, which cannot pass for 0600.
  mode_t modeOf(const std::string& name) const {
    struct stat st {};
    ::stat((wd.dir.path + "/" + name).c_str(), &st);
    return st.st_mode & 07777;
  }
};

TEST_F(FolderFiles, ModesAreKeptByTheBatchAndTheImport) {
  ASSERT_EQ(run(standardArguments()).status, 0);
  // Done after a first run, so the files it computed are there to be changed as well as the
  // inputs. Names in the list that do not exist in this folder are skipped.
  for (const DataFileSpec& f : kDataFiles)
    if (wd.dir.exists(std::string(f.name))) ::chmod((wd.dir.path + "/" + std::string(f.name)).c_str(), 0600);
  // The batch rewrites its results over the 0600 files and the import below does the same with the
  // levellings. A file replaced by a newly created one would take its mode from the umask unless
  // the old mode were put back.
  ASSERT_EQ(runOnDisk(standardArguments()).status, 0);
  ASSERT_EQ(runCsv("export " + wd.dir.path + " --out " + scratch.path, scratch).status, 0);
  ASSERT_EQ(runCsv("import " + wd.dir.path + " " + scratch.path + "/LEVELING.csv --replace", scratch).status, 0);
  for (const DataFileSpec& f : kDataFiles) {
    if (!wd.dir.exists(std::string(f.name))) continue;
    SCOPED_TRACE(f.name);
    EXPECT_EQ(modeOf(std::string(f.name)), mode_t{0600});
  }
}

TEST_F(FolderFiles, ALinkAtADataFilesNameIsRefusedNamingIt) {
  ASSERT_EQ(run(standardArguments()).status, 0);
  // The link's target is a valid copy of the data file, so the refusal cannot come from its
  // contents.
  outside.write("elsewhere.DAT", wd.dir.read("PLATFORM.DAT"));
  const std::string link = wd.dir.path + "/PLATFORM.DAT";
  // The name has to be free first, since symlink fails on one that exists.
  std::filesystem::remove(link);
  ASSERT_EQ(::symlink((outside.path + "/elsewhere.DAT").c_str(), link.c_str()), 0);
  const std::string target = outside.read("elsewhere.DAT");
  const BatchRun batch = runOnDisk(standardArguments());
  EXPECT_NE(batch.status, 0);
  EXPECT_NE(batch.err.find("PLATFORM.DAT"), std::string::npos) << batch.err;
  scratch.write("PLATFORM.csv", "profileKey\n12+980\n13+020\n13+060\n");
  const ToolRun import = runCsv("import " + wd.dir.path + " " + scratch.path + "/PLATFORM.csv --replace", scratch);
  EXPECT_NE(import.status, 0);
  EXPECT_NE(import.err.find("PLATFORM.DAT"), std::string::npos) << import.err;
  // Refusing has two sides: the link must not be replaced by a regular file, and the bytes behind
  // it must stay as they were.
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(outside.read("elsewhere.DAT"), target);
}

}  // namespace
