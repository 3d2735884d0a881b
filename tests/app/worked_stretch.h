#pragma once
// A stretch of four profiles over a kilometre boundary, worked by hand from
// what is typed to every file a complete guided run leaves, for the scripted
// run, the run typed into the real program and the run of capavial-batch.
//
// Profiles 12+980, 13+020, 13+060, 13+100 with kilometre 12 of 1002.50 m:
// their road distances from the origin are x = 0, 42.5, 82.5, 122.5
// (13+020 is 1002.50 - 980 + 20 = 42.5 m on). Axis points 12+990 (x = 10),
// 13+010 (32.5), 13+030 (52.5), 13+050 (72.5), 13+070 (92.5), 13+090 (112.5).
//
// Geometry: carriageway 3.00 + 3.00, cross slopes -2 % / -2 %, left shoulder
// 1.00; the right shoulder widens from 1.00 at the origin to 3.45 at the end,
// 2.45 m over 122.5 m: 1 + 0.02 x.
//
// Levelling, the same at every profile: reference 100.060 read at 1.500 (HI =
// 101.560); existing edges at -3.60 (reading 1.632) and +3.60 (1.642);
// readings 1.610 at -2.50, 1.580 at -1.25, 1.560 at the axis, 1.590 at +1.25,
// 1.620 at +2.50; +-3.75 lie off the carriageway and are not asked.
//   Usable ends: -3.00 between -3.60 and -2.50: 1.632 - 0.022 x 0.6 / 1.1 =
//   1.620; +3.00 between +2.50 and +3.60: 1.620 + 0.022 x 0.5 / 1.1 = 1.630.
//   Design section from y = 5.0 at -3.00, rising 2 % towards the axis and
//   falling 2 % beyond it: 5.000, 5.010 (-2.50), 5.035 (-1.25), 5.060 (0),
//   5.035 (+1.25), 5.010 (+2.50), 5.000 (+3.00). y + reading: 6.620, 6.620,
//   6.615, 6.620, 6.625, 6.630, 6.630; the least is 6.615 at -1.25, so the
//   thicknesses are 5, 5, 0, 5, 10, 15, 15 mm.
//   Existing axis 101.560 - 1.560 = 100.000; regularized 100.005.
//   Area: (5+5) 0.5 + (5+0) 1.25 + (0+5) 1.25 + (5+10) 1.25 + (10+15) 1.25 +
//   (15+15) 0.5 = 82.5, / 2000 = 0.04125 m2.
//
// Axis points, reference 100.000 read at 1.500: existing level 101.5 - reading.
// Every profile has its regularized axis at 100.005, so each point's
// interpolated level is 100.005 too, above its existing level:
//   12+990 reading 1.505: existing 99.995, axis thickness 10 mm
//   13+010 1.507: 99.993, 12 mm     13+030 1.503: 99.997, 8 mm
//   13+050 1.515: 99.985, 20 mm     13+070 1.510: 99.990, 15 mm
//   13+090 1.501: 99.999, 6 mm
// Both profiles have their usable ends at -3.00 and +3.00 with 5 and 15 mm,
// so every point has them too.
//
// Structural design (wearing / intermediate mm, no base layers): 50/40 from
// 12+980, 30/30 from 13+030, 40/50 from 13+040, 30/60 at 13+100. By steps:
// 12+980, 12+990, 13+010, 13+020 take 50/40; 13+030 (on its change point)
// 30/30; 13+050, 13+060, 13+070, 13+090 take 40/50; the last profile the last
// design, 30/60. Every total is 90 mm but that of 13+030, 60 mm.
//
// Longitudinal, entry slope +0.50 %, exit -0.50 %. Levels before: 100.005 +
// 0.090 = 100.095 everywhere but 13+030, 100.005 + 0.060 = 100.065. Slopes
// arriving: 0.005 at the origin (the entry slope), 0 up to 13+020, then
// -0.030 / 10 = -0.003 at 13+030 and +0.030 / 20 = 0.0015 at 13+050, 0 after.
// Differences: -0.005 at the origin, 0, 0, -0.003 at 13+020, 0.0045 at
// 13+030, -0.0015 at 13+050, 0, 0, 0, and -0.005 - 0 = -0.005 at the end.
//   Windows W0..W5 over the ten points (y = 100.095 unless said):
//   1 (12+980..13+030), W1 = 12+990: factor 1 (s0 < 0). Grade step: chord at
//     13+020 between 13+010 and 13+030 = 100.080, below 100.095, so lo =
//     100.080 and t = (100.080 - 100.095) / 10 - 0 < 0: aim at 13+010 from
//     the origin, q = 100.095, e = 0; z1 = 100.095 - 0.001 is below y1: not raised.
//   2 (12+990..13+050), W1 = 13+010: chord at 13+030 = 100.095, lo = 100.065,
//     t = -0.003 < 0: q = 100.095, e = 0: not raised.
//   3 (13+010..13+060), W1 = 13+020: chord at 13+050 between 13+030 and
//     13+060 = 100.065 + 0.030 x 20/30 = 100.085, hi = 100.095, t = 0.020/20
//     + 0.003 > 0: aim at hi, q = 100.095, e = 0: not raised.
//   4 (13+020..13+070), W1 = 13+030: chord at 13+060 = 100.095, t = 0 -
//     0.0015 < 0: aim at 13+050 from 13+020, q = 100.095, e = 0.030, factor 1:
//     z = 100.095, z1 = 100.095 - (0.4 x 0 + 0.001) = 100.094, raised 29 mm;
//     the raise run's mean becomes 0.029.
//   5 (13+030..13+100), W1 = 13+050: the points ahead are level, t = 0: aim
//     at 13+070 from 13+030 at 100.094: q = 100.094 + 0.001 x 20 / 40 =
//     100.0945, e < 0, z = 100.095, z1 = 100.095 - (0.4 x 0.029 + 0.001) is
//     below y1: not raised, the run ends.
//   13+060, 13+070, 13+090 lie on the line from 13+050 (100.095) to the end
//   (100.095): not raised. Only 13+030 is raised, by 29 mm.
//   Final slopes: -0.001 / 10 = -0.0001 at 13+030, +0.001 / 20 = 0.00005 at
//   13+050; differences -0.0001 at 13+020, 0.00015 at 13+030, -0.00005 at
//   13+050; the rest as before.
//   13+030 in INTERREG.DAT: 8 + 29 = 37 mm at the axis, 5 + 29 = 34 and 15 +
//   29 = 44 at the usable ends. No profile is raised.
//
// Measurements, usable width 6 m everywhere, the ten points 10, 22.5, 10, 10,
// 20, 10, 10, 20, 10 m apart:
//   surface 6 x 122.5 = 735 m2;
//   wearing, mm x m: 50 x 10 + 50 x 22.5 + 50 x 10 + 40 x 10 + 35 x 20 + 40 x
//   10 + 40 x 10 + 40 x 20 + 35 x 10 = 5175, x 6 / 1000 = 31.05 m3;
//   intermediate: 40 x 42.5 + 35 x 10 + 40 x 20 + 50 x 10 + 50 x 10 + 50 x 20
//   + 55 x 10 = 5400, 32.4 m3; total 63.45 m3;
//   regularization 0.04125 x 122.5 = 5.053125 m3.
//   Between 13+020 and 13+060 (points 13+020, 13+030, 13+050, 13+060):
//   surface 6 x 40 = 240; wearing 40 x 10 + 35 x 20 + 40 x 10 = 1500, 9.0;
//   intermediate 35 x 10 + 40 x 20 + 50 x 10 = 1650, 9.9; total 18.9;
//   regularization 0.04125 x 40 = 1.65.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "store/profile_key.h"
#include "store/records.h"
#include "support/scratch_files.h"
#include "support/key_script.h"

