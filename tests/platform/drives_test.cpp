/*
 * Checks how typed DOS paths become host paths below a start directory, and when a drive's folder
 * appears on disk. The start directory is one setting shared by the whole process, so the fixture
 * points it at a fresh temporary folder before each test and sets it again afterwards. The mapping
 * tests compare strings alone, while the folder test looks at the real disk.
 */
#include "platform/drives.h"

#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace {

struct Drives : ::testing::Test {
  TempDir dir;
  void SetUp() override { setStartDirectory(dir.path); }
  void TearDown() override { setStartDirectory(""); }
};

TEST_F(Drives, DosPathsMapUnderTheStartDirectory) {
  struct Case {
    const char* dos;
    const char* host;  // below the start directory
  } cases[] = {
      {"C:\\OBRAS\\N340\\PLATFORM.DAT", "/C/OBRAS/N340/PLATFORM.DAT"},
      {"C:\\OBRAS\\N340\\", "/C/OBRAS/N340"},
      {"\\DATOS\\", "/DATOS"},
      {"\\DATOS\\PLATFORM.DAT", "/DATOS/PLATFORM.DAT"},
      {"A:\\", "/A"},
      {"PLATFORM.DAT", "/PLATFORM.DAT"},
      {"c:\\OBRA\\", "/C/OBRA"},
      // A typed '/' is a character of the name; '%' is escaped so that the
      // two cannot meet.
      {"C:\\A/B\\X.DAT", "/C/A%2FB/X.DAT"},
      {"C:\\100%\\", "/C/100%25"},
      {"C:\\A%2FB\\", "/C/A%252FB"},
      {"C:\\/..\\", "/C/%2F.."},
      // Dot names would climb out of the start directory.
      {"C:\\..\\..\\X", "/C/%2E%2E/%2E%2E/X"},
      {"\\.\\X", "/%2E/X"},
      {"..", "/%2E%2E"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dos);
    EXPECT_EQ(hostPath(c.dos), dir.path + c.host);
  }
}

TEST_F(Drives, NoTypedNameReachesOutsideTheStartDirectory) {
  for (const char* dos : {"\\..\\..\\etc", "C:\\..\\..\\..\\tmp", "/etc/passwd", "C:/../../x", "..\\x"}) {
    SCOPED_TRACE(dos);
    // Dots are folded in the text alone, without asking the disk. A host path of start/../x would
    // fold to a sibling of start, and its relative form would begin with "..", which is what the
    // last check rejects.
    std::filesystem::path p = std::filesystem::path(hostPath(dos)).lexically_normal();
    std::filesystem::path rel = p.lexically_relative(dir.path);
    ASSERT_FALSE(rel.empty());
    EXPECT_NE(*rel.begin(), "..");
  }
}

TEST_F(Drives, TheDriveFolderIsCreatedWhenFirstNeeded) {
  EXPECT_FALSE(dir.exists("C"));
  ensureDriveFolder("C:\\OBRAS\\PLATFORM.DAT");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path + "/C"));
  EXPECT_FALSE(dir.exists("C/OBRAS"));
  ensureDriveFolder("C:\\");  // already there: nothing happens
  EXPECT_TRUE(std::filesystem::is_directory(dir.path + "/C"));
  ensureDriveFolder("\\DATOS\\");  // no drive, no folder
  EXPECT_TRUE(std::filesystem::is_empty(std::filesystem::path(dir.path) / "C"));
  // Counts the entries of the start directory: C is the single one, so the path without a drive
  // made no DATOS.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 1);
}

TEST(DrivesDefault, TheStartDirectoryIsTheProcessWorkingDirectory) {
  setStartDirectory("");
  char buffer[4096];
  ASSERT_NE(getcwd(buffer, sizeof buffer), nullptr);
  EXPECT_EQ(startDirectory(), buffer);
  EXPECT_EQ(hostPath("A:\\"), std::string(buffer) + "/A");
}

}  // namespace
