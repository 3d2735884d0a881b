// capavial-grade at 10,000 profiles (29,998 points) on the generated stretch
// as the calculation chain finishes it:
// - BM_GradeSolve: one linear programme for a standard (K = 3000 m), from
//   the slack basis, as a run with --kc and --ks solves it;
// - BM_GradeSearch: the search for the smoothest grade of the classic mix,
//   every solve of it;
// - BM_GradeTool: the whole run as capavial-grade makes it, without bounds
//   (0) and for K = 3000 m: the folder copied, the stretch and the classic
//   run read and checked, the search or the one solve, the run's steps again
//   with that grade, the rename.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "calc/chain.h"
#include "tools/grade/classic_run.h"
#include "tools/grade/grade_tool.h"
#include "tools/grade/smoothest_grade.h"
#include "generated_stretch.h"

namespace {

constexpr int kProfiles = 10000;

struct Finished {
  Stretch& stretch;
  ClassicRun classic;

  Finished() : stretch(stretchOf(kProfiles)) {
    OpenScopes scopes;
    runCalculationChain(scopes, {"", stretch.profiles, stretch.points, stretch.table, {0.004f, 0.004f}, std::nullopt});
    BatchStretch batch;
    batch.profiles = stretch.profiles;
    batch.intermediatePoints = stretch.points;
    batch.table = stretch.table;
    if (readClassicRun(batch, classic)) std::abort();
  }
};

Finished& finished() {
  static Finished f;
  return f;
}

void BM_GradeSolve(benchmark::State& state) {
  const GradePoints& points = finished().classic.points;
  for (auto _ : state) {
    GradeProgramme programme(points);
    benchmark::DoNotOptimize(solveGrade(programme, {3000, 3000, {}}));
  }
  state.counters["points"] = static_cast<double>(points.size());
}

void BM_GradeSearch(benchmark::State& state) {
  const GradePoints& points = finished().classic.points;
  const double budget = raiseVolume(points, classicLevels(points));
  double k = 0;
  for (auto _ : state) k = smoothestGrade(points, budget, {}).k;
  state.counters["K"] = k;
}

void BM_GradeTool(benchmark::State& state) {
  Finished& f = finished();
  const std::string directory = f.stretch.directory, into = directory + ".grade";
  for (auto _ : state) {
    state.PauseTiming();
    std::filesystem::remove_all(into);
    state.ResumeTiming();
    GradeArguments args;
    args.directory = directory;
    args.into = into;
    if (state.range(0) > 0) args.crestK = args.sagK = static_cast<double>(state.range(0));
    args.kmLengths = [&] {
      std::map<int, double> lengths;
      for (int km = 0; km <= kProfiles * 20 / 1000; ++km) lengths[km] = 1000;
      return lengths;
    }();
    benchmark::DoNotOptimize(gradeIntoFolder(args));
  }
  std::filesystem::remove_all(into);
  setStartDirectory(directory);
}

BENCHMARK(BM_GradeSolve)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GradeSearch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GradeTool)->Arg(0)->Arg(3000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  for (const auto& [profiles, s] : stretches()) std::filesystem::remove_all(s.directory);
  return 0;
}
