// capavial-batch as a whole process beside its floor, on the generated
// stretches: the best of several runs of each, wall time, and the batch's
// peak memory. The floor (bench_process_floor) is a process start, every
// input read once and every output written once through a flushed scratch
// file renamed over it; the outputs are the files the batch made or changed.
//
// bench_batch_process [--batch PATH] [--runs N] [--save DIR] [PROFILES...]
// (default 1000 5000 10000 100000). --save keeps each size's files after the
// batch in DIR/PROFILES/, to compare two builds byte for byte.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "generated_stretch.h"
#include "spawned_process.h"

namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

Files filesIn(const std::string& directory) {
  Files files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

void restore(const std::string& directory, const Files& files) {
  for (const auto& entry : fs::directory_iterator(directory))
    if (!files.count(entry.path().filename().string())) fs::remove_all(entry.path());
  for (const auto& [name, bytes] : files) std::ofstream(directory + "/" + name, std::ios::binary) << bytes;
}

Run spawn(const std::vector<std::string>& words) { return spawnProcess(words); }

// The best of runs, each on the stretch's own entry files.
Run best(const std::vector<std::string>& words, const std::string& directory, const Files& inputs, int runs) {
  Run fastest;
  for (int i = 0; i < runs; ++i) {
    restore(directory, inputs);
    const Run r = spawn(words);
    if (r.status != 0) return r;
    if (i == 0 || r.seconds < fastest.seconds) fastest = r;
  }
  return fastest;
}

std::vector<std::string> batchWords(const std::string& batch, const std::string& directory, const Stretch& s) {
  std::ostringstream lengths;
  for (int km = keyKilometre(s.profiles.front().key); km < keyKilometre(s.profiles.back().key); ++km)
    lengths << (lengths.tellp() > 0 ? "," : "") << km << "=" << kKilometre;
  std::vector<std::string> words = {batch, directory, "--entry-slope", "0.4", "--exit-slope", "0.4"};
  if (lengths.tellp() > 0) words.insert(words.end(), {"--km-lengths", lengths.str()});
  return words;
}

int measure(int profiles, const std::string& batch, const std::string& floor, int runs, const std::string& save) {
  char pattern[] = "/tmp/capavial-bench-XXXXXX";
  Stretch s;
  makeStretchIn(s, mkdtemp(pattern), profiles);
  const Files inputs = filesIn(s.directory);
  const std::vector<std::string> words = batchWords(batch, s.directory, s);

  restore(s.directory, inputs);
  if (spawn(words).status != 0) {
    std::fprintf(stderr, "bench: capavial-batch refused the stretch of %d profiles\n", profiles);
    return 1;
  }
  const Files after = filesIn(s.directory);
  std::vector<std::string> floorWords = {floor, s.directory, "--read"};
  for (const auto& [name, bytes] : inputs) floorWords.push_back(name);
  floorWords.push_back("--write");
  for (const auto& [name, bytes] : after) {
    const auto was = inputs.find(name);
    if (was == inputs.end() || was->second != bytes) floorWords.push_back(name + ":" + std::to_string(bytes.size()));
  }
  if (!save.empty()) {
    const std::string kept = save + "/" + std::to_string(profiles);
    fs::create_directories(kept);
    restore(kept, after);
  }

  const Run b = best(words, s.directory, inputs, runs);
  const Run f = best(floorWords, s.directory, inputs, runs);
  std::printf("%9d %12.1f %12.1f %8.2f %14ld\n", profiles, b.seconds * 1e3, f.seconds * 1e3, b.seconds / f.seconds,
              b.peakKb);
  std::fflush(stdout);
  fs::remove_all(s.directory);
  return b.status == 0 && f.status == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string beside = fs::canonical("/proc/self/exe").parent_path().string();
  std::string batch = beside + "/capavial-batch";
  std::string save;
  int runs = 5;
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) {
    const std::string word = argv[i];
    if (word == "--batch" && i + 1 < argc) {
      batch = argv[++i];
    } else if (word == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (word == "--save" && i + 1 < argc) {
      save = argv[++i];
    } else {
      sizes.push_back(std::atoi(argv[i]));
      if (sizeRefused(sizes.back())) return 2;
    }
  }
  if (sizes.empty()) sizes = {1000, 5000, 10000, 100000};
  std::printf("%9s %12s %12s %8s %14s\n", "profiles", "batch_ms", "floor_ms", "ratio", "batch_peak_kb");
  int status = 0;
  for (int n : sizes) status |= measure(n, batch, beside + "/bench_process_floor", runs, save);
  return status;
}
