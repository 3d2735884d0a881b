// The folder's state file: its text, and that a change to a data file marks
// the results not current first, only for the folder's writer.
#include "store/folder_state.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/drives.h"
#include "platform/folder_lock.h"
#include "store/data_file.h"
#include "store/file_group.h"
#include "store/file_names.h"
#include "support/temp_dir.h"

namespace {

// Each row is checked in both directions, so its text has to be exactly what the writer produces:
// lengths with two decimals (998.4 becomes 998.40), kilometres joined by commas, and no line at
// all for an empty map or an absent slope.
TEST(FolderStateText, ReadsWhatItWrites) {
  const struct {
    const char* name;
    FolderState state;
    const char* text;
  } cases[] = {
      {"finished", {true, true, {{12, 998.4}, {13, 1003.25}}, "1.80", "-0.20"},
       "RESULTADOS=ACTUALES\nKILOMETROS=12=998.40,13=1003.25\nPENDIENTE ENTRADA=1.80\nPENDIENTE SALIDA=-0.20\n"},
      {"stale, nothing remembered", {true, false, {}, std::nullopt, std::nullopt}, "RESULTADOS=NO ACTUALES\n"},
      {"one kilometre", {true, true, {}, "0.00", "2.50"},
       "RESULTADOS=ACTUALES\nPENDIENTE ENTRADA=0.00\nPENDIENTE SALIDA=2.50\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(folderStateText(c.state), c.text);
    EXPECT_EQ(parseFolderState(c.text), c.state);
  }
  // Lines of other names, a CR before the LF and no last line end.
  const FolderState read = parseFolderState("COMENTARIO=x\r\nRESULTADOS=NO ACTUALES\r\nKILOMETROS=7=1000.00");
  EXPECT_FALSE(read.current);
  // The value holds an equals sign of its own, so 7=1000.00 has to be split again once KILOMETROS
  // is cut off: kilometre 7, length 1000.
  EXPECT_EQ(read.kmLengths, (std::map<int, double>{{7, 1000.0}}));
  EXPECT_EQ(slopePercentText(-0.015f), "-1.50");  // -1.50 % is kept as -0.015
}

// The temporary directory is made the start directory, so bare data file names and the state file
// land in the same folder.
struct Stale : ::testing::Test {
  TempDir dir;
  void SetUp() override {
    setStartDirectory(dir.path);
    installDeviceErrorHook({});
  }
  void writeThickness() {
    DataFile file;
    openDataFile(file, std::string(kThicknessChangesFile), ThicknessRecord::length);
    writeRecord(file, 1, ThicknessRecord{});
    closeDataFile(file);
  }
};

// Makes the same write without and then with the folder lock. The first leaves no state file, and
// an absent state file does not count as not current.
TEST_F(Stale, OnlyTheFoldersWriterMarksIt) {
  writeThickness();  // a test's fixture, or a process without the lock
  EXPECT_FALSE(dir.exists(std::string(kFolderStateFile)));
  EXPECT_FALSE(resultsNotCurrent(""));

  FolderLock lock;
  ASSERT_TRUE(lockFolder(lock, dir.path, FolderAccess::Write, "capavial").taken);
  // Gives the second write a current state to lose, with a length and both slopes set so that the
  // final text can show only the RESULTADOS line changing.
  markResultsCurrent("", {{12, 1000.0}}, "1.00", "-1.00");
  EXPECT_FALSE(resultsNotCurrent(""));
  writeThickness();
  EXPECT_TRUE(resultsNotCurrent(""));
  // What it remembers stays.
  EXPECT_EQ(dir.read(std::string(kFolderStateFile)),
            "RESULTADOS=NO ACTUALES\nKILOMETROS=12=1000.00\nPENDIENTE ENTRADA=1.00\nPENDIENTE SALIDA=-1.00\n");
}

TEST_F(Stale, EveryWayOfChangingAFileMarksItFirst) {
  FolderLock lock;
  ASSERT_TRUE(lockFolder(lock, dir.path, FolderAccess::Write, "capavial").taken);
  // Puts a record in the longitudinal file, so that the case which empties it has something to
  // remove.
  const auto writeOne = [] {
    DataFile f;
    openDataFile(f, std::string(kLongitudinalFile), LongitudinalRecord::length);
    writeRecord(f, 1, LongitudinalRecord{});
    closeDataFile(f);
  };
  const struct {
    const char* name;
    void (*change)();
  } ways[] = {
      {"a record written", [] {
         DataFile f;
         openDataFile(f, std::string(kLevellingFile), LevellingRecord::length);
         writeRecord(f, 1, LevellingRecord{});
         closeDataFile(f);
       }},
      {"a computed file written whole", [] {
         DataFile f;
         openEmptyDataFile(f, std::string(kIntermediateGeometryFile), GeometryRecord::length, FileWrites::Gathered);
         writeRecord(f, 1, GeometryRecord{});
         closeDataFile(f);
       }},
      {"a file emptied", [] {
         DataFile f;
         openEmptyDataFile(f, std::string(kLongitudinalFile), LongitudinalRecord::length);
         closeDataFile(f);
       }},
      {"files replaced together (an import)",
       [] { replaceFilesTogether("", {{"LEVELING.DAT", "x"}, {"REGTRANS.DAT", "y"}}); }},
  };
  for (const auto& w : ways) {
    SCOPED_TRACE(w.name);
    // This write is itself a change made under the lock and marks the results not current, so it
    // has to come before markResultsCurrent.
    writeOne();
    markResultsCurrent("", {}, "0.00", "0.00");
    // Without this check a case could pass on the mark left by the case before it.
    ASSERT_FALSE(resultsNotCurrent(""));
    w.change();
    EXPECT_TRUE(resultsNotCurrent(""));
  }
}

}  // namespace
