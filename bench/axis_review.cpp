// Step 5's review of the earlier axis points through the scripted console:
// a stretch whose INTERLEV.DAT already holds its 2n - 2 points, every one of
// them confirmed, timed as a whole and per confirmed point. The new
// INTERLEV.DAT must come out as the earlier one, byte for byte.
//
// bench_axis_review [PROFILES...] (default 1000 10000)

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/step_table.h"
#include "platform/scripted_console.h"
#include "generated_stretch.h"

namespace {

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

int reviewOnce(int profiles) {
  char pattern[] = "/tmp/capavial-bench-XXXXXX";
  Stretch s;
  makeStretchIn(s, mkdtemp(pattern), profiles);
  const std::string earlier = bytesOf(s.directory + "/" + std::string(kAxisLevellingFile));

  ScriptedConsole console;
  Ui ui{console};
  ProgramState state;
  state.profileIndex = s.profiles;
  state.kmLengths = s.table;
  state.stretchBounds = {s.profiles.front().key, s.profiles.back().key};
  const std::size_t points = s.points.size();
  console.press(keys::character(' '));  // the explanatory screen
  for (std::size_t i = 0; i < points; ++i) console.press(keys::character('S'));
  PassContext pass{ui, state, nullptr};

  const auto start = std::chrono::steady_clock::now();
  runStep(pass, guidedStep(5));
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const bool same = console.script.empty() &&
                    bytesOf(s.directory + "/" + std::string(kAxisLevellingFile)) == earlier;
  std::printf("%9d %9zu %12.3f %14.4f %s\n", profiles, points, seconds, seconds * 1e3 / static_cast<double>(points),
              same ? "same" : "DIFFERENT");
  std::fflush(stdout);
  std::filesystem::remove_all(s.directory);
  return same ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) {
    sizes.push_back(std::atoi(argv[i]));
    if (sizeRefused(sizes.back())) return 2;
  }
  if (sizes.empty()) sizes = {1000, 10000};
  std::printf("%9s %9s %12s %14s %s\n", "profiles", "points", "seconds", "ms_per_point", "INTERLEV.DAT");
  int status = 0;
  for (int n : sizes) status |= reviewOnce(n);
  return status;
}