inline StretchTyping workedStretch() {
  StretchTyping t;
  t.profiles = {{"12", "980"}, {"13", "20"}, {"13", "60"}, {"13", "100"}};
  t.kmLengths = {"1002.5"};
  t.geometryChanges = {{"12", "980", {"3", "3", "1", "1", "-2", "-2"}},
                       {"13", "100", {"3", "3", "1", "3.45", "-2", "-2"}}};
  const std::vector<std::string> levelling = {"100.06", "1.5",  "-3.6", "1.632", "3.6", "1.642",
                                              "1.61",   "1.58", "1.56", "1.59",  "1.62"};
  t.levellings = {levelling, levelling, levelling, levelling};
  t.axisPoints = {{"12", "990", {"100", "1.5", "1.505"}}, {"13", "10", {"100", "1.5", "1.507"}},
                  {"13", "30", {"100", "1.5", "1.503"}},  {"13", "50", {"100", "1.5", "1.515"}},
                  {"13", "70", {"100", "1.5", "1.51"}},   {"13", "90", {"100", "1.5", "1.501"}}};
  t.thicknessChanges = {{"12", "980", {"50", "40", "", ""}},
                        {"13", "30", {"30", "30", "", ""}},
                        {"13", "40", {"40", "50", "", ""}},
                        {"13", "100", {"30", "60", "", ""}}};
  t.entrySlope = "0.5";
  t.exitSlope = "-0.5";
  return t;
}

