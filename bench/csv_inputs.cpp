// capavial-csv on large and hostile inputs, as whole processes: figures
// printed, nothing asserted.
//
// - import of LEVELING.csv (1,000 to 200,000 rows) beside its floor: a plain
//   reader (from_chars, no checks) that writes the same LEVELING.DAT and
//   REGTRANS.DAT through flushed scratch files renamed over them, and the
//   peaks of both, the import's against the size of its CSV file (a spawned child's
//   peak counts the bench's own memory at the spawn, some 5 MiB);
// - survey of 125,000 to 1,000,000 points, on one profile and ten to a profile;
// - import of a CSV whose one cell is 2.5 to 20 MB of x" (quotes inside a cell)
//   and of "x""" (doubled quotes inside a quoted cell).
// Time that grows with the input as the input grows is linear.
//
// bench_csv_inputs [--csv PATH] [--runs N] [--import-only]; the floor runs as
// `bench_csv_inputs --floor DIR CSV ROWS`, so that both pay a process start.

#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "spawned_process.h"
#include "calc/profile_regularization.h"
#include "platform/drives.h"
#include "platform/memory.h"
#include "store/data_file.h"
#include "store/profile_key.h"
#include "store/records.h"

namespace {

namespace fs = std::filesystem;

Run spawn(const std::vector<std::string>& words) { return spawnProcess(words, true); }

std::string readWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void writeWhole(const std::string& path, const std::string& bytes) {
  const std::string scratch = path + ".tmp";
  const int fd = ::open(scratch.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()) || ::fsync(fd) != 0)
    std::perror(scratch.c_str());
  ::close(fd);
  ::rename(scratch.c_str(), path.c_str());
}

template <class Record>
std::string bytesOf(const std::vector<Record>& records) {
  std::string bytes(records.size() * Record::length, '\0');
  for (std::size_t i = 0; i < records.size(); ++i)
    encodeRecord(records[i], reinterpret_cast<std::uint8_t*>(bytes.data() + i * Record::length));
  return bytes;
}

ProfileKey keyAt(long long centimetres) {
  const int km = static_cast<int>(centimetres / 100000);
  return keyOf(km, static_cast<double>(centimetres % 100000) / 100.0);
}

std::string keyText(const ProfileKey& key) {
  std::string text(key.text());
  std::erase(text, ' ');
  return text;
}

// Profiles 5 m apart from 0+000 with their geometry computed (3.50 + 3.50 m at -2 %).
std::vector<GeometryRecord> platformOf(int profiles) {
  std::vector<GeometryRecord> platform;
  for (int p = 0; p < profiles; ++p) platform.push_back({keyAt(p * 500LL), 3.5f, 3.5f, 1, 1, -2, -2});
  return platform;
}

// A crowned section from -4.00 to 4.00 m, every reading taken, its level wandering.
std::string levellingCsv(const std::vector<GeometryRecord>& platform) {
  std::string csv =
      "profileKey,referenceLevel,referenceReading,axisReading,leftEdgeOffset,leftEdgeReading,usableLeftOffset,"
      "usableLeftReading,readingLeft375,readingLeft250,readingLeft125,rightEdgeOffset,rightEdgeReading,"
      "usableRightOffset,usableRightReading,readingRight125,readingRight250,readingRight375\n";
  for (std::size_t p = 0; p < platform.size(); ++p) {
    char row[200];
    std::snprintf(row, sizeof row, "%s,%d.%03d,1.5,1.56,-4,1.64,,,1.63,1.6,1.57,4,1.66,,,1.58,1.61,1.65\n",
                  keyText(platform[p].profileKey).c_str(), 100 + static_cast<int>(p % 7),
                  static_cast<int>(p * 37 % 1000));
    csv += row;
  }
  return csv;
}

