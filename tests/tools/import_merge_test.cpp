// Rows loaded by capavial-csv import: merged by key or replacing the file,
// LEVELING.DAT with REGTRANS.DAT in step, and what the forms would store.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "csv_fixture.h"

namespace {

bool sameBits(float a, float b) { return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b); }

struct ImportMerge : testing::Test, LevelledStretch {
  TempDir scratch;

  ToolRun import(const std::string& name, const std::string& csv, const std::string& options = "") {
    scratch.write(name, csv);
    return runCsv("import " + path() + " " + scratch.path + "/" + name + options, scratch);
  }
  std::string record(const std::string& file, int length, int number) const {
    return wd.dir.read(file).substr(static_cast<std::size_t>((number - 1) * length), static_cast<std::size_t>(length));
  }
};

const char* kHeader =
    "profileKey;referenceLevel;referenceReading;axisReading;leftEdgeOffset;leftEdgeReading;readingLeft375;"
    "readingLeft250;readingLeft125;rightEdgeOffset;rightEdgeReading;readingRight125;readingRight250;"
    "readingRight375\n";

TEST_F(ImportMerge, AnExistingKeyAtItsOwnNumberAndANewKeyAppended) {
  const std::string first = record("LEVELING.DAT", 79, 1), firstRegularization = record("REGTRANS.DAT", 67, 1);
  // The crowned section again, its reference 101.200 for 13+020 and 100.800
  // for 13+060, in Spanish spreadsheet form.
  const ToolRun r = import("LEVELING.csv", std::string(kHeader) +
                                               "13+060;100,8;1,5;1,56;-4;1,64;1,63;1,6;1,57;4;1,66;1,58;1,61;1,65\n"
                                               "13+020;101,2;1,5;1,56;-4;1,64;1,63;1,6;1,57;4;1,66;1,58;1,61;1,65\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "LEVELING.DAT and REGTRANS.DAT: 1 added, 1 replaced\n");
  const auto levellings = wd.readAll<LevellingRecord>("LEVELING.DAT");
  const auto regularizations = wd.readAll<RegularizationRecord>("REGTRANS.DAT");
  ASSERT_EQ(levellings.size(), 3u);
  ASSERT_EQ(regularizations.size(), 3u);
  EXPECT_EQ(record("LEVELING.DAT", 79, 1), first);
  EXPECT_EQ(record("REGTRANS.DAT", 67, 1), firstRegularization);
  EXPECT_EQ(levellings[1].profileKey, key(13, 20));
  EXPECT_EQ(levellings[1].referenceLevel, 101.2f);
  EXPECT_EQ(levellings[2].profileKey, key(13, 60));
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(regularizations[i].profileKey, levellings[i].profileKey);
  // Computed as the levelling step computes them: the usable ends are the new
  // carriageway's edges -3.00 and 3.00; the axis 101.2 + 1.5 - 1.56 = 101.14;
  // the area of the crowned section 0.05575 m2 (worked in the regularization test).
  EXPECT_EQ(levellings[1].usableLeftOffset, -3.0f);
  EXPECT_EQ(levellings[1].usableRightOffset, 3.0f);
  EXPECT_NEAR(regularizations[1].existingAxisLevel, 101.14f, 1e-4f);
  EXPECT_NEAR(regularizations[1].regularizationArea, 0.05575f, 1e-6f);
  EXPECT_NEAR(regularizations[2].existingAxisLevel, 100.74f, 1e-4f);
}

TEST_F(ImportMerge, ReplaceLeavesExactlyTheRowsInRoadOrder) {
  const ToolRun r = import("levels.csv",
                           std::string(kHeader) + "13+060;100,8;1,5;1,56;-4;1,64;1,63;1,6;1,57;4;1,66;1,58;1,61;1,65\n",
                           " --into leveling.dat --replace");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "LEVELING.DAT and REGTRANS.DAT: 1 added, 0 replaced\n");
  const auto levellings = wd.readAll<LevellingRecord>("LEVELING.DAT");
  const auto regularizations = wd.readAll<RegularizationRecord>("REGTRANS.DAT");
  ASSERT_EQ(levellings.size(), 1u);
  ASSERT_EQ(regularizations.size(), 1u);
  EXPECT_EQ(levellings[0].profileKey, key(13, 60));
  EXPECT_EQ(regularizations[0].profileKey, key(13, 60));
}

