// The steps that distribute change records onto the files of the stretch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>

#include "calc/change_points.h"
#include "calc/steps.h"
#include "calc/stretch_inputs.h"
#include "platform/file_system.h"
#include "store/file_names.h"
#include "calc_files.h"
#include "support/scratch_files.h"

namespace {

GeometryRecord geometryAt(const ProfileKey& k, float cwl, float csl) {
  GeometryRecord g;
  g.profileKey = k;
  g.carriagewayWidthLeft = cwl;
  g.carriagewayWidthRight = 3.5f;
  g.shoulderWidthLeft = 1.0f;
  g.shoulderWidthRight = 1.0f;
  g.crossSlopeLeft = csl;
  g.crossSlopeRight = -2.0f;
  return g;
}

GeometryRecord keyOnly(const ProfileKey& k) {
  GeometryRecord g;
  g.profileKey = k;
  return g;
}

ThicknessRecord design(const ProfileKey& k, float wearing) {
  ThicknessRecord t;
  t.profileKey = k;
  t.thicknessWearing = wearing;
  t.thicknessIntermediate = 40;
  return t;
}

TEST(ProfileGeometryStep, InterpolatesEveryProfileBetweenItsChangePoints) {
  WorkingDirectory wd;
  // Kilometre 0 is 100.00 m long, so 0+100.00 and 1+000.00 are one point of the
  // road: 0+100.50 lies between change points at zero distance.
  const KmLengthTable table{0, {{0, 100.0}, {1, 100.0}}};
  // Typed out of road order; the sweep goes through the index.
  wd.writeAll<GeometryRecord>("PLATFORM.DAT", {keyOnly(key(0, 50)), keyOnly(key(0, 0)), keyOnly(key(0, 100)),
                                               keyOnly(key(0, 100.5)), keyOnly(key(1, 50)), keyOnly(key(1, 100))});
  wd.writeAll<GeometryRecord>("PERALTES.DAT", {geometryAt(key(0, 0), 3.0f, -2.0f), geometryAt(key(1, 100), 4.0f, 2.0f),
                                               geometryAt(key(0, 100), 3.5f, 0.0f), geometryAt(key(1, 0), 3.5f, 0.0f)});
  IndexArray profiles;
  loadKeyIndex("PLATFORM.DAT", GeometryRecord::length, profiles);
  profileGeometryStep(StepScope().files(), profiles, table);

  const auto records = wd.readAll<GeometryRecord>("PLATFORM.DAT");
  ASSERT_EQ(records.size(), 6u);
  EXPECT_EQ(records[1].carriagewayWidthLeft, 3.0f);   // 0+000, the origin itself
  EXPECT_EQ(records[0].carriagewayWidthLeft, 3.25f);  // 0+050, half way to 3.5
  EXPECT_EQ(records[0].crossSlopeLeft, -1.0f);
  EXPECT_EQ(records[2].carriagewayWidthLeft, 3.5f);   // on the change point 0+100
  EXPECT_EQ(records[3].carriagewayWidthLeft, 0.0f);   // between two points at one distance: as it was
  EXPECT_EQ(records[4].carriagewayWidthLeft, 3.75f);  // 1+050
  EXPECT_EQ(records[4].crossSlopeLeft, 1.0f);
  EXPECT_EQ(records[5].carriagewayWidthLeft, 4.0f);   // the end
  EXPECT_EQ(records[5].profileKey, key(1, 100));
}

TEST(MissingChangePoint, OriginFirstThenEnd) {
  const IndexArray profiles = indexOf({key(0, 0), key(0, 100)});
  EXPECT_EQ(missingChangePoint(indexOf({key(0, 50)}), profiles), MissingChange::Origin);
  EXPECT_EQ(missingChangePoint({}, profiles), MissingChange::Origin);
  EXPECT_EQ(missingChangePoint(indexOf({key(0, 0)}), profiles), MissingChange::End);
  EXPECT_EQ(missingChangePoint(indexOf({key(0, 0), key(0, 100)}), profiles), MissingChange::None);
}

// Three profiles and four points; a change on the point 0+060 and one between
// it and the profile 0+100; STRUCTAL.DAT holds eight stale records.
struct StructuralFiles {
  WorkingDirectory wd;
  const IndexArray profiles = indexOf({key(0, 0), key(0, 100), key(0, 200)});
  const IndexArray points = indexOf({key(0, 30), key(0, 60), key(0, 130), key(0, 160)});
  StructuralFiles() {
    wd.writeAll<ThicknessRecord>("THICKNES.DAT", {design(key(0, 200), 80), design(key(0, 60), 60),
                                                  design(key(0, 0), 50), design(key(0, 80), 70)});
    wd.writeAll<ThicknessRecord>("STRUCTAL.DAT", std::vector<ThicknessRecord>(8, design(key(9, 0), 1)));
  }
  void expectComputed() const {
    const auto records = wd.readAll<ThicknessRecord>("STRUCTAL.DAT");
    ASSERT_EQ(records.size(), 7u);  // 3n - 2, the stale eighth record gone
    struct Expected {
      ProfileKey key;
      float wearing;
    } expected[] = {{key(0, 0), 50},  {key(0, 100), 70}, {key(0, 200), 80},  // profiles
                    {key(0, 30), 50}, {key(0, 60), 60},  {key(0, 130), 70}, {key(0, 160), 70}};
    for (std::size_t r = 0; r < records.size(); ++r) {
      SCOPED_TRACE(r + 1);
      EXPECT_EQ(records[r].profileKey, expected[r].key);
      EXPECT_EQ(records[r].thicknessWearing, expected[r].wearing);
      EXPECT_EQ(records[r].thicknessIntermediate, 40);
    }
  }
};

TEST(StructuralStep, ProfilesFirstThenIntermediatePointsByStepsOfDesign) {
  StructuralFiles s;
  structuralStep(StepScope().files(), s.profiles, s.points);
  s.expectComputed();
}

// A kill while a step writes its file out, simulated by a write that stops
// after part of the file and a report that ends the run there.
struct Killed {};
struct KilledAtTheNextError {
  KilledAtTheNextError() {
    installDeviceErrorHook([](int, const std::string&) -> ErrorAction { throw Killed{}; });
  }
  ~KilledAtTheNextError() {
    installDeviceErrorHook({});
    clearFaults();
  }
};

TEST(StructuralStep, AKillWhileItsFileIsWrittenLeavesTheOldOneAndTheNextRunComputesIt) {
  StructuralFiles s;
  const std::string stale = s.wd.dir.read("STRUCTAL.DAT");
  {
    KilledAtTheNextError kill;
    injectFault(FileOp::Write, 1, ENOSPC, 2 * ThicknessRecord::length + 5);
    EXPECT_THROW(structuralStep(StepScope().files(), s.profiles, s.points), Killed);
  }
  EXPECT_EQ(s.wd.dir.read("STRUCTAL.DAT"), stale);
  // What a real kill would leave of the scratch copy, under this process's
  // own number: the next write-out goes through another name.
  const std::string leftover = "~CAPAVIAL-" + std::to_string(::getpid()) + "-1.TMP";
  s.wd.dir.write(leftover, std::string(2 * ThicknessRecord::length + 5, 'x'));
  structuralStep(StepScope().files(), s.profiles, s.points);
  s.expectComputed();
  EXPECT_EQ(scratchFilesIn(s.wd.dir.path), std::vector<std::string>{leftover});
}

TEST(IntermediateGeometryStep, InterpolatesAtEveryAxisPoint) {
  WorkingDirectory wd;
  wd.writeAll<GeometryRecord>("PERALTES.DAT", {geometryAt(key(0, 200), 4.0f, 2.0f), geometryAt(key(0, 0), 3.0f, -2.0f)});
  const IndexArray points = indexOf({key(0, 50), key(0, 150)});
  intermediateGeometryStep(StepScope().files(), points, {});
  const auto records = wd.readAll<GeometryRecord>("INTERPLA.DAT");
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].profileKey, key(0, 50));
  EXPECT_EQ(records[0].carriagewayWidthLeft, 3.25f);
  EXPECT_EQ(records[0].crossSlopeLeft, -1.0f);
  EXPECT_EQ(records[1].carriagewayWidthLeft, 3.75f);
  EXPECT_EQ(records[1].crossSlopeLeft, 1.0f);
}

