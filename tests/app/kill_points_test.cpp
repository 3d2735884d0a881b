// SIGKILL at every file operation of a stretch of the program's work: the
// program runs on the scripted console in a child process, which kills
// itself at the nth call of an operation once a given screen has shown;
// the next start of the program, on what the kill left, must carry the
// guided run through to the worked stretch's files. One sweep over n for
// each operation, until the end of the stretch of work comes first.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>
#include <string_view>

#include "app/device_error_handler.h"
#include "support/temp_dir.h"
#include "app/earlier_run.h"

namespace {

enum class Outcome { Killed, NotReached, Failed };

// EIO's number: the fault injected where the kill comes.
constexpr int kInjected = 72;

// In a child process: the run typed, and SIGKILL at the nth call of op after
// the screen showing `from`; the child leaves quietly if a screen showing
// `until` comes first.
Outcome runKilledAt(const std::string& start, const Typing& typing, FileOp op, int nth, std::string_view from,
                    std::string_view until) {
  const pid_t pid = fork();
  if (pid == 0) {
    ScriptedRun r(start, typing);
    bool armed = false;
    r.console.onPresent = [&] {
      const Screen& s = r.console.lastPresented;
      if (!armed && showing(s, from)) {
        armed = true;
        // The injected fault is the kill; any real error goes on to the
        // program's own handler (the start-up's existing directory, say).
        installDeviceErrorHook([handler = DeviceErrorHandler{r.ui, *r.state}](
                                   int number, const std::string& description) mutable {
          if (number == kInjected) raise(SIGKILL);
          return handler(number, description);
        });
        injectFault(op, nth, EIO);
      } else if (armed && showing(s, until)) {
        _exit(0);
      }
    };
    try {
      r.run();
    } catch (...) {
    }
    _exit(2);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return Outcome::Killed;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return Outcome::NotReached;
  return Outcome::Failed;
}

const char* opName(FileOp op) {
  switch (op) {
    case FileOp::Open: return "open";
    case FileOp::Write: return "write";
    case FileOp::Flush: return "flush";
    case FileOp::Delete: return "delete";
    case FileOp::Rename: return "rename";
    default: return "other";
  }
}

struct KillPoints : ::testing::Test {
  TempDir start;
  StretchTyping stretch = workedStretch();
  std::string work() const { return start.path + "/C/OBRA/"; }

  // For each operation and every n: a copy of the start directory, the run
  // killed there, then a run on what it left, which must end as the worked
  // one; restart gives that run's typing for the working directory left.
  void sweep(const Typing& killed, std::string_view from, std::string_view until,
             const std::function<Typing(const std::string& workDir)>& restart) {
    TempDir copy;
    int points = 0;
    for (FileOp op : {FileOp::Open, FileOp::Write, FileOp::Flush, FileOp::Delete, FileOp::Rename}) {
      for (int n = 1;; ++n) {
        SCOPED_TRACE(std::string("killed at ") + opName(op) + " " + std::to_string(n));
        std::filesystem::remove_all(copy.path);
        std::filesystem::copy(start.path, copy.path, std::filesystem::copy_options::recursive);
        const Outcome outcome = runKilledAt(copy.path, killed, op, n, from, until);
        ASSERT_NE(outcome, Outcome::Failed);
        if (outcome == Outcome::NotReached) break;
        ++points;
        ScriptedRun again(copy.path, restart(copy.path + "/C/OBRA/"));
        ASSERT_EQ(again.run().exitStatus, 0);
        ASSERT_TRUE(again.console.script.empty());
        ASSERT_NO_FATAL_FAILURE(expectWorkedStretchFiles(copy.path + "/C/OBRA/"));
      }
    }
    std::cout << "[ kill points: " << points << " ]\n";
    EXPECT_GT(points, 0);
  }
};

// A whole run on the files of an earlier one, every entry kept: the earlier
// run also levelled 13+080, which the index no longer holds, so step 4
// drops it, rewriting in key order; step 5 rebuilds the axis points through
// TEMPORAL.DAT; the calculation steps write their files, step 11 deletes
// STRUCTAL.DAT and step 13 raises thicknesses in REGTRANS.DAT and
// INTERREG.DAT. A kill at any file operation from the start-up screen to
// the main menu's last message must leave files from which the next start
// computes the worked stretch again, nothing raised twice and nothing stale.
TEST_F(KillPoints, ARunOnTheFilesOfAnEarlierOne) {
  ASSERT_NO_FATAL_FAILURE(runEarlierRun(start.path, stretch));
  addStrayLevelling(work());
  const Typing everyEntryKept = [&](KeyScript& s) { typeLaterRun(s, stretch, false); };
  sweep(everyEntryKept, "UNIDAD Y DIRECTORIO DE TRABAJO", "LOS FICHEROS QUEDAN GRABADOS",
        [&](const std::string&) { return everyEntryKept; });
}

// The earlier run also typed a change of geometry at 13+050, which this one
// deletes in step 2's browser: leaving it rewrites PERALTES.DAT in key
// order. Killed anywhere in that rewrite, the file is the earlier one (the
// next start deletes the point again) or the new one (it is kept as it is).
TEST_F(KillPoints, ADeletionInAnEntryBrowser) {
  ASSERT_NO_FATAL_FAILURE(runEarlierRun(start.path, withChangeToDelete()));
  const auto laterRun = [&](bool deletes) -> Typing {
    return [this, deletes](KeyScript& s) { typeLaterRun(s, stretch, deletes); };
  };
  sweep(laterRun(true), "CAMBIOS  EN  LA  GEOMETRIA  DE  LOS  PERFILES",
        "CALCULO DE LA GEOMETRIA DE CADA PERFIL TRANSVERSAL", [&](const std::string& workDir) {
          const std::size_t changes = fileBytes(workDir + "PERALTES.DAT").size() / GeometryRecord::length;
          EXPECT_TRUE(changes == 2 || changes == 3) << changes << " records: neither file whole";
          return laterRun(changes == 3);
        });
}

}  // namespace
