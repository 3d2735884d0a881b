// The whole calculation chain on a generated stretch, at 5,000 and 10,000
// profiles, beside what bounds it:
// - BM_IoFloor: the chain's record traffic one pread or pwrite per record
//   through the platform's calls, without the formulas;
// - BM_BulkFloor: each entry file read once and each computed file written
//   once, with the file layer's own bulk read and write-out;
// - BM_Formulas: the calculations alone, on records already in memory.
// `bench_chain --once PROFILES` runs the chain once and prints the record
// count and the peak resident memory instead; `bench_chain --generate DIR
// PROFILES` only writes the stretch's entry files into DIR, for running
// capavial-batch on it (its kilometres are 1000 m long, the slopes 0.40 %).
// BM_Formulas also gives the time per profile (us_per_profile).

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "calc/chain.h"
#include "calc/intermediate.h"
#include "calc/profile_geometry.h"
#include "calc/profile_regularization.h"
#include "calc/steps.h"
#include "calc/stretch_inputs.h"
#include "calc/structural.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "store/data_file.h"
#include "store/file_names.h"
#include "generated_stretch.h"

namespace {

void removeStretches() {
  for (const auto& [profiles, s] : stretches()) std::filesystem::remove_all(s.directory);
}

ChainInputs chainInputs(const Stretch& s) {
  return {"", s.profiles, s.points, s.table, {0.004f, 0.004f}, std::nullopt};
}

ChainResult runChain(const Stretch& s) {
  OpenScopes scopes;
  return runCalculationChain(scopes, chainInputs(s));
}

// --- The I/O floor: each step's record traffic with the records passed through
// unchanged, one pread or pwrite per record as the file layer did before it
// kept a copy in memory.

struct Open {
  RandomFile file;
  std::int32_t count = 0;
  int length;
  Open(std::string_view name, int recordLength, bool empty = false) : length(recordLength) {
    openRandomFile(file, std::string(name));
    count = static_cast<std::int32_t>(fileLength(file) / static_cast<std::uint64_t>(length));
    if (empty && count > 0) {  // as openEmptyDataFile empties it
      closeFile(file);
      deleteFile(std::string(name));
      openRandomFile(file, std::string(name));
      count = 0;
    }
  }
  ~Open() { closeFile(file); }
  std::uint64_t at(std::int32_t r) const {
    return static_cast<std::uint64_t>(r - 1) * static_cast<std::uint64_t>(length);
  }
};

std::uint8_t buffer[128];

void readEach(Open& f, std::int32_t count) {
  for (std::int32_t r = 1; r <= count; ++r) readAt(f.file, f.at(r), buffer, static_cast<std::size_t>(f.length));
}
void writeEach(Open& f, std::int32_t count) {
  for (std::int32_t r = 1; r <= count; ++r) writeAt(f.file, f.at(r), buffer, static_cast<std::size_t>(f.length));
}
void readWriteEach(Open& f, std::int32_t count) {
  for (std::int32_t r = 1; r <= count; ++r) {
    readAt(f.file, f.at(r), buffer, static_cast<std::size_t>(f.length));
    writeAt(f.file, f.at(r), buffer, static_cast<std::size_t>(f.length));
  }
}
// The keys one by one, then the sort, as the index load did.
void index(Open& f) {
  IndexArray i(static_cast<std::size_t>(f.count));
  for (std::int32_t r = 1; r <= f.count; ++r) {
    i[static_cast<std::size_t>(r - 1)].record = r;
    char key[11];
    readAt(f.file, f.at(r), key, 11);
    i[static_cast<std::size_t>(r - 1)].key = ProfileKey::fromBytes(key);
  }
  sortIndex(i);
}

void ioFloor(const Stretch& s) {
  const auto n = static_cast<std::int32_t>(s.profiles.size());
  const auto m = static_cast<std::int32_t>(s.points.size());
  const std::int32_t all = n + m;
  {  // profile geometry
    Open platform(kPlatformFile, 35), changes(kGeometryChangesFile, 35);
    index(changes);
    readEach(changes, changes.count);
    readWriteEach(platform, n);
  }
  {  // profile regularization
    Open platform(kPlatformFile, 35), levelling(kLevellingFile, 79), regularization(kRegularizationFile, 67, true);
    index(levelling);
    readEach(platform, n);
    readWriteEach(levelling, n);
    writeEach(regularization, n);
  }
  {  // structural
    Open structural(kStructuralFile, 27, true), changes(kThicknessChangesFile, 27);
    index(changes);
    readEach(changes, changes.count);
    writeEach(structural, all);
  }
  {  // intermediate geometry
    Open geometry(kIntermediateGeometryFile, 35, true), changes(kGeometryChangesFile, 35);
    index(changes);
    readEach(changes, changes.count);
    writeEach(geometry, m);
  }
  {  // intermediate regularization
    Open output(kIntermediateRegularizationFile, 39, true), axis(kAxisLevellingFile, 27),
        geometry(kIntermediateGeometryFile, 35), regularization(kRegularizationFile, 67);
    index(geometry);
    index(regularization);
    readEach(regularization, n);
    readEach(axis, m);
    readEach(geometry, m);
    writeEach(output, m);
  }
  {  // preparation, grade line, recalculation, slopes, measurements
    Open longitudinal(kLongitudinalFile, 51, true), regularization(kRegularizationFile, 67),
        intermediate(kIntermediateRegularizationFile, 39);
    {
      Open structural(kStructuralFile, 27);
      readEach(structural, all);
      writeEach(longitudinal, all);
    }
    deleteFile(std::string(kStructuralFile));
    longitudinal.count = all;
    index(regularization);
    readEach(regularization, n);
    index(intermediate);
    readEach(intermediate, m);
    readWriteEach(longitudinal, all);  // widths and levels added
    index(longitudinal);
    readWriteEach(longitudinal, all);  // slopes
    readWriteEach(longitudinal, all);  // grade line
    readEach(longitudinal, all);       // recalculation
    readWriteEach(longitudinal, all);  // final slopes
    readEach(longitudinal, all);       // measurements
    readEach(regularization, n);
  }
}

// --- The bulk floor: every entry file read once, every computed file written
// once, with the file layer's whole-file read and its write-out through
// a private scratch copy.

struct FileOfTheChain {
  std::string_view name;
  int length;
};
constexpr FileOfTheChain kEntryFiles[] = {{kPlatformFile, GeometryRecord::length},
                                          {kGeometryChangesFile, GeometryRecord::length},
                                          {kLevellingFile, LevellingRecord::length},
                                          {kAxisLevellingFile, AxisLevelRecord::length},
                                          {kThicknessChangesFile, ThicknessRecord::length}};
constexpr FileOfTheChain kComputedFiles[] = {
    {kPlatformFile, GeometryRecord::length},
    {kLevellingFile, LevellingRecord::length},
    {kRegularizationFile, RegularizationRecord::length},
    {kStructuralFile, ThicknessRecord::length},
    {kIntermediateGeometryFile, GeometryRecord::length},
    {kIntermediateRegularizationFile, IntermediateRegularizationRecord::length},
    {kLongitudinalFile, LongitudinalRecord::length}};

// Opened and read whole, the writes gathered in memory.
void openInMemory(DataFile& file, std::string_view name, int length) {
  openDataFile(file, std::string(name), length, FileWrites::Gathered);
  bytesInCopy(file, 0, 0);
}

// The bytes each computed file has after the chain (STRUCTAL.DAT, which the
// chain deletes, as the structural step leaves it).
std::vector<std::vector<std::uint8_t>> computedContents(const Stretch& s) {
  runChain(s);
  {
    OpenScopes scopes;
    FileScope files(scopes, "");
    structuralStep(files, s.profiles, s.points);
  }
  std::vector<std::vector<std::uint8_t>> contents;
  for (const FileOfTheChain& f : kComputedFiles) {
    DataFile file;
    openInMemory(file, f.name, f.length);
    contents.push_back(file.copy.bytes);
    closeDataFile(file);
  }
  runChain(s);
  return contents;
}

void bulkFloor(const std::vector<std::vector<std::uint8_t>>& computed) {
  for (const FileOfTheChain& f : kEntryFiles) {
    DataFile file;
    openInMemory(file, f.name, f.length);
    closeDataFile(file);
  }
  for (std::size_t i = 0; i < std::size(kComputedFiles); ++i)
    replaceWhole(std::string(kComputedFiles[i].name), computed[i]);
}

// --- The formulas alone: the chain's calculations on files already in
// memory, which are dropped afterwards instead of written out.

struct FilesInMemory {
  DataFile platform, geometryChanges, levelling, thicknessChanges, axis;
  DataFile structural, intermediateGeometry;
  LongitudinalFiles files;  // REGTRANS.DAT, INTERREG.DAT and LONREGUL.DAT

