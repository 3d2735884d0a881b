// One writer at a time: the folder's lock, who it names, and that a holder
// that died never blocks.
#include "platform/folder_lock.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "support/temp_dir.h"

namespace {

struct FolderLocks : ::testing::Test {
  TempDir dir;
  // Locks this test's own folder; the default program name serves the tests that don't look at the
  // holder's name.
  FolderLockOutcome take(FolderLock& lock, FolderAccess access, const std::string& program = "capavial-csv") {
    return lockFolder(lock, dir.path, access, program);
  }
};

TEST_F(FolderLocks, WhoMayShareTheFolder) {
  // first holder, second asker, whether the second gets it
  const struct {
    FolderAccess first, second;
    bool shared;
  } cases[] = {{FolderAccess::Write, FolderAccess::Write, false},
               {FolderAccess::Write, FolderAccess::Read, false},
               {FolderAccess::Read, FolderAccess::Write, false},
               {FolderAccess::Read, FolderAccess::Read, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.first)) + " then " + std::to_string(static_cast<int>(c.second)));
    // Both locks end with the loop body, so each case starts from a free folder. They live in one
    // process and must still exclude each other, which classic fcntl locks, owned by the process
    // as a whole, would not do.
    FolderLock first, second;
    ASSERT_TRUE(take(first, c.first, "capavial-batch").taken);
    const FolderLockOutcome outcome = take(second, c.second);
    EXPECT_EQ(outcome.taken, c.shared);
    // The holder is filled in exactly when the lock is refused.
    EXPECT_EQ(outcome.holder.has_value(), !c.shared);
    EXPECT_EQ(second.held(), c.shared);
  }
}

TEST_F(FolderLocks, ARefusalNamesTheHolderAndWhenItBegan) {
  FolderLock holder, asker;
  ASSERT_TRUE(take(holder, FolderAccess::Write, "capavial-batch").taken);
  const FolderLockOutcome refused = take(asker, FolderAccess::Write);
  ASSERT_TRUE(refused.holder.has_value());
  EXPECT_EQ(refused.holder->program, "capavial-batch");
  // Both locks belong to this process, so the holder's pid is our own, kept as text.
  EXPECT_EQ(refused.holder->pid, std::to_string(::getpid()));
  // "2026-12-25 22:41:07": date, blank, time
  ASSERT_EQ(refused.holder->since.size(), 19u) << refused.holder->since;
  EXPECT_EQ(refused.holder->since[10], ' ');
  EXPECT_EQ(holderText(*refused.holder),
            "capavial-batch (process " + std::to_string(::getpid()) + ") since " + refused.holder->since);
  // The lock file is one line: program, pid and start time, parted by blanks and closed by a
  // newline.
  EXPECT_EQ(dir.read(kFolderLockFile), "capavial-batch " + refused.holder->pid + " " + refused.holder->since + "\n");
}

TEST_F(FolderLocks, TheFolderIsFreeOnceItsHolderLetsGoOrDies) {
  {
    FolderLock holder;
    ASSERT_TRUE(take(holder, FolderAccess::Write).taken);
  }
  FolderLock again;
  ASSERT_TRUE(take(again, FolderAccess::Write).taken);
  unlockFolder(again);

  // A holder killed while it holds the folder: the system drops its lock.
  int ready[2];
  // The pipe tells the parent when the child has the lock; without it the parent could ask first
  // and get the folder itself.
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    FolderLock lock;
    const bool taken = lockFolder(lock, dir.path, FolderAccess::Write, "capavial").taken;
    const char said = taken ? 'y' : 'n';
    (void)!::write(ready[1], &said, 1);
    // The child must not return into the test runner. It sleeps with the lock held until SIGKILL,
    // so no destructor runs and only the system can free the folder.
    for (;;) ::pause();
  }
  char said = 0;
  // Blocks until the child has said whether it got the lock.
  ASSERT_EQ(::read(ready[0], &said, 1), 1);
  ASSERT_EQ(said, 'y');
  FolderLock asker;
  const FolderLockOutcome refused = take(asker, FolderAccess::Read);
  ASSERT_TRUE(refused.holder.has_value());
  EXPECT_EQ(refused.holder->program, "capavial");
  EXPECT_EQ(refused.holder->pid, std::to_string(child));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // Asked only after waitpid: kill merely sends the signal, and until the child is gone its lock
  // may still be held. The lock object refused before can be used again.
  EXPECT_TRUE(take(asker, FolderAccess::Write).taken);
}

TEST_F(FolderLocks, TheWriterKnowsItsFolderHoweverItIsSpelt) {
  EXPECT_FALSE(holdsFolderForWriting(dir.path));
  {
    FolderLock lock;
    ASSERT_TRUE(take(lock, FolderAccess::Write).taken);
    EXPECT_TRUE(holdsFolderForWriting(dir.path));
    // Other spellings of the same folder have to match, so comparing the plain strings would not
    // do.
    EXPECT_TRUE(holdsFolderForWriting(dir.path + "/."));
    EXPECT_TRUE(holdsFolderForWriting(dir.path + "/"));
  }
  EXPECT_FALSE(holdsFolderForWriting(dir.path));
  FolderLock reader;
  ASSERT_TRUE(take(reader, FolderAccess::Read).taken);
  // Holding the folder for reading does not count as holding it for writing.
  EXPECT_FALSE(holdsFolderForWriting(dir.path));
}

TEST_F(FolderLocks, ALinkPlantedAtTheLockFileIsNeverFollowed) {
  dir.write("elsewhere", "not ours");
  // The link's target exists, so an open that followed it would succeed and could overwrite
  // "elsewhere".
  ASSERT_EQ(::symlink((dir.path + "/elsewhere").c_str(), (dir.path + "/" + kFolderLockFile).c_str()), 0);
  FolderLock lock;
  const FolderLockOutcome outcome = take(lock, FolderAccess::Write);
  EXPECT_FALSE(outcome.taken);
  // ELOOP is what open gives for a symbolic link under O_NOFOLLOW.
  EXPECT_EQ(outcome.error, ELOOP);
  EXPECT_EQ(dir.read("elsewhere"), "not ours");
}

}  // namespace
