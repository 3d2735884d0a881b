#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "frame_fixture.h"

namespace fs = std::filesystem;

namespace {
struct CreationCase {
  const char* typed;
  const char* made;  // the deepest folder under the start directory, or "" for none
  const char* label;
};
}  // namespace

TEST_F(FrameTest, EveryLevelIsCreatedUnderTheStartDirectory) {
  const CreationCase cases[] = {
      {"c:\\obras\\n340", "C/OBRAS/N340", "OBRAS\\N340"},
      {"datos", "DATOS", "DATOS"},
      {"E:\\A\\B\\C\\", "E/A/B/C", "A\\B\\C"},
      {"a:", "", "\\"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    TempDir start;
    setStartDirectory(start.path);
    console.tones.clear();
    answerDirectory(c.typed);
    chooseEnd();
    EXPECT_EQ(run().exitStatus, 0);
    EXPECT_EQ(state->directoryLabel, c.label);
    if (*c.made != '\0') {
      EXPECT_TRUE(fs::is_directory(fs::path(start.path) / c.made));
    } else {
      EXPECT_TRUE(fs::is_empty(start.path));
    }
    EXPECT_EQ(console.beeps(), 0);
  }
}

TEST_F(FrameTest, AnExistingLevelIsPassedOverSilently) {
  fs::create_directories(fs::path(dir.path) / "C" / "OBRAS");
  answerDirectory("c:\\obras\\n340\\");
  down(1);  // stops at the main menu's second wait: nothing came between
  EXPECT_THROW(run(), ScriptExhausted);
  EXPECT_TRUE(fs::is_directory(fs::path(dir.path) / "C" / "OBRAS" / "N340"));
  EXPECT_EQ(text(9, 20, 14), "REGULARIZACION") << dump();
  EXPECT_EQ(row(24), std::string(80, ' '));
  EXPECT_TRUE(console.tones.empty());
  EXPECT_EQ(state->directoryLabel, "OBRAS\\N340");
}

TEST_F(FrameTest, AnInterruptedReplacementIsCompletedAtStartUp) {
  // capavial-csv was killed between its two renames: LEVELING.DAT is new,
  // REGTRANS.DAT's new copy waits beside it, and the journal names both.
  const fs::path work = fs::path(dir.path) / "C" / "OBRA";
  fs::create_directories(work);
  const auto put = [&](const char* name, const char* bytes) { std::ofstream(work / name) << bytes; };
  put("LEVELING.DAT", "new levellings");
  put("REGTRANS.DAT", "old regularizations");
  put("REGTRANS.DAT.NEW", "new regularizations");
  put("REPLACE.JRN", "LEVELING.DAT\nREGTRANS.DAT\n");
  answerDirectory("c:\\obra");
  chooseEnd();
  EXPECT_EQ(run().exitStatus, 0);
  std::ifstream in(work / "REGTRANS.DAT");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "new regularizations");
  EXPECT_FALSE(fs::exists(work / "REGTRANS.DAT.NEW"));
  EXPECT_FALSE(fs::exists(work / "REPLACE.JRN"));
}

TEST_F(FrameTest, ARefusedLevelIsSkippedAndCreationGoesOn) {
  injectFault(FileOp::MakeDirectory, 1, ENOENT);  // 76
  injectFault(FileOp::MakeDirectory, 2, EACCES);  // 75 when making a directory
  answerDirectory("c:\\a\\b\\c");
  chooseEnd();
  EXPECT_EQ(run().exitStatus, 0);
  // A and then A\B were refused; A\B\C then fails for real (no parent): 76 again.
  EXPECT_FALSE(fs::exists(fs::path(dir.path) / "C" / "A"));
  EXPECT_EQ(state->directoryLabel, "A\\B\\C");
  EXPECT_TRUE(console.tones.empty());
}

TEST_F(FrameTest, DiskNotReadyDuringCreation) {
  struct Case {
    const char* keys;  // answers to the [C]/[R]/[F] prompt
    int status;        // -1: reaches the main menu
    const char* label;
    bool made;
    int beeps;
  };
  const Case cases[] = {
      {"xc", -1, "OBRAS\\N340", true, 1},       // X beeps and waits; c retries
      {"R", -1, "\\OBRAS\\N340\\", false, 0},    // main menu, the label the whole path
      {"F", 0, "\\OBRAS\\N340\\", false, 0},     // ends at once
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TempDir start;
    setStartDirectory(start.path);
    console.script.clear();
    console.tones.clear();
    injectFault(FileOp::MakeDirectory, 1, ENXIO);  // 71
    answerDirectory("c:\\obras\\n340");
    console.type(c.keys);
    if (c.status < 0) chooseEnd();
    const EndProgram end = run();
    EXPECT_EQ(end.exitStatus, 0);
    EXPECT_TRUE(console.script.empty());
    EXPECT_EQ(state->workingDirectory, "C:\\OBRAS\\N340\\");
    EXPECT_EQ(state->directoryLabel, c.label);
    EXPECT_EQ(fs::is_directory(fs::path(start.path) / "C" / "OBRAS" / "N340"), c.made);
    EXPECT_EQ(console.beeps(), c.beeps);
    if (c.status == 0) {
      // [F] leaves the screen as it is.
      EXPECT_EQ(text(24, 3, 21), "DISCO NO PREPARADO : ") << dump();
      EXPECT_TRUE(allAttr(24, 3, 21, attr::BlinkBright));
      EXPECT_EQ(text(24, 24, 55), "Pulse [C] = Continuar, [R] = Reiniciar, [F] = Finalizar");
      EXPECT_TRUE(allAttr(24, 24, 55, attr::Normal));
    }
  }
}