  FilesInMemory() {
    openInMemory(platform, kPlatformFile, GeometryRecord::length);
    openInMemory(geometryChanges, kGeometryChangesFile, GeometryRecord::length);
    openInMemory(levelling, kLevellingFile, LevellingRecord::length);
    openInMemory(thicknessChanges, kThicknessChangesFile, ThicknessRecord::length);
    openInMemory(axis, kAxisLevellingFile, AxisLevelRecord::length);
    for (auto [file, name, length] :
         {std::tuple{&structural, kStructuralFile, ThicknessRecord::length},
          std::tuple{&intermediateGeometry, kIntermediateGeometryFile, GeometryRecord::length},
          std::tuple{&files.regularization, kRegularizationFile, RegularizationRecord::length},
          std::tuple{&files.intermediate, kIntermediateRegularizationFile, IntermediateRegularizationRecord::length},
          std::tuple{&files.longitudinal, kLongitudinalFile, LongitudinalRecord::length}})
      openEmptyDataFile(*file, std::string(name), length, FileWrites::Gathered);
  }
  ~FilesInMemory() {
    for (DataFile* file : {&platform, &geometryChanges, &levelling, &thicknessChanges, &axis, &structural,
                           &intermediateGeometry, &files.regularization, &files.intermediate, &files.longitudinal})
      abandonDataFile(*file);
  }
};

ChainResult formulas(FilesInMemory& m, const Stretch& s) {
  IndexArray changes, levellings, designs, geometry;
  loadIndex(m.geometryChanges, changes);
  sweepProfileGeometry(m.platform, s.profiles, m.geometryChanges, changes, s.table);
  loadIndex(m.levelling, levellings);
  regularizeLevellings(m.levelling, m.platform, s.profiles, m.files.regularization);
  loadIndex(m.thicknessChanges, designs);
  distributeStructuralThicknesses(m.thicknessChanges, designs, m.structural, s.profiles, s.points);
  loadIndex(m.geometryChanges, changes);
  computeIntermediateGeometry(m.geometryChanges, changes, m.intermediateGeometry, s.points, s.table);
  loadIndex(m.intermediateGeometry, geometry);
  loadIndex(m.files.regularization, m.files.regularizationIndex);
  computeIntermediateRegularizations(m.files.intermediate, m.axis, m.intermediateGeometry, geometry,
                                     m.files.regularization, m.files.regularizationIndex, s.points, s.table);
  loadIndex(m.files.intermediate, m.files.intermediateIndex);
  fillLongitudinalRecords(m.structural, m.files);
  return regularizeAndMeasure(m.files, chainInputs(s));
}

void BM_Chain(benchmark::State& state) {
  const Stretch& s = stretchOf(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(runChain(s));
  state.counters["points"] = static_cast<double>(s.profiles.size() + s.points.size());
}

void BM_IoFloor(benchmark::State& state) {
  const Stretch& s = stretchOf(static_cast<int>(state.range(0)));
  for (auto _ : state) ioFloor(s);
  runChain(s);  // the files as the chain leaves them, for what runs next
}

void BM_BulkFloor(benchmark::State& state) {
  const Stretch& s = stretchOf(static_cast<int>(state.range(0)));
  const auto computed = computedContents(s);
  for (auto _ : state) bulkFloor(computed);
  runChain(s);
}

void BM_Formulas(benchmark::State& state) {
  const Stretch& s = stretchOf(static_cast<int>(state.range(0)));
  const ChainResult chain = runChain(s);  // STRUCTAL.DAT gone, as when the chain starts again
  {
    FilesInMemory m;
    if (formulas(m, s).whole != chain.whole) state.SkipWithError("not the chain's calculation");
  }
  for (auto _ : state) {
    state.PauseTiming();
    {
      FilesInMemory m;
      state.ResumeTiming();
      benchmark::DoNotOptimize(formulas(m, s));
      state.PauseTiming();
    }
    state.ResumeTiming();
  }
  state.counters["us_per_profile"] = benchmark::Counter(
      static_cast<double>(state.iterations()) * static_cast<double>(s.profiles.size()) * 1e-6,
      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_Chain)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_IoFloor)->Arg(5000)->Arg(10000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_BulkFloor)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Formulas)->Arg(1000)->Arg(5000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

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
              static_cast<int>(s.profiles.size() + s.points.size()), records, last.profileKey.data());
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
  if (argc == 3 && std::strcmp(argv[1], "--once") == 0)
    return sizeRefused(std::atoi(argv[2])) ? 2 : runOnce(std::atoi(argv[2]));
  if (argc == 4 && std::strcmp(argv[1], "--generate") == 0)
    return sizeRefused(std::atoi(argv[3])) ? 2 : generateOnly(argv[2], std::atoi(argv[3]));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  removeStretches();
  return 0;
}
