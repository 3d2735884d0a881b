// The real program stopped in the middle of its work, in a pseudo-terminal:
// killed while a file is rewritten in key order, while step 5 rebuilds
// INTERLEV.DAT and while a levelling is being typed, and ended by each of
// the signals a terminal or a user sends. Afterwards every input file is
// whole, the earlier one or the new one, and a new start of the program
// carries the guided run through to the worked stretch's files.
//
// Each case begins on the files a complete earlier run of the worked stretch
// left, typed on the scripted console (earlier_run.h).

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <termios.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "support/pty_keys.h"
#include "support/scratch_files.h"
#include "support/temp_dir.h"
#include "app/earlier_run.h"

namespace {

using namespace std::chrono_literals;

constexpr int kQuietMs = 80;
constexpr std::string_view kLeaveAlternateScreen = "\x1b[?1049l";
const char* const kInputFiles[] = {"PLATFORM.DAT", "PERALTES.DAT", "LEVELING.DAT", "INTERLEV.DAT", "THICKNES.DAT"};

struct Interrupted : ::testing::Test {
  TempDir start;
  StretchTyping stretch = workedStretch();

  std::string work() const { return start.path + "/C/OBRA/"; }
  std::string bytesOf(std::string_view name) const { return fileBytes(work() + std::string(name)); }
  // The one private scratch copy being written (or left by a kill), empty if none.
  std::string scratchBytes() const {
    const std::vector<std::string> names = scratchFilesIn(work());
    return names.size() == 1 ? bytesOf(names[0]) : std::string();
  }
  std::map<std::string, std::string> inputs() const {
    std::map<std::string, std::string> out;
    for (const char* name : kInputFiles) out[name] = bytesOf(name);
    return out;
  }

  // Steps 1 to 4 of a run on the earlier files, then step 5: the first
  // `confirmed` earlier axis points confirmed, gathered in a scratch copy, and
  // the next one offered, waiting for its answer.
  void stopInTheRebuild(PtyProgram& program, int confirmed) const {
    KeyScript s;
    typeStartUp(s, "c:\\obra");
    typeIndexStepKept(s, stretch);
    typeChangesKept(s, "CAMBIOS  EN  LA  GEOMETRIA  DE  LOS  PERFILES");
    typeLevellingsFrom(s, stretch, stretch.levellings.size());
    s.awaiting("NIVELACION  DEL  EJE  ENTRE  PERFILES  TRANSVERSALES");
    s.anyKey();
    for (int k = 0; k < confirmed; ++k) {
      s.awaiting("SON  CORRECTOS  ESTOS  DATOS");
      s.yes();
    }
    ASSERT_NO_FATAL_FAILURE(typeInto(program, s, kQuietMs));
    const std::size_t gathered = static_cast<std::size_t>(confirmed) * AxisLevelRecord::length;
    ASSERT_TRUE(program.waitUntil([&] { return scratchBytes().size() == gathered; })) << program.dump();
    program.drain(kQuietMs);
  }

