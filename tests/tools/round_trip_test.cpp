// export, then import --replace of every input file into an empty working
// directory, gives back the very bytes of the files.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>

#include "store/folder_state.h"
#include "calc/stretch_inputs.h"
#include "calc/steps.h"
#include "csv_fixture.h"
#include "tools/cli/typed_values.h"

namespace {

// A small linear congruential generator: the same files on every run.
struct Numbers {
  std::uint32_t state = 2024;
  int below(int n) {
    state = state * 1664525u + 1013904223u;
    return static_cast<int>((state >> 8) % static_cast<std::uint32_t>(n));
  }
  // A value as typed in a field of this shape: whole part and decimals drawn.
  float typed(int digits, int decimals, bool negative = false) {
    int whole = 1;
    for (int i = 0; i < (digits < 0 ? -digits : digits); ++i) whole *= 10;
    std::string text = (negative ? "-" : "") + std::to_string(below(whole));
    if (decimals > 0) text += ".";
    for (int i = 0; i < decimals; ++i) text += static_cast<char>('0' + below(10));
    return *typedValue(text, {digits, decimals});
  }
};

// Eleven profiles over kilometres 11 to 13, with the change points, the
// levellings and the axis points as a run leaves them.
struct GeneratedStretch {
  WorkingDirectory wd;
  Numbers n;
  std::vector<ProfileKey> profiles = {key(11, 900),    key(11, 950.5), key(12, 0),    key(12, 37.5),
                                      key(12, 512.25), key(12, 999.99), key(13, 5),   key(13, 20),
                                      key(13, 140),    key(13, 141),   key(13, 900.1)};

  GeometryRecord change(const ProfileKey& k) {
    GeometryRecord g;
    g.profileKey = k;
    g.carriagewayWidthLeft = n.typed(1, 2);
    g.carriagewayWidthRight = n.typed(1, 2);
    g.shoulderWidthLeft = n.typed(1, 2);
    g.shoulderWidthRight = n.typed(1, 2);
    // Falling outward on the left keeps every pair a road.
    g.crossSlopeLeft = -1.0f - n.typed(1, 2);
    g.crossSlopeRight = n.typed(-2, 2, n.below(2) == 0);
    return g;
  }

  // What the form leaves: a fixed offset strictly between the edges typed, one
  // on an edge the edge's reading, others blank; the axis likewise.
  LevellingRecord levelling(const ProfileKey& k) {
    const float lefts[] = {-4.10f, -3.75f, -3.0f, -2.5f, 0.0f, 0.5f, -0.0f};
    const float rights[] = {3.6f, 3.75f, 4.2f, 0.0f, 2.5f, 7.0f};
    LevellingRecord l;
    l.profileKey = k;
    l.referenceLevel = n.typed(-3, 3, n.below(5) == 0);
    l.referenceReading = n.typed(1, 3);
    do {
      l.leftEdgeOffset = lefts[n.below(7)];
      l.rightEdgeOffset = rights[n.below(6)];
    } while (l.leftEdgeOffset > l.rightEdgeOffset);
    l.leftEdgeReading = n.typed(1, 3);
    l.rightEdgeReading = n.typed(1, 3);
    const auto reading = [&](float offset) {
      if (offset > l.leftEdgeOffset && offset < l.rightEdgeOffset) return n.typed(1, 3);
      if (offset == l.leftEdgeOffset) return l.leftEdgeReading;
      if (offset == l.rightEdgeOffset) return l.rightEdgeReading;
      return blankValue();
    };
    l.readingLeft375 = reading(-3.75f);
    l.readingLeft250 = reading(-2.5f);
    l.readingLeft125 = reading(-1.25f);
    l.readingRight125 = reading(1.25f);
    l.readingRight250 = reading(2.5f);
    l.readingRight375 = reading(3.75f);
    if (l.leftEdgeOffset > 0 || l.rightEdgeOffset < 0) {
      l.axisReading = blankValue();
    } else if (l.rightEdgeOffset == 0) {
      l.axisReading = l.rightEdgeReading;
    } else if (l.leftEdgeOffset == 0) {
      l.axisReading = l.leftEdgeReading;
    } else {
      l.axisReading = n.typed(1, 3);
    }
    return l;
  }

  AxisLevelRecord axisPoint(const ProfileKey& k) {
    AxisLevelRecord a;
    a.profileKey = k;
    a.referenceLevel = n.typed(-3, 3);
    a.referenceReading = n.typed(1, 3);
    if (n.below(2) == 0) {
      a.axisReading = storedLeftEdgeReading(n.typed(1, 3));
      a.leftEdgeOffset = n.typed(-2, 2, true);
    } else {
      a.axisReading = n.typed(1, 3);
      // Not asked: whatever the form's record held before.
      a.leftEdgeOffset = n.below(2) == 0 ? 0.0f : n.typed(-2, 2);
    }
    return a;
  }