LevellingRecord flatLevelling(const ProfileKey& k, float reference) {
  LevellingRecord l;
  l.profileKey = k;
  l.referenceLevel = reference;
  l.referenceReading = 1.0f;
  l.leftEdgeOffset = -3.0f;
  l.leftEdgeReading = 1.5f;
  l.rightEdgeOffset = 3.0f;
  l.rightEdgeReading = 1.5f;
  l.axisReading = 1.5f;
  for (float* f : {&l.readingLeft375, &l.readingLeft250, &l.readingLeft125, &l.readingRight125, &l.readingRight250,
                   &l.readingRight375})
    *f = blankValue();
  return l;
}

// Two flat profiles and a levelling of 0+050, which is not one of them.
struct LevellingFiles {
  WorkingDirectory wd;
  const IndexArray profiles = indexOf({key(0, 0), key(0, 100)});
  LevellingFiles() {
    GeometryRecord flat = geometryAt(key(0, 0), 3.0f, 0.0f);
    flat.crossSlopeRight = 0.0f;
    GeometryRecord flatToo = flat;
    flatToo.profileKey = key(0, 100);
    wd.writeAll<GeometryRecord>("PLATFORM.DAT", {flat, flatToo});
    wd.writeAll<LevellingRecord>("LEVELING.DAT", {flatLevelling(key(0, 100), 200.0f),
                                                  flatLevelling(key(0, 50), 0.0f), flatLevelling(key(0, 0), 100.0f)});
  }
  void expectLevellings() const {
    const auto levellings = wd.readAll<LevellingRecord>("LEVELING.DAT");
    ASSERT_EQ(levellings.size(), 2u);
    // Rewritten in key order, the computed fields written back.
    for (std::size_t r = 0; r < 2; ++r) {
      SCOPED_TRACE(r + 1);
      EXPECT_EQ(levellings[r].profileKey, profiles[r].key);
      EXPECT_EQ(levellings[r].usableLeftOffset, -3.0f);
      EXPECT_EQ(levellings[r].usableRightReading, 1.5f);
    }
  }
  void expectRegularizations() const {
    const auto regularizations = wd.readAll<RegularizationRecord>("REGTRANS.DAT");
    ASSERT_EQ(regularizations.size(), 2u);
    // Each at its levelling's number.
    for (std::size_t r = 0; r < 2; ++r) EXPECT_EQ(regularizations[r].profileKey, profiles[r].key) << r + 1;
    // Flat pavement on a flat section: every thickness 0, the axis at HI - 1.5.
    EXPECT_EQ(regularizations[0].thicknessAxis, 0.0f);
    EXPECT_EQ(regularizations[0].existingAxisLevel, 99.5f);
    EXPECT_EQ(regularizations[1].existingAxisLevel, 199.5f);
  }
};

