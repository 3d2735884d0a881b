// Every report through the PDF port and the drawings, on a stretch of
// 1,000 profiles run through the calculation chain. `bench_pdf_reports
// --once PROFILES DIR` makes the stretch in DIR, prints every PDF there once
// as the program and capavial-draw would, and tells the time, the processor
// time of all its threads and the sizes; `--reports PROFILES DIR` the
// reports alone.

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "calc/chain.h"
#include "platform/scripted_console.h"
#include "platform/whole_file.h"
#include "print/drawing_cross_sections.h"
#include "print/drawing_longitudinal.h"
#include "print/drawing_pdf.h"
#include "print/dxf_writer.h"
#include "print/pdf_page_renderer.h"
#include "print/pdf_port.h"
#include "generated_stretch.h"

namespace {

// The three benchmarks and the cleanup in main must ask for this same size: stretchOf keeps one
// stretch per size, and a different number would generate another folder. At 20 m between profiles
// the last one lies at 999 * 20 = 19,980 m.
constexpr int kBenchProfiles = 1000;

// ui is built on console, and members are initialised in the order they are declared, so console
// has to stay above it.
struct PrintRun {
  ScriptedConsole console;
  Ui ui{console};
  ProgramState state;
  explicit PrintRun(const Stretch& s) {
    state.directoryLabel = "BENCH";
    state.kmLengths = s.table;
  }
};

// The calculation chain on the stretch, entry and exit slopes 0.40 %.
void computeStretch(const Stretch& s) {
  // The stretch's directory is not handed to the chain: its files are found through the start
  // directory, which makeStretchIn or stretchOf must have set just before.
  OpenScopes scopes;
  runCalculationChain(scopes, {"", s.profiles, s.points, s.table, {0.004f, 0.004f}, std::nullopt});
}

// Benchmarks call this before their timed loop, so neither the generation nor the chain is
// counted. stretchOf runs at every call, even for a stretch already computed, because it also
// points the start directory back at that stretch.
const Stretch& computedStretch(int profiles) {
  const Stretch& s = stretchOf(profiles);
  // Remembers only the last size computed: calls alternating between two sizes would run the chain
  // each time.
  static int computed = 0;
  if (computed != profiles) {
    computeStretch(s);
    computed = profiles;
  }
  return s;
}

void printAllReports(PrintRun& run) {
  // Items count from 1 while reports() is indexed from 0, hence the inclusive bound here and the
  // item - 1 elsewhere.
  for (int item = 1; item <= static_cast<int>(reports().size()); ++item)
    printReportToPdf(run.ui, run.state, reportForItem(item, "INFORME"));
}

// Both drawings laid out and numbered, as capavial-draw does.
std::vector<Sheet> planSheets(const Stretch& s) {
  std::vector<Sheet> sheets = longitudinalSheets(loadLongitudinalProfile("", s.table));
  for (Sheet& sheet : crossSectionSheets(loadCrossSections(""))) sheets.push_back(std::move(sheet));
  // Comes after both sets are joined, since the numbering from 1 needs the final count of sheets.
  addTitleBlocks(sheets, {"", "", "", "", "BENCH"}, 1, static_cast<int>(sheets.size()));
  return sheets;
}

// Reads the stretch and lays out the sheets again at every call, so its time covers more than the
// PDF writing. An empty out writes no file; a PDF that could not be finished gives 0.
std::size_t drawPlans(const Stretch& s, const std::string& out) {
  PdfDocument pdf;
  drawSheetsToPdf(pdf, planSheets(s));
  const std::optional<std::string> bytes = finishPdf(pdf);
  if (!out.empty() && bytes) writeWholeHostFile(out, *bytes);
  return bytes ? bytes->size() : 0;
}

void BM_EveryReportToPdf(benchmark::State& state) {
  PrintRun run(computedStretch(kBenchProfiles));
  for (auto _ : state) printAllReports(run);
}

void BM_DrawingsOfTheStretch(benchmark::State& state) {
  const Stretch& s = computedStretch(kBenchProfiles);
  for (auto _ : state) benchmark::DoNotOptimize(drawPlans(s, ""));
}

void BM_DrawingsAsDxf(benchmark::State& state) {
  const Stretch& s = computedStretch(kBenchProfiles);
  for (auto _ : state) benchmark::DoNotOptimize(dxfOfSheets(planSheets(s)).size());
}

BENCHMARK(BM_EveryReportToPdf)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawingsOfTheStretch)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DrawingsAsDxf)->Unit(benchmark::kMillisecond)->MinTime(2.0);

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// std::clock adds up the time of all threads, so this can exceed the elapsed time: two threads
// busy for 0.5 s count as 1.0 s.
double processorSecondsSince(std::clock_t start) {
  return static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC;
}