// Float rounding only: levels within 2e-5 m, thicknesses within 0.02 mm.
inline constexpr float kLevel = 2e-5f, kMm = 0.02f, kSlope = 2e-6f;

inline std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The records of a data file's bytes.
template <class Record>
std::vector<Record> recordsOf(const std::string& bytes) {
  std::vector<Record> out(bytes.size() / Record::length);
  for (std::size_t r = 0; r < out.size(); ++r)
    decodeRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()) + r * Record::length, out[r]);
  return out;
}
// The records of a data file on this machine's disk.
template <class Record>
std::vector<Record> recordsAt(const std::string& path) {
  return recordsOf<Record>(fileBytes(path));
}

inline const char* const kProfileKeys[] = {" 12+ 980.00", " 13+ 020.00", " 13+ 060.00", " 13+ 100.00"};
inline const char* const kPointKeys[] = {" 12+ 990.00", " 13+ 010.00", " 13+ 030.00",
                                         " 13+ 050.00", " 13+ 070.00", " 13+ 090.00"};

// STRUCTAL.DAT as steps 7-8 leave it (step 11 deletes it): profiles, then points.
inline void expectWorkedStructural(const std::string& bytes) {
  const auto s = recordsOf<ThicknessRecord>(bytes);
  ASSERT_EQ(s.size(), 10u);
  const struct {
    const char* key;
    float wearing, intermediate;
  } want[] = {{" 12+ 980.00", 50, 40}, {" 13+ 020.00", 50, 40}, {" 13+ 060.00", 40, 50}, {" 13+ 100.00", 30, 60},
              {" 12+ 990.00", 50, 40}, {" 13+ 010.00", 50, 40}, {" 13+ 030.00", 30, 30}, {" 13+ 050.00", 40, 50},
              {" 13+ 070.00", 40, 50}, {" 13+ 090.00", 40, 50}};
  for (std::size_t i = 0; i < s.size(); ++i) {
    SCOPED_TRACE(want[i].key);
    EXPECT_EQ(s[i].profileKey, makeKey(want[i].key));
    EXPECT_EQ(s[i].thicknessWearing, want[i].wearing);
    EXPECT_EQ(s[i].thicknessIntermediate, want[i].intermediate);
    EXPECT_EQ(s[i].thicknessBase1, 0.0f);
    EXPECT_EQ(s[i].thicknessBase2, 0.0f);
  }
}

inline void expectGeometry(const GeometryRecord& g, const char* key, float rightShoulder) {
  SCOPED_TRACE(key);
  EXPECT_EQ(g.profileKey, makeKey(key));
  EXPECT_FLOAT_EQ(g.carriagewayWidthLeft, 3.0f);
  EXPECT_FLOAT_EQ(g.carriagewayWidthRight, 3.0f);
  EXPECT_FLOAT_EQ(g.shoulderWidthLeft, 1.0f);
  EXPECT_NEAR(g.shoulderWidthRight, rightShoulder, 1e-5f);
  EXPECT_FLOAT_EQ(g.crossSlopeLeft, -2.0f);
  EXPECT_FLOAT_EQ(g.crossSlopeRight, -2.0f);
}