TEST_F(ImportMerge, ReadingsTheFormDoesNotAskAreWhatItStores) {
  const ToolRun r = import("LEVELING.csv",
                           std::string(kHeader) +
                               // Edges on -3.75 and 3.75: those readings are the edges'.
                               "13+020;100;1,5;1,56;-3,75;1,64;;1,6;1,57;3,75;1,66;1,58;1,61;\n"
                               // The axis off the carriageway: nothing read at it nor left of it.
                               "13+060;100;1,5;;0,5;1,64;;;;7;1,66;1,58;1,61;1,65\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto l = wd.readAll<LevellingRecord>("LEVELING.DAT");
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[1].readingLeft375, 1.64f);
  EXPECT_EQ(l[1].readingRight375, 1.66f);
  EXPECT_EQ(l[1].axisReading, 1.56f);
  for (float v : {l[2].axisReading, l[2].readingLeft375, l[2].readingLeft250, l[2].readingLeft125})
    EXPECT_TRUE(isBlank(v));
  EXPECT_EQ(l[2].readingRight125, 1.58f);
}

TEST_F(ImportMerge, WithoutComputedGeometryTheComputedFieldsAre0) {
  // The profile index alone, replacing the computed geometry.
  ASSERT_EQ(import("PLATFORM.csv", "profileKey\n12+980\n13+020\n13+060\n", " --replace").status, 0);
  for (const GeometryRecord& g : wd.readAll<GeometryRecord>("PLATFORM.DAT")) EXPECT_EQ(g.crossSlopeLeft, 0.0f);
  const ToolRun r = import("LEVELING.csv", std::string(kHeader) +
                                               "13+060;100,8;1,5;1,56;-4;1,64;1,63;1,6;1,57;4;1,66;1,58;1,61;1,65\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto l = wd.readAll<LevellingRecord>("LEVELING.DAT");
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[2].usableLeftOffset, 0.0f);
  EXPECT_EQ(l[2].usableRightReading, 0.0f);
  EXPECT_EQ(record("REGTRANS.DAT", 67, 3), std::string(" 13+ 060.00") + std::string(56, '\0'));
}

TEST_F(ImportMerge, AProfileIndexKeepsTheGeometryItHas) {
  const std::string first = record("PLATFORM.DAT", 35, 1);
  const ToolRun r = import("PLATFORM.csv", "profileKey\n13+200\n13+100\n12+980\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "PLATFORM.DAT: 2 added, 0 replaced\n");
  const auto p = wd.readAll<GeometryRecord>("PLATFORM.DAT");
  ASSERT_EQ(p.size(), 5u);
  EXPECT_EQ(record("PLATFORM.DAT", 35, 1), first);
  // New keys go in road order, their numbers 0 as the profile index writes them.
  EXPECT_EQ(p[3].profileKey, key(13, 100));
  EXPECT_EQ(p[4].profileKey, key(13, 200));
  EXPECT_EQ(record("PLATFORM.DAT", 35, 5), std::string(" 13+ 200.00") + std::string(24, '\0'));
}

TEST_F(ImportMerge, ChangePointsAndAxisPointsAsTheFormsTakeThem) {
  ToolRun r = import("PERALTES.csv",
                     "profileKey,carriagewayWidthLeft,carriagewayWidthRight,crossSlopeLeft,crossSlopeRight\n"
                     "12+980,3.5,3.5,-2,-2\n13+020,3.5,3.5,0,-2\n13+060,3.5,,-6,6\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto g = wd.readAll<GeometryRecord>("PERALTES.DAT");
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[2].carriagewayWidthRight, 0.0f);  // an empty entry stores 0
  EXPECT_EQ(g[2].shoulderWidthLeft, 0.0f);      // so does a column left out
  EXPECT_EQ(g[2].crossSlopeRight, 6.0f);

  // An axis point read at the left edge: 0.111 there is held as -1.111, as
  // the form computes it from the single 0.111 (-1.11100006, one step away
  // from the single nearest to -1.111).
  r = import("INTERLEV.csv",
             "profileKey,referenceLevel,referenceReading,axisReading,leftEdgeOffset\n"
             "12+995,100,1.5,-1.111,4.5\n13+005,100,1.5,0.45,\n");
  ASSERT_EQ(r.status, 0) << r.err;
  const auto a = wd.readAll<AxisLevelRecord>("INTERLEV.DAT");
  ASSERT_EQ(a.size(), 2u);
  EXPECT_TRUE(sameBits(a[0].axisReading, -1.11100006f));
  EXPECT_FALSE(sameBits(-1.111f, -1.11100006f));
  EXPECT_EQ(a[0].leftEdgeOffset, 4.5f);
  EXPECT_EQ(a[1].axisReading, 0.45f);
  EXPECT_EQ(a[1].leftEdgeOffset, 0.0f);
}

}  // namespace