// The floor: the rows read with from_chars and no check, the regularizations
// computed as the import computes them, the two files written whole.
void floorImport(const std::string& directory, const std::string& csvPath, const std::vector<GeometryRecord>& platform) {
  const std::string csv = readWhole(csvPath);
  std::vector<LevellingRecord> levellings;
  std::vector<RegularizationRecord> regularizations;
  constexpr float LevellingRecord::*kColumns[] = {
      &LevellingRecord::referenceLevel,   &LevellingRecord::referenceReading,  &LevellingRecord::axisReading,
      &LevellingRecord::leftEdgeOffset,   &LevellingRecord::leftEdgeReading,   &LevellingRecord::usableLeftOffset,
      &LevellingRecord::usableLeftReading, &LevellingRecord::readingLeft375,   &LevellingRecord::readingLeft250,
      &LevellingRecord::readingLeft125,   &LevellingRecord::rightEdgeOffset,   &LevellingRecord::rightEdgeReading,
      &LevellingRecord::usableRightOffset, &LevellingRecord::usableRightReading, &LevellingRecord::readingRight125,
      &LevellingRecord::readingRight250,  &LevellingRecord::readingRight375};
  std::size_t at = csv.find('\n') + 1;
  std::size_t p = 0;
  while (at < csv.size()) {
    const std::size_t end = csv.find('\n', at);
    const char* c = csv.data() + at;
    const char* stop = csv.data() + end;
    LevellingRecord l;
    int km = 0;
    double metres = 0;
    c = std::from_chars(c, stop, km).ptr + 1;
    c = std::from_chars(c, stop, metres).ptr + 1;
    l.profileKey = keyOf(km, metres);
    for (float LevellingRecord::*field : kColumns) {
      float value = 0;
      const char* next = std::from_chars(c, stop, value).ptr;
      l.*field = value;
      c = next + 1;
    }
    regularizations.emplace_back();
    computeProfileRegularization(l, platform[p++], regularizations.back());
    levellings.push_back(l);
    at = end + 1;
  }
  writeWhole(directory + "/LEVELING.DAT", bytesOf(levellings));
  writeWhole(directory + "/REGTRANS.DAT", bytesOf(regularizations));
}

std::string freshFolder() {
  char pattern[] = "/tmp/capavial-bench-csv-XXXXXX";
  return mkdtemp(pattern);
}

void writePlatform(const std::string& directory, const std::vector<GeometryRecord>& platform) {
  std::ofstream(directory + "/PLATFORM.DAT", std::ios::binary) << bytesOf(platform);
}

template <class Measure>
double bestOf(int runs, Measure measure) {
  double best = 0;
  for (int i = 0; i < runs; ++i) {
    const double s = measure();
    if (i == 0 || s < best) best = s;
  }
  return best;
}

std::string self() { return fs::canonical("/proc/self/exe").string(); }

void importBeside(const std::string& csvTool, int rows, int runs) {
  const std::string dir = freshFolder(), floorDir = freshFolder();
  const std::string csvPath = dir + "/LEVELING.csv";
  {
    const std::vector<GeometryRecord> platform = platformOf(rows);
    writePlatform(dir, platform);
    writePlatform(floorDir, platform);
    std::ofstream(csvPath, std::ios::binary) << levellingCsv(platform);
  }
  const double csvBytes = static_cast<double>(fs::file_size(csvPath));
  Run import;
  const double importSeconds = bestOf(runs, [&] {
    fs::remove(dir + "/LEVELING.DAT");
    fs::remove(dir + "/REGTRANS.DAT");
    const Run r = spawn({csvTool, "import", dir, csvPath});
    if (import.peakKb == 0 || r.peakKb > import.peakKb) import.peakKb = r.peakKb;
    import.status = r.status;
    return r.seconds;
  });
  Run floor;
  const double floorSeconds = bestOf(runs, [&] {
    const Run r = spawn({self(), "--floor", floorDir, csvPath, std::to_string(rows)});
    if (floor.peakKb == 0 || r.peakKb > floor.peakKb) floor.peakKb = r.peakKb;
    floor.status = r.status;
    return r.seconds;
  });
  const bool same = floor.status == 0 && readWhole(dir + "/LEVELING.DAT") == readWhole(floorDir + "/LEVELING.DAT") &&
                    readWhole(dir + "/REGTRANS.DAT") == readWhole(floorDir + "/REGTRANS.DAT");
  std::printf("%8d %9.2f %10.1f %10.1f %7.2f %10.1f %10.1f %7.2f  %s\n", rows, csvBytes / 1e6,
              importSeconds * 1e3, floorSeconds * 1e3, importSeconds / floorSeconds, import.peakKb / 1024.0,
              floor.peakKb / 1024.0, import.peakKb * 1024.0 / csvBytes,
              import.status == 0 && same ? "same files" : "DIFFERENT or refused");
  fs::remove_all(dir);
  fs::remove_all(floorDir);
}