TEST(ProfileRegularizationStep, DropsLevellingsOfKeysThatAreNotProfiles) {
  LevellingFiles s;
  profileRegularizationStep(StepScope().files(), s.profiles);
  s.expectLevellings();
  s.expectRegularizations();
}

// The step writes two files out, the levellings first: a kill while
// REGTRANS.DAT is written leaves the levellings whole and new and REGTRANS.DAT
// whole and old, as the drop of the stray levelling left it, and the next run
// rebuilds it from them.
TEST(ProfileRegularizationStep, AKillBetweenItsTwoFilesLeavesEachWholeAndTheNextRunMatchesThem) {
  LevellingFiles s;
  s.wd.writeAll<RegularizationRecord>("REGTRANS.DAT", {RegularizationRecord{key(9, 0)}});
  const std::string old = s.wd.dir.read("REGTRANS.DAT");
  {
    KilledAtTheNextError kill;
    // Writes 1 to 3 drop 0+050 from both files together (the two new copies
    // and the journal), write 4 is LEVELING.DAT, write 5 REGTRANS.DAT.
    injectFault(FileOp::Write, 5, ENOSPC, RegularizationRecord::length);
    EXPECT_THROW(profileRegularizationStep(StepScope().files(), s.profiles), Killed);
  }
  s.expectLevellings();
  // Paired with the levellings kept, 0+000 then 0+100: REGTRANS.DAT had no
  // record at 0+000's number 3 (zeros, to be recomputed), and 0+100's number 1
  // held the old record.
  EXPECT_EQ(s.wd.dir.read("REGTRANS.DAT"), std::string(RegularizationRecord::length, '\0') + old);
  profileRegularizationStep(StepScope().files(), s.profiles);
  s.expectLevellings();
  s.expectRegularizations();
}

