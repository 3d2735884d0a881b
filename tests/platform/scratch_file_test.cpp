// Private scratch copies: never through a planted link, never a link replaced,
// the replaced file's mode kept.
#include "platform/scratch_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/whole_file.h"
#include "support/scratch_files.h"
#include "support/temp_dir.h"

namespace {

// Links planted in the start directory point at a file in a second folder, so a write that
// followed one would show up as a changed "target" there. The hook skips each failure and keeps
// its text.
struct ScratchCopies : ::testing::Test {
  TempDir dir, outside;
  std::vector<std::string> reports;
  void SetUp() override {
    setStartDirectory(dir.path);
    outside.write("target", "outside the folder");
    installDeviceErrorHook([this](int, const std::string& description) {
      reports.push_back(description);
      return ErrorAction::Skip;
    });
  }
  void TearDown() override { installDeviceErrorHook({}); }
  void plantLink(const std::string& name) const {
    ASSERT_EQ(::symlink((outside.path + "/target").c_str(), (dir.path + "/" + name).c_str()), 0);
  }
  bool isLink(const std::string& name) const {
    struct stat st {};
    // lstat looks at the link itself; stat would follow it and see the target's type.
    return ::lstat((dir.path + "/" + name).c_str(), &st) == 0 && S_ISLNK(st.st_mode);
  }
  mode_t modeOf(const std::string& name) const {
    struct stat st {};
    ::stat((dir.path + "/" + name).c_str(), &st);
    // Drops the file type and keeps the permission, setuid, setgid and sticky bits.
    return st.st_mode & 07777;
  }
};

TEST_F(ScratchCopies, ALinkAtTheFileIsRefusedNamingIt) {
  const std::string name = "PLATFORM.DAT";
  plantLink(name);
  // written whole, and opened for records
  EXPECT_FALSE(writeWholeFile(name, "new bytes"));
  RandomFile file;
  EXPECT_FALSE(openRandomFile(file, name));
  ASSERT_EQ(reports.size(), 2u);
  for (const std::string& r : reports) EXPECT_EQ(r, "PLATFORM.DAT is a symbolic link: never written through nor replaced");
  // The report uses the name as it was typed, while the operation record holds the full host path
  // and can still be read after the call.
  EXPECT_EQ(currentFileOperation().path, dir.path + "/PLATFORM.DAT");
  EXPECT_TRUE(isLink(name));
  EXPECT_EQ(outside.read("target"), "outside the folder");
  // A refused write must not leave its scratch copy behind.
  EXPECT_TRUE(scratchFilesIn(dir.path).empty());
}

TEST_F(ScratchCopies, LinksAtTheOldScratchNamesLeadNowhere) {
  for (const char* name : {"TEMPORAL.DAT", "PLATFORM.DAT.tmp", "PLATFORM.DAT.NEW.tmp", "REPLACE.JRN.tmp"})
    plantLink(name);
  // Every name this process could take next is planted too.
  for (int n = 1; n <= 3; ++n) plantLink("~CAPAVIAL-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".TMP");
  dir.write("PLATFORM.DAT", "old");
  // The new bytes have to get past the planted names: the write succeeds, no link is followed and
  // nothing is reported.
  EXPECT_TRUE(writeWholeFile("PLATFORM.DAT", "new"));
  EXPECT_EQ(dir.read("PLATFORM.DAT"), "new");
  EXPECT_FALSE(isLink("PLATFORM.DAT"));
  EXPECT_EQ(outside.read("target"), "outside the folder");
  EXPECT_TRUE(reports.empty());
}

TEST_F(ScratchCopies, TheReplacedFileKeepsItsMode) {
  for (const mode_t mode : {mode_t{0600}, mode_t{0640}, mode_t{0664}}) {
    SCOPED_TRACE(mode);
    dir.write("LEVELING.DAT", "old");
    // chmod sets the mode whatever the umask is. 0664 is the telling case: a new file made under a
    // umask of 022 would come out without the group's write bit.
    ASSERT_EQ(::chmod((dir.path + "/LEVELING.DAT").c_str(), mode), 0);
    EXPECT_TRUE(writeWholeFile("LEVELING.DAT", "new"));
    EXPECT_EQ(modeOf("LEVELING.DAT"), mode);
    struct stat st {};
    ::stat((dir.path + "/LEVELING.DAT").c_str(), &st);
    EXPECT_EQ(st.st_uid, ::getuid());
  }
}

TEST_F(ScratchCopies, LeftoversAreKnownByTheirName) {
  for (const char* name : {"~CAPAVIAL-12-1.TMP", "~CAPAVIAL-4242-17.TMP"}) EXPECT_TRUE(isScratchName(name)) << name;
  // Near misses: one number only, an empty first number, a further extension, a letter for a
  // number, and three numbers.
  for (const char* name : {"~CAPAVIAL-12.TMP", "~CAPAVIAL--1.TMP", "~CAPAVIAL-1-2.TMP.DAT", "~CAPAVIAL-a-1.TMP",
                           "PLATFORM.DAT", "TEMPORAL.DAT", "~CAPAVIAL-1-2-3.TMP"})
    EXPECT_FALSE(isScratchName(name)) << name;
  dir.write("~CAPAVIAL-12-1.TMP", "left by a kill");
  dir.write("KEEP.TXT", "the user's");
  // Takes the host path of the folder, not a DOS path, and must leave files with other names
  // alone.
  removeLeftoverScratchFiles(dir.path);
  EXPECT_TRUE(scratchFilesIn(dir.path).empty());
  EXPECT_EQ(dir.read("KEEP.TXT"), "the user's");
}

}  // namespace