// points in all, perProfile to a profile, the offsets across 20 m to the
// centimetre and the level a function of the offset alone.
void surveyOf(const std::string& csvTool, int points, int perProfile, int runs) {
  const int profiles = std::max(3, points / perProfile);
  const std::vector<GeometryRecord> platform = platformOf(profiles);
  const std::string dir = freshFolder();
  writePlatform(dir, platform);
  std::string csv = "station,offset,level\n";
  csv.reserve(static_cast<std::size_t>(points) * 28);
  for (int i = 0; i < points; ++i) {
    const int cm = i % 2000 - 1000;
    char row[80];
    std::snprintf(row, sizeof row, "%s,%.2f,%.3f\n", keyText(platform[static_cast<std::size_t>(i / perProfile)].profileKey).c_str(),
                  cm / 100.0, 100.0 + std::abs(cm) / 2000.0);
    csv += row;
  }
  const std::string csvPath = dir + "/PUNTOS.csv";
  std::ofstream(csvPath, std::ios::binary) << csv;
  const double megabytes = csv.size() / 1e6;
  std::string().swap(csv);
  Run last;
  const double seconds = bestOf(runs, [&] {
    fs::remove(dir + "/LEVELING.DAT");
    fs::remove(dir + "/REGTRANS.DAT");
    last = spawn({csvTool, "survey", dir, csvPath});
    return last.seconds;
  });
  std::printf("%9d %11d %10.1f %10.1f %8.2f %8s\n", points, perProfile, megabytes, seconds * 1e3,
              seconds * 1e9 / points, last.status == 0 ? "levelled" : "REFUSED");
  fs::remove_all(dir);
}

void bigCell(const std::string& csvTool, const char* kind, std::size_t megabytes2, int runs) {
  const std::string dir = freshFolder();
  writePlatform(dir, platformOf(3));
  const std::size_t bytes = megabytes2 * 1024 * 1024 / 2;
  std::string cell;
  if (std::string(kind) == "x\"") {
    for (std::size_t i = 0; i < bytes / 2; ++i) cell += "x\"";
  } else {
    cell = "\"";
    for (std::size_t i = 0; i < bytes / 3; ++i) cell += "x\"\"";
    cell += "\"";
  }
  const std::string csvPath = dir + "/PLATFORM.csv";
  std::ofstream(csvPath, std::ios::binary) << "profileKey,carriagewayWidthLeft\n0+000," << cell << "\n";
  const double megabytes = cell.size() / 1e6;
  std::string().swap(cell);
  Run last;
  const double seconds = bestOf(runs, [&] {
    last = spawn({csvTool, "import", dir, csvPath});
    return last.seconds;
  });
  std::printf("%6s %9.1f %10.1f %8s\n", kind, megabytes, seconds * 1e3, last.status == 2 ? "refused" : "??");
  fs::remove_all(dir);
}

}  // namespace

int main(int argc, char** argv) {
  // A child's peak memory counts the parent's at the spawn: the inputs made
  // here are let go before each run, and their blocks given back.
  returnLargeBlocksWhenFreed();
  std::string csvTool = fs::canonical("/proc/self/exe").parent_path().string() + "/capavial-csv";
  if (argc == 5 && std::string(argv[1]) == "--floor") {
    floorImport(argv[2], argv[3], platformOf(std::atoi(argv[4])));
    return 0;
  }
  int runs = 3;
  bool importOnly = false;
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (option == "--import-only") importOnly = true;
    if (option == "--csv" && i + 1 < argc) csvTool = argv[++i];
    if (option == "--runs" && i + 1 < argc) runs = std::atoi(argv[++i]);
  }
  std::printf("import of LEVELING.csv beside its floor, both whole processes (best of %d)\n", runs);
  std::printf("%8s %9s %10s %10s %7s %10s %10s %7s\n", "rows", "csv MB", "import ms", "floor ms", "ratio",
              "peak MiB", "floor MiB", "x csv");
  for (int rows : {1000, 10000, 25000, 50000, 100000, 200000}) importBeside(csvTool, rows, runs);
  if (importOnly) return 0;
  std::printf("\nsurvey (best of %d)\n%9s %11s %10s %10s %8s\n", runs, "points", "per profile", "csv MB", "ms",
              "ns/point");
  for (int per : {1000000, 10})
    for (int points : {125000, 250000, 500000, 1000000}) surveyOf(csvTool, points, per, runs);
  std::printf("\none large cell, refused as no number (best of %d)\n%6s %9s %10s\n", runs, "cell", "MB", "ms");
  for (const char* kind : {"x\"", "\"x\"\"\""})
    for (std::size_t mb2 : {5, 10, 20, 40}) bigCell(csvTool, kind, mb2, runs);
  return 0;
}
