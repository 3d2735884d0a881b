/*
 * Checks what editRecordOfKind leaves in a data file for a given kind, record number and key. A
 * test opens a file in a temporary directory, queues the keys a form will need, makes the call,
 * then closes the file and compares its bytes with a string built by hand. Kinds with a form take
 * their numbers from the keys, others write from the program state without asking, and some write
 * nothing. An unchanged blank screen is the sign that no form was shown.
 */
#include "forms/form_dispatch.h"

#include <gtest/gtest.h>

#include "support/file_kinds.h"

#include <initializer_list>
#include <string>

#include "forms/expected_screen.h"
#include "forms/form_fixture.h"
#include "platform/drives.h"
#include "support/temp_dir.h"

namespace {

// Little-endian bytes of a single.
std::string le(std::uint32_t bits) {
  return {static_cast<char>(bits & 0xFF), static_cast<char>((bits >> 8) & 0xFF), static_cast<char>((bits >> 16) & 0xFF),
          static_cast<char>(bits >> 24)};
}

struct Dispatch : FormTest {
  TempDir dir;
  DataFile file;
  ProgramState state;
  void SetUp() override {
    // The data files are opened by bare name, so the start directory has to point at the temporary
    // one before a test opens anything.
    setStartDirectory(dir.path);
    startAt(17);
  }
  std::string written(const char* name) {
    // The file is closed before it is read back, so that the bytes compared are the finished ones.
    // A test that goes on afterwards has to open the file again, as the loop over the tags does.
    closeDataFile(file);
    return dir.read(name);
  }
};

// A geometry record's bytes: the key, then the six singles.
std::string geometryBytes(const char* key, std::initializer_list<std::uint32_t> six) {
  // The key must be exactly 11 characters long, since it is copied without padding: 11 + 6 x 4 =
  // 35 bytes in all.
  std::string bytes(key);
  for (std::uint32_t bits : six) bytes += le(bits);
  return bytes;
}

// 3.5 = 0x40600000, 1.0 = 0x3F800000, 2.0 = 0x40000000, -2.0 = 0xC0000000.
const std::string kOrigin = geometryBytes(" 10+ 500.00", {0x40600000, 0x40600000, 0x3F800000, 0x3F800000, 0x40000000, 0xC0000000});

// The held record as the detail panel of another profile leaves it:
// 3.0 = 0x40400000, 0.5 = 0x3F000000, 1.5 = 0x3FC00000, -1.5 = 0xBFC00000.
void holdOtherGeometry(ProgramState& state) {
  state.geometry = {makeKey(" 11+ 000.00"), 3.0f, 3.0f, 0.5f, 0.5f, 1.5f, -1.5f};
}

TEST_F(Dispatch, GeometricShortWritesANewProfileWithZeros) {
  dir.write("PLATFORM.DAT", kOrigin);
  openDataFile(file, "PLATFORM.DAT", GeometryRecord::length);
  holdOtherGeometry(state);
  // Record 2 lies just past the one record stored, so it is appended. The numbers held from
  // profile 11 must not reach it, and the first record must stay as it was.
  editRecordOfKind(ui, state, kinds::GeometricShort, file, 2, key);
  EXPECT_TRUE(sameScreen(ui.screen, ExpectedScreen{}));
  EXPECT_EQ(written("PLATFORM.DAT"), kOrigin + geometryBytes(" 12+1234.00", {0, 0, 0, 0, 0, 0}));
}

TEST_F(Dispatch, GeometricShortKeepsAnExistingProfilesOwnNumbers) {
  // 4.0 = 0x40800000, 0.25 = 0x3E800000, 2.5 = 0x40200000.
  const std::string own = geometryBytes(" 12+1234.00", {0x40800000, 0x40800000, 0x3E800000, 0x3E800000, 0x40200000, 0x40200000});
  dir.write("PLATFORM.DAT", kOrigin + own);
  openDataFile(file, "PLATFORM.DAT", GeometryRecord::length);
  holdOtherGeometry(state);
  // This time record 2 exists, so its own numbers win over both the held ones and the zeros of a
  // new profile, and the file ends up byte for byte as it began.
  editRecordOfKind(ui, state, kinds::GeometricShort, file, 2, key);
  EXPECT_TRUE(sameScreen(ui.screen, ExpectedScreen{}));
  EXPECT_EQ(written("PLATFORM.DAT"), kOrigin + own);
}

TEST_F(Dispatch, StructuralShowsTheThicknessFormAndWrites27Bytes) {
  openDataFile(file, "THICKNES.DAT", ThicknessRecord::length);
  // The two empty answers are stored as 0, which gives 11 + 4 x 4 = 27 bytes.
  lines({"40", "60", "", ""});
  answer('S');
  editRecordOfKind(ui, state, kinds::Structural, file, 1, key);
  EXPECT_EQ(state.thickness.profileKey, key);
  // The form's title carries the new key.
  EXPECT_EQ(cellsOf(ui.screen, 18, 27, 28), Text("<<< PERFIL :  12+1234.00 >>>"));
  // 40 = 0x42200000, 60 = 0x42700000.
  EXPECT_EQ(written("THICKNES.DAT"), std::string(" 12+1234.00") + le(0x42200000) + le(0x42700000) + le(0) + le(0));
}

TEST_F(Dispatch, AxisPointThroughTheAxisForm) {
  openDataFile(file, "INTERLEV.DAT", AxisLevelRecord::length);
  // The reading is given at the axis, so the edge distance is never asked and the fourth single is
  // written as 0.
  lines({"100", "1.5", "1.25"});
  answer('S');
  editRecordOfKind(ui, state, kinds::LevellingShort, file, 1, key);
  // 100 = 0x42C80000, 1.5 = 0x3FC00000, 1.25 = 0x3FA00000.
  EXPECT_EQ(written("INTERLEV.DAT"),
            std::string(" 12+1234.00") + le(0x42C80000) + le(0x3FC00000) + le(0x3FA00000) + le(0));
}

TEST_F(Dispatch, RegularizeWritesTheHeldRecordWithoutAForm) {
  openDataFile(file, "REGTRANS.DAT", RegularizationRecord::length);
  // The state is fresh, so the held record has zeros in its 14 singles and only the key is new: 11
  // + 14 x 4 = 67 bytes.
  editRecordOfKind(ui, state, kinds::Regularize, file, 1, key);
  std::string expected(" 12+1234.00");
  for (int i = 0; i < 14; ++i) expected += le(0);
  EXPECT_EQ(written("REGTRANS.DAT"), expected);
}

TEST_F(Dispatch, TagsWithoutARowWriteNothing) {
  // No kind at all, as a state that never chose one holds.
  for (const char* tag : {"LongitudinalShort", "RegularizeLong", ""}) {
    SCOPED_TRACE(tag);
    openDataFile(file, "OTHER.DAT", 27);
    const FileKind kind = *tag == '\0' ? FileKind{} : kindOf(tag);
    // These kinds do pass editableKind, as value() would throw otherwise. It is the call itself
    // that must leave both file and screen alone.
    editRecordOfKind(ui, state, editableKind(kind).value(), file, 1, key);
    EXPECT_EQ(written("OTHER.DAT"), "");
    EXPECT_TRUE(sameScreen(ui.screen, ExpectedScreen{}));
  }
  // The levellings of profiles are typed with their side files, never here.
  EXPECT_FALSE(editableKind(kinds::Levelling).has_value());
}

}  // namespace
