// The whole calculation chain on a generated stretch, beside the I/O floor:
// the same record reads and writes through the same file layer, without the
// formulas. `bench_chain --once PROFILES` runs the chain once and prints the
// record count and the peak resident memory instead; `bench_chain --generate
// DIR PROFILES` only writes the stretch's entry files into DIR, for running
// capavial-batch on it (its kilometres are 1000 m long, the slopes 0.40 %).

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
#include "generated_stretch.h"

namespace {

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

int generateOnly(const std::string& directory, int profiles) {
  std::filesystem::create_directories(directory);
  setStartDirectory(directory);
  generateStretch(profiles);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::strcmp(argv[1], "--once") == 0) return runOnce(std::atoi(argv[2]));
  if (argc == 4 && std::strcmp(argv[1], "--generate") == 0) return generateOnly(argv[2], std::atoi(argv[3]));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::filesystem::remove_all(stretchOf(kProfiles).directory);
  return 0;
}
