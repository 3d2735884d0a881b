#pragma once
// A generated stretch for the benchmarks: a profile every 20 m on a rolling
// grade with sags and crests, its levellings with a little noise, two axis
// points in every interval, and change points of the geometry and of the
// structural design, written to the files of the start directory. A stretch
// too long for 1000 kilometres of 1000 m at 20 m has its profiles closer (10 m,
// 5 m, ...), so that every key stays a profile key.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "calc/stretch_inputs.h"
#include "platform/drives.h"
#include "store/data_file.h"
#include "store/file_names.h"

namespace {

constexpr double kSpacing = 20.0;  // m between profiles
constexpr double kKilometre = 1000.0;
constexpr double kRoad = 1000 * kKilometre;  // kilometres 0 to 999
constexpr double kClosestSpacing = 1.25;      // the axis points then lie 0.4375 m apart

// Metres between profiles for a stretch of that many profiles, or 0 when
// its keys cannot all be profile keys.
double spacingFor(int profiles) {
  if (profiles < 2) return 0.0;
  for (double spacing = kSpacing; spacing >= kClosestSpacing; spacing /= 2)
    if ((profiles - 1) * spacing < kRoad) return spacing;
  return 0.0;
}

// "bench: ..." on standard error when the generator cannot make the size.
bool sizeRefused(int profiles) {
  if (spacingFor(profiles) > 0.0) return false;
  std::fprintf(stderr, "bench: no stretch of %d profiles: from 2 to %d profiles fit 1000 kilometres\n", profiles,
               static_cast<int>(kRoad / kClosestSpacing));
  return true;
}

ProfileKey keyAt(double distance) {
  const int km = static_cast<int>(distance / kKilometre);
  return keyOf(km, distance - km * kKilometre);
}

// Deterministic noise in [-1, 1).
struct Noise {
  std::uint32_t state = 12345;
  double next() {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) / double(1 << 23) - 1.0;
  }
};

template <class Record>
void writeFile(std::string_view name, const std::vector<Record>& records) {
  DataFile file;
  openEmptyDataFile(file, std::string(name), Record::length);
  for (std::size_t i = 0; i < records.size(); ++i) writeRecord(file, static_cast<std::int32_t>(i) + 1, records[i]);
  closeDataFile(file);
}

// Ground level along the road: a rolling grade with sags and crests.
double ground(double x) { return 100.0 + 0.004 * x + 1.5 * std::sin(x / 350.0) + 0.4 * std::sin(x / 90.0); }

void generateStretch(int profiles) {
  const double spacing = spacingFor(profiles);
  if (spacing == 0.0) {
    sizeRefused(profiles);
    std::exit(2);
  }
  Noise noise;
  std::vector<GeometryRecord> platform, changes;
  std::vector<LevellingRecord> levellings;
  std::vector<AxisLevelRecord> axis;
  std::vector<ThicknessRecord> designs;
  for (int i = 0; i < profiles; ++i) {
    const double x = i * spacing;
    GeometryRecord p;
    p.profileKey = keyAt(x);
    platform.push_back(p);
    if (i % 50 == 0 || i == profiles - 1) {
      GeometryRecord c = p;
      const bool curve = (i / 50) % 3 == 1;
      c.carriagewayWidthLeft = c.carriagewayWidthRight = 3.5f;
      c.shoulderWidthLeft = c.shoulderWidthRight = 1.5f;
      c.crossSlopeLeft = curve ? 4.0f : -2.0f;
      c.crossSlopeRight = curve ? -4.0f : -2.0f;
      changes.push_back(c);
    }
    if (i % 100 == 0 || i == profiles - 1) {
      ThicknessRecord t;
      t.profileKey = p.profileKey;
      t.thicknessWearing = 50;
      t.thicknessIntermediate = (i / 100) % 2 ? 60.0f : 0.0f;
      t.thicknessBase1 = 80;
      designs.push_back(t);
    }
    LevellingRecord l;
    l.profileKey = p.profileKey;
    l.referenceLevel = static_cast<float>(ground(x) + 1.0);
    l.referenceReading = 1.2f;
    const double axisReading = 2.2 + 0.01 * noise.next();  // HI - ground
    auto reading = [&](double offset) {
      return static_cast<float>(axisReading + 0.02 * std::fabs(offset) + 0.005 * noise.next());
    };
    l.leftEdgeOffset = -4.0f;
    l.leftEdgeReading = reading(-4.0);
    l.rightEdgeOffset = 4.0f;
    l.rightEdgeReading = reading(4.0);
    l.readingLeft375 = reading(-3.75);
    l.readingLeft250 = reading(-2.5);
    l.readingLeft125 = reading(-1.25);
    l.axisReading = static_cast<float>(axisReading);
    l.readingRight125 = reading(1.25);
    l.readingRight250 = reading(2.5);
    l.readingRight375 = reading(3.75);
    levellings.push_back(l);
    if (i + 1 < profiles)
      for (double step : {spacing * 7 / 20, spacing * 14 / 20}) {
        AxisLevelRecord a;
        a.profileKey = keyAt(x + step);
        a.referenceLevel = static_cast<float>(ground(x + step) + 1.0);
        a.referenceReading = 1.2f;
        a.axisReading = static_cast<float>(2.2 + 0.01 * noise.next());
        axis.push_back(a);
      }
  }
  writeFile(kPlatformFile, platform);
  writeFile(kGeometryChangesFile, changes);
  writeFile(kLevellingFile, levellings);
  writeFile(kAxisLevellingFile, axis);
  writeFile(kThicknessChangesFile, designs);
}

struct Stretch {
  std::string directory;
  IndexArray profiles, points;
  KmLengthTable table;
};

std::map<int, Stretch>& stretches() {
  static std::map<int, Stretch> made;
  return made;
}

// The stretch generated in an existing directory, which becomes the start
// directory, with its indexes and kilometre lengths.
void makeStretchIn(Stretch& s, const std::string& directory, int profiles) {
  s.directory = directory;
  setStartDirectory(s.directory);
  generateStretch(profiles);
  loadKeyIndex(std::string(kPlatformFile), GeometryRecord::length, s.profiles);
  loadKeyIndex(std::string(kAxisLevellingFile), AxisLevelRecord::length, s.points);
  std::map<int, double> lengths;
  for (int km = 0; km < 1000; ++km) lengths[km] = kKilometre;
  buildKmLengthTable(s.profiles, lengths, s.table);
}

// One stretch per size, made at the first call and kept for the whole run;
// the start directory is set to the one asked for.
[[maybe_unused]] Stretch& stretchOf(int profiles) {
  Stretch& s = stretches()[profiles];
  if (!s.directory.empty()) {
    setStartDirectory(s.directory);
    return s;
  }
  char pattern[] = "/tmp/capavial-bench-XXXXXX";
  makeStretchIn(s, mkdtemp(pattern), profiles);
  return s;
}

}  // namespace