TEST(IntervalAround, StrictlyBetweenTwoConsecutiveProfiles) {
  const IndexArray profiles = {{makeKey(" 12+ 980.00"), 1}, {makeKey(" 13+ 020.00"), 2}, {makeKey(" 13+ 060.00"), 3}};
  EXPECT_EQ(intervalAround(makeKey(" 12+ 995.00"), profiles), 0u);
  EXPECT_EQ(intervalAround(makeKey(" 13+ 010.00"), profiles), 0u);
  EXPECT_EQ(intervalAround(makeKey(" 13+ 040.00"), profiles), 1u);
  EXPECT_EQ(intervalAround(makeKey(" 13+ 020.00"), profiles), std::nullopt);
  EXPECT_EQ(intervalAround(makeKey(" 12+ 900.00"), profiles), std::nullopt);
  EXPECT_EQ(intervalAround(makeKey(" 13+ 070.00"), profiles), std::nullopt);
  EXPECT_EQ(intervalAround(makeKey(" 13+ 010.00"), {}), std::nullopt);
}

TEST(StretchInputs, KilometreTableAndAxisPointChecks) {
  const IndexArray profiles = indexOf({key(12, 980), key(13, 20), key(14, 60)});
  KmLengthTable table;
  EXPECT_EQ(buildKmLengthTable(profiles, {{12, 1000.0}}, table), 13);
  EXPECT_EQ(buildKmLengthTable(profiles, {{12, 1000.0}, {13, 998.0}}, table), std::nullopt);
  ASSERT_EQ(table.entries.size(), 3u);
  EXPECT_EQ(table.entries[2].length, 60.0);  // the last profile's metres
  // 12+980 to 14+060: 60 - 980 + 1000 + 998.
  EXPECT_EQ(profileDistance(table, key(12, 980), key(14, 60)), 1078.0);

  EXPECT_EQ(checkAxisPoints(indexOf({key(12, 990), key(13, 0), key(13, 100), key(14, 0)}), profiles).kind,
            AxisPointProblem::Kind::None);
  const auto one = checkAxisPoints(indexOf({key(12, 990), key(13, 100), key(14, 0)}), profiles);
  EXPECT_EQ(one.kind, AxisPointProblem::Kind::NotTwo);
  EXPECT_EQ(one.key, key(12, 980));
  EXPECT_EQ(one.count, 1);
  for (const ProfileKey& outside : {key(13, 20), key(12, 900), key(14, 61)}) {
    SCOPED_TRACE(std::string(outside.text()));
    const auto problem = checkAxisPoints(indexOf({outside}), profiles);
    EXPECT_EQ(problem.kind, AxisPointProblem::Kind::Outside);
    EXPECT_EQ(problem.key, outside);
  }
}

}  // namespace