// Every file of the working directory dir (a path on this machine, ending in
// "/") once the complete run has ended.
inline void expectWorkedStretchFiles(const std::string& dir) {
  // PLATFORM.DAT and INTERPLA.DAT: right shoulder 1 + 0.02 x.
  const auto platform = recordsAt<GeometryRecord>(dir + "PLATFORM.DAT");
  ASSERT_EQ(platform.size(), 4u);
  const float profileShoulders[] = {1.0f, 1.85f, 2.65f, 3.45f};
  for (std::size_t i = 0; i < 4; ++i) expectGeometry(platform[i], kProfileKeys[i], profileShoulders[i]);
  const auto interpla = recordsAt<GeometryRecord>(dir + "INTERPLA.DAT");
  ASSERT_EQ(interpla.size(), 6u);
  const float pointShoulders[] = {1.2f, 1.65f, 2.05f, 2.45f, 2.85f, 3.25f};
  for (std::size_t i = 0; i < 6; ++i) expectGeometry(interpla[i], kPointKeys[i], pointShoulders[i]);
  const auto changes = recordsAt<GeometryRecord>(dir + "PERALTES.DAT");
  ASSERT_EQ(changes.size(), 2u);
  expectGeometry(changes[0], kProfileKeys[0], 1.0f);
  expectGeometry(changes[1], kProfileKeys[3], 3.45f);

  const auto levellings = recordsAt<LevellingRecord>(dir + "LEVELING.DAT");
  const auto regularizations = recordsAt<RegularizationRecord>(dir + "REGTRANS.DAT");
  ASSERT_EQ(levellings.size(), 4u);
  ASSERT_EQ(regularizations.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(kProfileKeys[i]);
    const LevellingRecord& l = levellings[i];
    EXPECT_EQ(l.profileKey, makeKey(kProfileKeys[i]));
    EXPECT_FLOAT_EQ(l.referenceLevel, 100.06f);
    EXPECT_FLOAT_EQ(l.referenceReading, 1.5f);
    EXPECT_FLOAT_EQ(l.axisReading, 1.56f);
    EXPECT_FLOAT_EQ(l.leftEdgeOffset, -3.6f);
    EXPECT_FLOAT_EQ(l.leftEdgeReading, 1.632f);
    EXPECT_FLOAT_EQ(l.usableLeftOffset, -3.0f);
    EXPECT_NEAR(l.usableLeftReading, 1.620f, 1e-6f);
    EXPECT_TRUE(isBlank(l.readingLeft375));
    EXPECT_FLOAT_EQ(l.readingLeft250, 1.61f);
    EXPECT_FLOAT_EQ(l.readingLeft125, 1.58f);
    EXPECT_FLOAT_EQ(l.rightEdgeOffset, 3.6f);
    EXPECT_FLOAT_EQ(l.rightEdgeReading, 1.642f);
    EXPECT_FLOAT_EQ(l.usableRightOffset, 3.0f);
    EXPECT_NEAR(l.usableRightReading, 1.630f, 1e-6f);
    EXPECT_FLOAT_EQ(l.readingRight125, 1.59f);
    EXPECT_FLOAT_EQ(l.readingRight250, 1.62f);
    EXPECT_TRUE(isBlank(l.readingRight375));

    const RegularizationRecord& g = regularizations[i];
    EXPECT_EQ(g.profileKey, makeKey(kProfileKeys[i]));
    EXPECT_NEAR(g.existingAxisLevel, 100.000f, kLevel);
    EXPECT_NEAR(g.regularizedAxisLevel, 100.005f, kLevel);
    EXPECT_NEAR(g.thicknessAxis, 5.0f, kMm);
    EXPECT_FLOAT_EQ(g.usableLeftOffset, -3.0f);
    EXPECT_NEAR(g.thicknessUsableLeft, 5.0f, kMm);
    EXPECT_TRUE(isBlank(g.thicknessLeft375));
    EXPECT_NEAR(g.thicknessLeft250, 5.0f, kMm);
    EXPECT_NEAR(g.thicknessLeft125, 0.0f, kMm);
    EXPECT_FLOAT_EQ(g.usableRightOffset, 3.0f);
    EXPECT_NEAR(g.thicknessUsableRight, 15.0f, kMm);
    EXPECT_NEAR(g.thicknessRight125, 10.0f, kMm);
    EXPECT_NEAR(g.thicknessRight250, 15.0f, kMm);
    EXPECT_TRUE(isBlank(g.thicknessRight375));
    EXPECT_NEAR(g.regularizationArea, 0.04125f, 1e-6f);
  }

  const auto axis = recordsAt<AxisLevelRecord>(dir + "INTERLEV.DAT");
  const auto intermediate = recordsAt<IntermediateRegularizationRecord>(dir + "INTERREG.DAT");
  ASSERT_EQ(axis.size(), 6u);
  ASSERT_EQ(intermediate.size(), 6u);
  const float readings[] = {1.505f, 1.507f, 1.503f, 1.515f, 1.51f, 1.501f};
  const float existing[] = {99.995f, 99.993f, 99.997f, 99.985f, 99.990f, 99.999f};
  const float axisMm[] = {10, 12, 8 + 29, 20, 15, 6};  // 13+030 raised by 29 mm
  const float raise[] = {0, 0, 29, 0, 0, 0};
  for (std::size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(kPointKeys[i]);
    EXPECT_EQ(axis[i].profileKey, makeKey(kPointKeys[i]));
    EXPECT_FLOAT_EQ(axis[i].referenceLevel, 100.0f);
    EXPECT_FLOAT_EQ(axis[i].referenceReading, 1.5f);
    EXPECT_FLOAT_EQ(axis[i].axisReading, readings[i]);
    const IntermediateRegularizationRecord& r = intermediate[i];
    EXPECT_EQ(r.profileKey, makeKey(kPointKeys[i]));
    EXPECT_NEAR(r.existingAxisLevel, existing[i], kLevel);
    EXPECT_NEAR(r.regularizedAxisLevel, 100.005f, kLevel);
    EXPECT_NEAR(r.thicknessAxis, axisMm[i], kMm);
    EXPECT_FLOAT_EQ(r.usableLeftOffset, -3.0f);
    EXPECT_NEAR(r.thicknessUsableLeft, 5.0f + raise[i], kMm);
    EXPECT_FLOAT_EQ(r.usableRightOffset, 3.0f);
    EXPECT_NEAR(r.thicknessUsableRight, 15.0f + raise[i], kMm);
  }

  const auto thicknesses = recordsAt<ThicknessRecord>(dir + "THICKNES.DAT");
  ASSERT_EQ(thicknesses.size(), 4u);
  const struct {
    const char* key;
    float wearing, intermediate;
  } designs[] = {{" 12+ 980.00", 50, 40}, {" 13+ 030.00", 30, 30}, {" 13+ 040.00", 40, 50}, {" 13+ 100.00", 30, 60}};
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(designs[i].key);
    EXPECT_EQ(thicknesses[i].profileKey, makeKey(designs[i].key));
    EXPECT_EQ(thicknesses[i].thicknessWearing, designs[i].wearing);
    EXPECT_EQ(thicknesses[i].thicknessIntermediate, designs[i].intermediate);
    EXPECT_EQ(thicknesses[i].thicknessBase1, 0.0f);
    EXPECT_EQ(thicknesses[i].thicknessBase2, 0.0f);
  }

  // LONREGUL.DAT: the four profiles, then the six points; existing level,
  // level before, final level, slope arriving and its change, two layers.
  const auto l = recordsAt<LongitudinalRecord>(dir + "LONREGUL.DAT");
  ASSERT_EQ(l.size(), 10u);
  const struct {
    const char* key;
    float existing, before, final, slope, difference, wearing, intermediate;
  } want[] = {
      {" 12+ 980.00", 100.000f, 100.095f, 100.095f, 0.005f, -0.005f, 50, 40},
      {" 13+ 020.00", 100.000f, 100.095f, 100.095f, 0.0f, -0.0001f, 50, 40},
      {" 13+ 060.00", 100.000f, 100.095f, 100.095f, 0.0f, 0.0f, 40, 50},
      {" 13+ 100.00", 100.000f, 100.095f, 100.095f, 0.0f, -0.005f, 30, 60},
      {" 12+ 990.00", 99.995f, 100.095f, 100.095f, 0.0f, 0.0f, 50, 40},
      {" 13+ 010.00", 99.993f, 100.095f, 100.095f, 0.0f, 0.0f, 50, 40},
      {" 13+ 030.00", 99.997f, 100.065f, 100.094f, -0.0001f, 0.00015f, 30, 30},
      {" 13+ 050.00", 99.985f, 100.095f, 100.095f, 0.00005f, -0.00005f, 40, 50},
      {" 13+ 070.00", 99.990f, 100.095f, 100.095f, 0.0f, 0.0f, 40, 50},
      {" 13+ 090.00", 99.999f, 100.095f, 100.095f, 0.0f, 0.0f, 40, 50},
  };
  for (std::size_t i = 0; i < l.size(); ++i) {
    SCOPED_TRACE(want[i].key);
    EXPECT_EQ(l[i].profileKey, makeKey(want[i].key));
    EXPECT_FLOAT_EQ(l[i].usableWidth, 6.0f);
    EXPECT_NEAR(l[i].existingAxisLevel, want[i].existing, kLevel);
    EXPECT_NEAR(l[i].axisLevelBefore, want[i].before, kLevel);
    EXPECT_NEAR(l[i].finalAxisLevel, want[i].final, kLevel);
    EXPECT_NEAR(l[i].axisSlope, want[i].slope, kSlope);
    EXPECT_NEAR(l[i].slopeDifference, want[i].difference, kSlope);
    EXPECT_EQ(l[i].thicknessWearing, want[i].wearing);
    EXPECT_EQ(l[i].thicknessIntermediate, want[i].intermediate);
    EXPECT_EQ(l[i].thicknessBase1, 0.0f);
    EXPECT_EQ(l[i].thicknessBase2, 0.0f);
  }

  EXPECT_FALSE(std::filesystem::exists(dir + "STRUCTAL.DAT")) << "read by step 11, then deleted";
  EXPECT_TRUE(scratchFilesIn(dir).empty());
}

