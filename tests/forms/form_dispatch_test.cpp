#include "forms/form_dispatch.h"

#include <gtest/gtest.h>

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
    setStartDirectory(dir.path);
    startAt(17);
  }
  std::string written(const char* name) {
    closeDataFile(file);
    return dir.read(name);
  }
};

TEST_F(Dispatch, GeometricShortWritesTheKeyWithTheHeldValues) {
  openDataFile(file, "PLATFORM.DAT", GeometryRecord::length);
  state.kindTag = "GeometricShort";
  state.geometry.profileKey = makeKey("  0+ 000.00");
  state.geometry.carriagewayWidthLeft = 3.5f;  // 0x40600000
  state.geometry.crossSlopeRight = -2.0f;      // 0xC0000000
  editRecordOfKind(ui, state, file, 1, key);
  EXPECT_TRUE(sameScreen(ui.screen, ExpectedScreen{}));
  EXPECT_EQ(written("PLATFORM.DAT"), std::string(" 12+1234.00") + le(0x40600000) + le(0) + le(0) + le(0) + le(0) +
                                         le(0xC0000000));
}

TEST_F(Dispatch, StructuralShowsTheThicknessFormAndWrites27Bytes) {
  openDataFile(file, "THICKNES.DAT", ThicknessRecord::length);
  state.kindTag = "Structural";
  lines({"40", "60", "", ""});
  answer('S');
  editRecordOfKind(ui, state, file, 1, key);
  EXPECT_EQ(state.thickness.profileKey, key);
  // The form's title carries the new key.
  EXPECT_EQ(cellsOf(ui.screen, 18, 27, 28), Text("<<< PERFIL :  12+1234.00 >>>"));
  // 40 = 0x42200000, 60 = 0x42700000.
  EXPECT_EQ(written("THICKNES.DAT"), std::string(" 12+1234.00") + le(0x42200000) + le(0x42700000) + le(0) + le(0));
}

TEST_F(Dispatch, AxisPointThroughTheAxisForm) {
  openDataFile(file, "INTERLEV.DAT", AxisLevelRecord::length);
  state.kindTag = "LevellingShort";
  lines({"100", "1.5", "1.25"});
  answer('S');
  editRecordOfKind(ui, state, file, 1, key);
  // 100 = 0x42C80000, 1.5 = 0x3FC00000, 1.25 = 0x3FA00000.
  EXPECT_EQ(written("INTERLEV.DAT"),
            std::string(" 12+1234.00") + le(0x42C80000) + le(0x3FC00000) + le(0x3FA00000) + le(0));
}

TEST_F(Dispatch, RegularizeWritesTheHeldRecordWithoutAForm) {
  openDataFile(file, "REGTRANS.DAT", RegularizationRecord::length);
  state.kindTag = "Regularize";
  editRecordOfKind(ui, state, file, 1, key);
  std::string expected(" 12+1234.00");
  for (int i = 0; i < 14; ++i) expected += le(0);
  EXPECT_EQ(written("REGTRANS.DAT"), expected);
}

TEST_F(Dispatch, TagsWithoutARowWriteNothing) {
  for (const char* tag : {"Longitudinal", "Levelling", "RegularizeLong", "StructuralShort"}) {
    SCOPED_TRACE(tag);
    openDataFile(file, "OTHER.DAT", 27);
    state.kindTag = tag;
    editRecordOfKind(ui, state, file, 1, key);
    EXPECT_EQ(written("OTHER.DAT"), "");
    EXPECT_TRUE(sameScreen(ui.screen, ExpectedScreen{}));
  }
}

}  // namespace