  // The program started afresh on what the interruption left, every entry
  // kept: it must carry the run through to the worked files.
  void finishAfterRestart(const KeyScript& script) const {
    PtyProgram program(start.path);
    ASSERT_NO_FATAL_FAILURE(typeInto(program, script, kQuietMs));
    EXPECT_EQ(program.wait(), 0) << program.dump();
    expectWorkedStretchFiles(work());
    EXPECT_TRUE(scratchFilesIn(work()).empty()) << "the kill's leftovers are removed at the next start";
  }
};

// A change point deleted in step 2's browser: leaving the browser rewrites
// PERALTES.DAT in key order through a scratch copy. The kernel ends the
// program the moment that copy reaches 52 bytes, half way through the
// second of the two records kept (a limit on the size of its files:
// SIGXFSZ, with no handler, ends the process where it stands, as SIGKILL
// does, but at a byte chosen beforehand). PERALTES.DAT is still the earlier
// file, whole; the next start deletes the point again and finishes.
TEST_F(Interrupted, KilledWhileAFileIsRewrittenInKeyOrder) {
  ASSERT_NO_FATAL_FAILURE(runEarlierRun(start.path, withChangeToDelete()));
  const auto before = inputs();
  ASSERT_EQ(before.at("PERALTES.DAT").size(), 3u * GeometryRecord::length);

  constexpr rlim_t kScratchBytes = GeometryRecord::length + 17;
  {
    PtyProgram program(start.path, 25, 80, "C.UTF-8", "xterm", [] {
      const rlimit noCore{0, 0}, size{kScratchBytes, kScratchBytes};
      setrlimit(RLIMIT_CORE, &noCore);
      setrlimit(RLIMIT_FSIZE, &size);
    });
    KeyScript s;
    typeStartUp(s, "c:\\obra");
    typeIndexStepKept(s, stretch);
    typeChangeDeleted(s);
    ASSERT_NO_FATAL_FAILURE(typeInto(program, s, kQuietMs));
    const std::optional<int> status = program.waitFor(10s);
    ASSERT_TRUE(status.has_value()) << program.dump();
    EXPECT_EQ(*status, 128 + SIGXFSZ);
  }
  EXPECT_EQ(scratchBytes().size(), kScratchBytes) << "killed in the middle of the rewrite";
  EXPECT_EQ(inputs(), before);

  KeyScript again;
  typeLaterRun(again, stretch, true);
  finishAfterRestart(again);
}

// Step 5 offers the six earlier axis points and gathers the confirmed ones
// in a scratch copy; SIGKILL after the third. INTERLEV.DAT is still the
// earlier file, whole, and the copy holds the three points confirmed.
TEST_F(Interrupted, KilledWhileStepFiveRebuildsTheAxisPoints) {
  ASSERT_NO_FATAL_FAILURE(runEarlierRun(start.path, stretch));
  const auto before = inputs();
  {
    PtyProgram program(start.path);
    ASSERT_NO_FATAL_FAILURE(stopInTheRebuild(program, 3));
    kill(program.pid, SIGKILL);
    EXPECT_EQ(program.wait(), 128 + SIGKILL);
  }
  EXPECT_EQ(inputs(), before);
  EXPECT_EQ(scratchBytes(), before.at("INTERLEV.DAT").substr(0, 3 * AxisLevelRecord::length));

  KeyScript again;
  typeLaterRun(again, stretch, false);
  finishAfterRestart(again);
}

// The earlier run reached step 4 without levelling anything: two profiles
// are levelled, and SIGKILL comes while the third one's form waits for its
// sixth value. The two confirmed levellings and their regularizations are
// on disk, whole; nothing of the third. The next start asks only the last two.
TEST_F(Interrupted, KilledInTheMiddleOfTypingALevelling) {
  ASSERT_NO_FATAL_FAILURE(runEarlierRun(start.path, stretch));
  std::remove((work() + "LEVELING.DAT").c_str());
  std::remove((work() + "REGTRANS.DAT").c_str());
  {
    PtyProgram program(start.path);
    KeyScript s;
    typeStartUp(s, "c:\\obra");
    typeIndexStepKept(s, stretch);
    typeChangesKept(s, "CAMBIOS  EN  LA  GEOMETRIA  DE  LOS  PERFILES");
    s.awaiting("NIVELACION  EN  LOS  PERFILES  TRANSVERSALES");
    s.anyKey();
    for (int i = 0; i < 2; ++i)
      s.levelling(std::vector<std::string_view>(stretch.levellings[i].begin(), stretch.levellings[i].end()));
    for (int v = 0; v < 5; ++v) s.line(stretch.levellings[2][v]);
    ASSERT_NO_FATAL_FAILURE(typeInto(program, s, kQuietMs));
    program.drain(kQuietMs);
    kill(program.pid, SIGKILL);
    EXPECT_EQ(program.wait(), 128 + SIGKILL);
  }
  const auto levellings = recordsOf<LevellingRecord>(bytesOf("LEVELING.DAT"));
  const auto regularizations = recordsOf<RegularizationRecord>(bytesOf("REGTRANS.DAT"));
  EXPECT_EQ(bytesOf("LEVELING.DAT").size(), 2u * LevellingRecord::length);
  EXPECT_EQ(bytesOf("REGTRANS.DAT").size(), 2u * RegularizationRecord::length);
  for (std::size_t i = 0; i < levellings.size() && i < regularizations.size(); ++i) {
    EXPECT_EQ(levellings[i].profileKey, makeKey(kProfileKeys[i]));
    EXPECT_EQ(regularizations[i].profileKey, makeKey(kProfileKeys[i]));
    EXPECT_FLOAT_EQ(levellings[i].axisReading, 1.56f);
  }

  KeyScript again;
  typeStartUp(again, "c:\\obra");
  typeIndexStepKept(again, stretch);
  typeChangesKept(again, "CAMBIOS  EN  LA  GEOMETRIA  DE  LOS  PERFILES");
  typeLevellingsFrom(again, stretch, 2);
  typeAxisPointsKept(again, stretch);
  typeChangesKept(again, "CAMBIOS  DEL  DIMENSIONAMIENTO  ESTRUCTURAL");
  typeCalculationSteps(again, stretch);
  typeProgramEnd(again);
  finishAfterRestart(again);
}

// Each ending signal in the middle of step 5's rebuild, two earlier points
// confirmed: the program dies of the signal out of full-screen mode, the
// terminal echoing whole lines again, and every input file as it was.
struct EndingSignal : Interrupted, ::testing::WithParamInterface<int> {};

TEST_P(EndingSignal, EndsWithTheTerminalRestoredAndTheFilesWhole) {
  const int sig = GetParam();
  ASSERT_NO_FATAL_FAILURE(runEarlierRun(start.path, stretch));
  const auto before = inputs();
  PtyProgram program(start.path);
  ASSERT_NO_FATAL_FAILURE(stopInTheRebuild(program, 2));
  const std::size_t mark = program.output.size();
  kill(program.pid, sig);
  const std::optional<int> status = program.waitFor(10s);
  ASSERT_TRUE(status.has_value()) << program.dump();
  EXPECT_EQ(*status, 128 + sig);
  EXPECT_NE(program.output.find(kLeaveAlternateScreen, mark), std::string::npos);
  termios modes{};
  ASSERT_EQ(tcgetattr(program.master, &modes), 0);
  EXPECT_EQ(modes.c_lflag & (ICANON | ECHO), static_cast<tcflag_t>(ICANON | ECHO));
  EXPECT_EQ(inputs(), before);
}

INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal, ::testing::Values(SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE),
                         [](const ::testing::TestParamInfo<int>& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