  ThicknessRecord design(const ProfileKey& k) {
    ThicknessRecord t;
    t.profileKey = k;
    t.thicknessWearing = n.typed(3, 0);
    t.thicknessIntermediate = n.typed(2, 0);
    t.thicknessBase1 = 0;
    t.thicknessBase2 = n.typed(3, 0);
    return t;
  }

  GeneratedStretch() {
    std::vector<GeometryRecord> platform;
    for (const ProfileKey& k : profiles) platform.push_back(GeometryRecord{k});
    wd.writeAll("PLATFORM.DAT", platform);
    GeometryRecord flat = change(key(12, 700));
    flat.crossSlopeLeft = -0.0f;  // typed "-0": a signed zero stays
    wd.writeAll("PERALTES.DAT", std::vector<GeometryRecord>{change(profiles.front()), change(key(12, 300)), flat,
                                                            change(profiles.back())});
    std::vector<LevellingRecord> levellings;
    for (const ProfileKey& k : profiles) levellings.push_back(levelling(k));
    wd.writeAll("LEVELING.DAT", levellings);
    std::vector<AxisLevelRecord> points;
    for (std::size_t g = 0; g + 1 < profiles.size(); ++g) {
      // A third and two thirds of the way on one kilometre; across a
      // milestone, a centimetre after the first profile and before the second.
      const ProfileKey& a = profiles[g];
      const ProfileKey& b = profiles[g + 1];
      const int kmA = keyKilometre(a), kmB = keyKilometre(b);
      const double mA = keyMetres(a), mB = keyMetres(b);
      if (kmA == kmB) {
        points.push_back(axisPoint(key(kmA, mA + (mB - mA) / 3.0)));
        points.push_back(axisPoint(key(kmA, mA + 2.0 * (mB - mA) / 3.0)));
      } else {
        points.push_back(axisPoint(key(kmA, mA + 0.01)));
        points.push_back(axisPoint(mB > 0.01 ? key(kmB, mB - 0.01) : key(kmA, mA + 0.02)));
      }
    }
    wd.writeAll("INTERLEV.DAT", points);
    wd.writeAll("THICKNES.DAT", std::vector<ThicknessRecord>{design(profiles.front()), design(key(13, 0)),
                                                             design(profiles.back())});
    // The geometry and the regularization of each profile, as the steps leave them.
    IndexArray index = indexOf(profiles);
    KmLengthTable table;
    buildKmLengthTable(index, {{11, 1003.20}, {12, 998.0}}, table);
    OpenScopes scopes;
    {
      FileScope files(scopes, "");
      profileGeometryStep(files, index, table);
    }
    FileScope files(scopes, "");
    profileRegularizationStep(files, index);
  }
};

struct RoundTrip : testing::Test, GeneratedStretch {
  TempDir exported, empty, scratch;
};

void roundTrip(RoundTrip& t, const std::string& exportOptions) {
  const ToolRun out = runCsv("export " + t.wd.dir.path + " --out " + t.exported.path + exportOptions, t.scratch);
  ASSERT_EQ(out.status, 0) << out.err;
  for (const char* name : {"PLATFORM", "PERALTES", "THICKNES", "LEVELING", "INTERLEV"}) {
    SCOPED_TRACE(name);
    const ToolRun in = runCsv("import " + t.empty.path + " " + t.exported.path + "/" + name + ".csv --replace", t.scratch);
    ASSERT_EQ(in.status, 0) << in.err;
  }
  const auto original = filesIn(t.wd.dir.path);
  const auto rebuilt = filesIn(t.empty.path);
  for (const char* name : {"PLATFORM.DAT", "PERALTES.DAT", "THICKNES.DAT", "LEVELING.DAT", "REGTRANS.DAT",
                           "INTERLEV.DAT"}) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(rebuilt.contains(name));
    EXPECT_FALSE(original.at(name).empty());
    EXPECT_TRUE(rebuilt.at(name) == original.at(name));
  }
  // The imports changed inputs of a folder that had no computed results:
  // it says they are not current.
  EXPECT_EQ(rebuilt.at(std::string(kFolderStateFile)), "RESULTADOS=NO ACTUALES\n");
  EXPECT_EQ(rebuilt.size(), 7u);  // no copy or journal left behind
}

TEST_F(RoundTrip, EveryInputFileComesBackByteForByte) { roundTrip(*this, ""); }

TEST_F(RoundTrip, AlsoThroughASpanishSpreadsheet) {
  roundTrip(*this, " --decimal-comma");
  const std::string platform = exported.read("PLATFORM.csv");
  EXPECT_EQ(platform.substr(0, platform.find('\n')),
            "profileKey;carriagewayWidthLeft;carriagewayWidthRight;shoulderWidthLeft;shoulderWidthRight;"
            "crossSlopeLeft;crossSlopeRight");
  // "," is the decimal mark alone.
  const std::string row = platform.substr(platform.find('\n') + 1);
  EXPECT_NE(row.substr(0, row.find('\n')).find(','), std::string::npos);
}

}  // namespace