// Several reports at once: the reports of records printed one after another
// to the report file, as the print menu sends them to INFORMES.PRN, and the
// file (left in DIR) made one PDF as capavial-pdf makes it.
void reportFileToPdf(PrintRun& run, const std::string& directory) {
  PrinterChannel channel;
  openMemoryPrinterChannel(channel);
  auto start = std::chrono::steady_clock::now();
  for (int item = 1; item <= static_cast<int>(reports().size()); ++item)
    if (!reports()[static_cast<std::size_t>(item - 1)].computed)
      printReport(run.ui, run.state, reportForItem(item, "INFORME"), channel);
  // Taken before INFORMES.PRN is written, so it measures printing into memory without the disk.
  const double printed = secondsSince(start);
  writeWholeHostFile(directory + "/INFORMES.PRN", *channel.memory);
  // The clock restarts for the second figure, which runs from the bytes in memory to the PDF
  // written, with the layout of the pages included.
  start = std::chrono::steady_clock::now();
  const std::clock_t started = std::clock();
  const std::vector<PrintedPage> pages = layOutPrinterStream(*channel.memory);
  const std::optional<std::string> pdf = printedPagesToPdf(pages);
  if (pdf) writeWholeHostFile(directory + "/INFORMES.PDF", *pdf);
  std::printf("the reports of records to INFORMES.PRN in %.3f s: %zu bytes; as capavial-pdf makes it INFORMES.PDF in "
              "%.3f s, %.3f s of processor: %zu pages, %zu bytes\n",
              printed, channel.memory->size(), secondsSince(start), processorSecondsSince(started), pages.size(),
              pdf ? pdf->size() : 0);
}

int runOnce(int profiles, const std::string& directory, bool drawings) {
  std::filesystem::create_directories(directory);
  // A local stretch, not one kept by stretches(), so the files stay in the given directory. A size
  // the generator cannot make, such as the 0 that atoi gives for a word, ends the process with
  // status 2 inside makeStretchIn.
  Stretch s;
  makeStretchIn(s, directory, profiles);
  computeStretch(s);

  PrintRun run(s);
  // One entry per report in item order, so index i matches reports()[i] in the sums and the table
  // below.
  std::vector<double> seconds, processor;
  for (int item = 1; item <= static_cast<int>(reports().size()); ++item) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t started = std::clock();
    printReportToPdf(run.ui, run.state, reportForItem(item, "INFORME"));
    seconds.push_back(secondsSince(start));
    processor.push_back(processorSecondsSince(started));
  }
  double all = 0, records = 0;
  for (std::size_t i = 0; i < seconds.size(); ++i) {
    all += seconds[i];
    if (!reports()[i].computed) records += seconds[i];
  }
  std::printf("profiles %d: %zu reports in %.3f s, the reports of records in %.3f s\n", profiles, reports().size(), all,
              records);
  // file_size throws when a file is absent, so each report must have left its PDF in the directory
  // by now.
  for (std::size_t i = 0; i < reports().size(); ++i) {
    const std::string name(reports()[i].pdfFileName);
    std::printf("  %-20s %10ju bytes %8.3f s %8.3f s of processor\n", name.c_str(),
                std::filesystem::file_size(directory + "/" + name), seconds[i], processor[i]);
  }
  reportFileToPdf(run, directory);
  if (!drawings) return 0;
  auto start = std::chrono::steady_clock::now();
  const std::size_t plans = drawPlans(s, directory + "/PLANOS.PDF");
  std::printf("drawings (PLANOS.PDF as capavial-draw makes it) in %.3f s: %zu bytes\n", secondsSince(start), plans);
  start = std::chrono::steady_clock::now();
  // The sheets are loaded and laid out anew, so this time compares directly with that of the PDF.
  const std::string dxf = dxfOfSheets(planSheets(s));
  writeWholeHostFile(directory + "/PLANOS.DXF", dxf);
  std::printf("the same as PLANOS.DXF in %.3f s: %zu bytes\n", secondsSince(start), dxf.size());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 4 && std::strcmp(argv[1], "--once") == 0) return runOnce(std::atoi(argv[2]), argv[3], true);
  if (argc == 4 && std::strcmp(argv[1], "--reports") == 0) return runOnce(std::atoi(argv[2]), argv[3], false);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // Same size as the benchmarks, so this finds their kept stretch and removes its temporary
  // folder; the two modes above have returned before it.
  std::filesystem::remove_all(stretchOf(kBenchProfiles).directory);
  return 0;
}