// The measurement screen of the whole stretch as the user sees it while it
// asks for partial measurements: every character, the title bright, the
// question in reverse, the rest normal.
inline const char* const kWholeStretchMeasurements[25] = {
    "",
    "",
    "",
    "",
    "",
    "               ╔═══════════════════════════════════════════════╗",
    "               ║  MEDICIONES  TOTALES  DE  LA  REGULARIZACION  ║",
    "               ╚═══════════════════════════════════════════════╝",
    "",
    "                  Volumen en capa de RODADURA  = 31.050 m3",
    "                  Volumen en capa INTERMEDIA   = 32.400 m3",
    "                  Volumen en capa de BASE #1   =  0.000 m3",
    "                  Volumen en capa de BASE #2   =  0.000 m3",
    "                  VOLUMEN  TOTAL  EN  REFUERZO = 63.450 m3",
    "",
    "                  SUPERFICIE  A  REGULARIZAR   = 735.0000 m2",
    "",
    "                  VOLUMEN  EN  REGULARIZACION  = 5.053 m3",
    "",
    "",
    "",
    "",
    "",
    "",
    "           ¿ DESEA  MEDICIONES  ENTRE  PERFILES  DETERMINADOS ? (S/N)",
};

// Between 13+020 and 13+060, and between 13+060 and itself (every quantity 0,
// in pictures of two "#"), while more partial measurements are offered.
inline const char* const kPartialMeasurements[25] = {
    "",
    "",
    "",
    "",
    "",
    "  ╔══════════════════════════════════════════════════════════════════════════╗",
    "  ║  MEDICIONES  PARCIALES  ENTRE  LOS  PERFILES  13+ 020.00  Y  13+ 060.00  ║",
    "  ╚══════════════════════════════════════════════════════════════════════════╝",
    "",
    "                  Volumen en capa de RODADURA  =  9.000 m3",
    "                  Volumen en capa INTERMEDIA   =  9.900 m3",
    "                  Volumen en capa de BASE #1   =  0.000 m3",
    "                  Volumen en capa de BASE #2   =  0.000 m3",
    "                  VOLUMEN  TOTAL  EN  REFUERZO = 18.900 m3",
    "",
    "                  SUPERFICIE  A  REGULARIZAR   = 240.0000 m2",
    "",
    "                  VOLUMEN  EN  REGULARIZACION  = 1.650 m3",
    "",
    "",
    "",
    "",
    "",
    "",
    "        ¿ DESEA  MAS  MEDICIONES  ENTRE  PERFILES  DETERMINADOS ? (S/N)",
};
inline const char* const kProfileAndItself[25] = {
    "",
    "",
    "",
    "",
    "",
    "  ╔══════════════════════════════════════════════════════════════════════════╗",
    "  ║  MEDICIONES  PARCIALES  ENTRE  LOS  PERFILES  13+ 060.00  Y  13+ 060.00  ║",
    "  ╚══════════════════════════════════════════════════════════════════════════╝",
    "",
    "                  Volumen en capa de RODADURA  = 0.000 m3",
    "                  Volumen en capa INTERMEDIA   = 0.000 m3",
    "                  Volumen en capa de BASE #1   = 0.000 m3",
    "                  Volumen en capa de BASE #2   = 0.000 m3",
    "                  VOLUMEN  TOTAL  EN  REFUERZO = 0.000 m3",
    "",
    "                  SUPERFICIE  A  REGULARIZAR   = 0.0000 m2",
    "",
    "                  VOLUMEN  EN  REGULARIZACION  = 0.000 m3",
    "",
    "",
    "",
    "",
    "",
    "",
    "        ¿ DESEA  MAS  MEDICIONES  ENTRE  PERFILES  DETERMINADOS ? (S/N)",
};
