// The whole calculation chain on a generated stretch, beside the I/O floor:
// the same record reads and writes through the same file layer, without the
// formulas. `bench_chain --once PROFILES` runs the chain once and prints the
// record count and the peak resident memory instead.

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/chain.h"
#include "calc/stretch_inputs.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "store/data_file.h"
#include "store/file_names.h"

namespace {

constexpr double kSpacing = 20.0;  // m between profiles
constexpr double kKilometre = 1000.0;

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
  Noise noise;
  std::vector<GeometryRecord> platform, changes;
  std::vector<LevellingRecord> levellings;
  std::vector<AxisLevelRecord> axis;
  std::vector<ThicknessRecord> designs;
  for (int i = 0; i < profiles; ++i) {
    const double x = i * kSpacing;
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
      for (double step : {7.0, 14.0}) {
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

Stretch& stretchOf(int profiles) {
  static Stretch s;
  static int built = 0;
  if (built == profiles) return s;
  char pattern[] = "/tmp/capavial-bench-XXXXXX";
  s.directory = mkdtemp(pattern);
  setStartDirectory(s.directory);
  generateStretch(profiles);
  loadKeyIndex(std::string(kPlatformFile), GeometryRecord::length, s.profiles);
  loadKeyIndex(std::string(kAxisLevellingFile), AxisLevelRecord::length, s.points);
  std::map<int, double> lengths;
  for (int km = 0; km < 1000; ++km) lengths[km] = kKilometre;
  buildKmLengthTable(s.profiles, lengths, s.table);
  built = profiles;
  return s;
}

ChainResult runChain(const Stretch& s) {
  return runCalculationChain({"", s.profiles, s.points, s.table, {0.004f, 0.004f}, std::nullopt});
}

// --- The I/O floor: each step's record traffic with the records passed through unchanged.

struct Open {
  DataFile file;
  Open(std::string_view name, int length, bool empty = false) {
    if (empty)
      openEmptyDataFile(file, std::string(name), length);
    else
      openDataFile(file, std::string(name), length);
  }
  ~Open() { closeDataFile(file); }
};

std::uint8_t buffer[128];

void readEach(DataFile& f, std::int32_t count) {
  for (std::int32_t r = 1; r <= count; ++r) readRecordBytes(f, r, buffer);
}
void writeEach(DataFile& f, std::int32_t count) {
  for (std::int32_t r = 1; r <= count; ++r) writeRecordBytes(f, r, buffer);
}
void readWriteEach(DataFile& f, std::int32_t count) {
  for (std::int32_t r = 1; r <= count; ++r) {
    readRecordBytes(f, r, buffer);
    writeRecordBytes(f, r, buffer);
  }
}
void index(DataFile& f) {
  IndexArray i;
  loadIndex(f, i);
}

void ioFloor(const Stretch& s) {
  const auto n = static_cast<std::int32_t>(s.profiles.size());
  const auto m = static_cast<std::int32_t>(s.points.size());
  const std::int32_t all = n + m;
  {  // profile geometry
    Open platform(kPlatformFile, 35), changes(kGeometryChangesFile, 35);
    index(changes.file);
    readEach(changes.file, changes.file.count);
    readWriteEach(platform.file, n);
  }
  {  // profile regularization
    Open platform(kPlatformFile, 35), levelling(kLevellingFile, 79), regularization(kRegularizationFile, 67, true);
    index(levelling.file);
    readEach(platform.file, n);
    readWriteEach(levelling.file, n);
    writeEach(regularization.file, n);
  }
  {  // structural
    Open structural(kStructuralFile, 27, true), changes(kThicknessChangesFile, 27);
    index(changes.file);
    readEach(changes.file, changes.file.count);
    writeEach(structural.file, all);
  }
  {  // intermediate geometry
    Open geometry(kIntermediateGeometryFile, 35, true), changes(kGeometryChangesFile, 35);
    index(changes.file);
    readEach(changes.file, changes.file.count);
    writeEach(geometry.file, m);
  }
  {  // intermediate regularization
    Open output(kIntermediateRegularizationFile, 39, true), axis(kAxisLevellingFile, 27),
        geometry(kIntermediateGeometryFile, 35), regularization(kRegularizationFile, 67);
    index(geometry.file);
    index(regularization.file);
    readEach(regularization.file, n);
    readEach(axis.file, m);
    readEach(geometry.file, m);
    writeEach(output.file, m);
  }
  {  // preparation, grade line, recalculation, slopes, measurements
    Open longitudinal(kLongitudinalFile, 51, true), regularization(kRegularizationFile, 67),
        intermediate(kIntermediateRegularizationFile, 39);
    {
      Open structural(kStructuralFile, 27);
      readEach(structural.file, all);
      writeEach(longitudinal.file, all);
    }
    deleteFile(std::string(kStructuralFile));
    index(regularization.file);
    readEach(regularization.file, n);
    index(intermediate.file);
    readEach(intermediate.file, m);
    readWriteEach(longitudinal.file, all);  // widths and levels added
    index(longitudinal.file);
    readWriteEach(longitudinal.file, all);  // slopes
    readWriteEach(longitudinal.file, all);  // grade line
    readEach(longitudinal.file, all);       // recalculation
    readWriteEach(longitudinal.file, all);  // final slopes
    readEach(longitudinal.file, all);       // measurements
    readEach(regularization.file, n);
  }
}

constexpr int kProfiles = 5000;

void BM_Chain(benchmark::State& state) {
  const Stretch& s = stretchOf(kProfiles);
  for (auto _ : state) benchmark::DoNotOptimize(runChain(s));
  state.counters["points"] = static_cast<double>(s.profiles.size() + s.points.size());
}

void BM_IoFloor(benchmark::State& state) {
  const Stretch& s = stretchOf(kProfiles);
  for (auto _ : state) ioFloor(s);
}

BENCHMARK(BM_Chain)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_IoFloor)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One run of the chain: points, measurements, peak memory.
int runOnce(int profiles) {
  const Stretch& s = stretchOf(profiles);
  const ChainResult r = runChain(s);
  DataFile longitudinal;
  openDataFile(longitudinal, std::string(kLongitudinalFile), LongitudinalRecord::length);
  const std::int32_t records = longitudinal.count;
  LongitudinalRecord last;
  readRecord(longitudinal, records, last);
  closeDataFile(longitudinal);
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  std::printf("profiles %d points %d lonregul_records %d last_record_key \"%.11s\"\n", profiles,
              static_cast<int>(s.profiles.size() + s.points.size()), records, last.profileKey.bytes.data());
  std::printf("surface %.6f total_volume %.6f regularization_volume %.6f finite %d\n", r.whole.surface,
              r.whole.total, r.whole.regularization,
              std::isfinite(r.whole.surface) && std::isfinite(r.whole.total) && std::isfinite(r.whole.regularization));
  std::printf("peak_rss_kb %ld\n", usage.ru_maxrss);
  std::filesystem::remove_all(s.directory);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--once") == 0) return runOnce(std::atoi(argv[2]));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(stretchOf(kProfiles).directory);
  return 0;
}
