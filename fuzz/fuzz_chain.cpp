// libFuzzer target over what reads the data files and what computes from
// them: the record readers, the checks capavial-batch makes before a run, the
// whole calculation chain and the numeric pictures. Besides the sanitizers'
// findings it stops on any number that is not finite in a file the chain
// wrote, or in a measurement.
//
// The input is read two ways, chosen by its first byte: as the bytes of the
// five entry files themselves (garbage keys, partial records, anything), or
// as the numbers of a small stretch whose keys are built to pass the checks,
// so that the chain itself runs on values of every kind.

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/batch/batch_chain.h"
#include "tools/batch/refusals.h"
#include "calc/chain.h"
#include "calc/measurements.h"
#include "calc/record_checks.h"
#include "calc/stretch_inputs.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "platform/unwind.h"
#include "store/numeric_picture.h"
#include "store/data_file.h"
#include "store/file_names.h"
#include "store/records.h"

namespace {

struct Input {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;

  bool empty() const { return at >= size; }
  std::uint8_t byte() { return at < size ? data[at++] : 0; }
  float anyBits() {
    std::uint32_t bits = 0;
    for (int k = 0; k < 4; ++k) bits |= static_cast<std::uint32_t>(byte()) << (8 * k);
    return std::bit_cast<float>(bits);
  }
  // Mostly a number of the field's own size; now and then a blank, a number
  // up to ten thousand times that size (the checks' limits lie in there), or
  // any 32 bits (NaN, infinities, 3e38, denormals).
  float value(float scale) {
    const std::uint8_t choice = byte();
    if (choice < 24) return anyBits();
    if (choice < 32) return blankValue();
    if (choice < 48) return (choice % 2 ? -scale : scale) * std::pow(10.0f, static_cast<float>(byte() % 5)) * 0.99f;
    const auto v = static_cast<std::int16_t>(byte() | (byte() << 8));
    return static_cast<float>(v) / 32768.0f * scale;
  }
  std::string bytes(std::size_t n) {
    const std::size_t take = std::min(n, size - std::min(at, size));
    std::string out(reinterpret_cast<const char*>(data) + at, take);
    at += take;
    return out;
  }
};

// A folder of its own for the process, removed when it ends.
struct WorkFolder {
  std::string path;
  WorkFolder() {
    char pattern[] = "/tmp/capavial-fuzz-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    if (made == nullptr) std::abort();
    path = made;
  }
  ~WorkFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

const std::string& workDirectory() {
  static const WorkFolder folder;
  return folder.path;
}

void emptyWorkDirectory() {
  for (const auto& entry : std::filesystem::directory_iterator(workDirectory())) std::filesystem::remove(entry.path());
}

void writeBytes(std::string_view name, const std::string& bytes) {
  std::ofstream(workDirectory() + "/" + std::string(name), std::ios::binary) << bytes;
}

template <class Record>
void writeRecords(std::string_view name, const std::vector<Record>& records) {
  DataFile file;
  openEmptyDataFile(file, std::string(name), Record::length);
  for (std::size_t i = 0; i < records.size(); ++i) writeRecord(file, static_cast<std::int32_t>(i) + 1, records[i]);
  closeDataFile(file);
}

// Every number in a file the chain wrote must be finite.
void requireFiniteFile(std::string_view name, int recordLength) {
  std::ifstream in(workDirectory() + "/" + std::string(name), std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (std::size_t at = 0; at + static_cast<std::size_t>(recordLength) <= bytes.size(); at += recordLength)
    for (std::size_t f = at + 11; f < at + static_cast<std::size_t>(recordLength); f += 4) {
      std::uint32_t bits = 0;
      for (int k = 0; k < 4; ++k) bits |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[f + k])) << (8 * k);
      if (!std::isfinite(std::bit_cast<float>(bits))) __builtin_trap();
    }
}

void requireFinite(const Measurements& m) {
  for (double v : {m.wearing, m.intermediate, m.base1, m.base2, m.total, m.surface, m.regularization})
    if (!std::isfinite(v)) __builtin_trap();
}

// ---- the stretch built from the input's numbers ----

struct Stretch {
  std::vector<ProfileKey> profiles;
  std::map<int, double> kmLengths;
};

Stretch buildStretch(Input& in) {
  Stretch s;
  int km = 1 + in.byte() % 3;
  double metres = in.byte() * 2.0;
  const int n = 3 + in.byte() % 6;
  for (int i = 0; i < n; ++i) {
    s.profiles.push_back(keyOf(km, metres));
    if (in.byte() % 4 == 0) {
      ++km;
      metres = in.byte() * 3.0;
    } else {
      metres += 1 + in.byte() % 200 + (in.byte() % 100) / 100.0;
    }
    if (metres > 9990) metres = 9990;
  }
  // A kilometre length of 0 puts two points at one road distance.
  for (int k = keyKilometre(s.profiles.front()); k < keyKilometre(s.profiles.back()); ++k) {
    const std::uint8_t b = in.byte();
    s.kmLengths[k] = b % 10 == 0 ? 0.0 : 800.0 + b * 2;
  }
  return s;
}

// A record at the key whose numbers come from the input, each at the scale
// of its field, taken in the order listed.
template <class Record>
struct Scaled {
  float Record::*member;
  float scale;
};

template <class Record>
Record recordAt(const ProfileKey& key, Input& in, std::initializer_list<Scaled<Record>> fields) {
  Record r;
  r.profileKey = key;
  for (const Scaled<Record>& f : fields) r.*f.member = in.value(f.scale);
  return r;
}

using G = GeometryRecord;
using L = LevellingRecord;
using A = AxisLevelRecord;
using T = ThicknessRecord;

GeometryRecord geometryAt(const ProfileKey& key, Input& in) {
  return recordAt<G>(key, in,
                     {{&G::carriagewayWidthLeft, 6}, {&G::carriagewayWidthRight, 6}, {&G::shoulderWidthLeft, 6},
                      {&G::shoulderWidthRight, 6}, {&G::crossSlopeLeft, 10}, {&G::crossSlopeRight, 10}});
}

LevellingRecord levellingAt(const ProfileKey& key, Input& in) {
  return recordAt<L>(key, in,
                     {{&L::referenceLevel, 900}, {&L::referenceReading, 4}, {&L::axisReading, 4},
                      {&L::leftEdgeOffset, 10}, {&L::leftEdgeReading, 4}, {&L::readingLeft375, 4},
                      {&L::readingLeft250, 4}, {&L::readingLeft125, 4}, {&L::rightEdgeOffset, 10},
                      {&L::rightEdgeReading, 4}, {&L::readingRight125, 4}, {&L::readingRight250, 4},
                      {&L::readingRight375, 4}});
}

AxisLevelRecord axisPointAt(const ProfileKey& key, Input& in) {
  return recordAt<A>(key, in,
                     {{&A::referenceLevel, 900}, {&A::referenceReading, 4}, {&A::axisReading, 4},
                      {&A::leftEdgeOffset, 10}});
}

ThicknessRecord designAt(const ProfileKey& key, Input& in) {
  return recordAt<T>(key, in,
                     {{&T::thicknessWearing, 300}, {&T::thicknessIntermediate, 300}, {&T::thicknessBase1, 300},
                      {&T::thicknessBase2, 300}});
}

// Change points at the origin and the end, and a few more, some maybe outside.
std::vector<ProfileKey> changeKeys(const Stretch& s, Input& in) {
  std::vector<ProfileKey> keys = {s.profiles.back(), s.profiles.front()};
  for (int extra = in.byte() % 3; extra > 0; --extra) {
    const ProfileKey& near = s.profiles[in.byte() % s.profiles.size()];
    const double metres = std::max(0.0, keyMetres(near) + static_cast<int>(in.byte()) - 128);
    keys.push_back(keyOf(keyKilometre(near), metres));
  }
  return keys;
}

// Two axis points in each interval, on the kilometre of its first profile.
std::vector<ProfileKey> axisKeys(const Stretch& s, Input& in) {
  std::vector<ProfileKey> keys;
  for (std::size_t i = 0; i + 1 < s.profiles.size(); ++i) {
    const ProfileKey& a = s.profiles[i];
    const ProfileKey& b = s.profiles[i + 1];
    const double from = keyMetres(a);
    const double to = keyKilometre(b) == keyKilometre(a) ? keyMetres(b) : from + 30.0;
    const double share = (1 + in.byte() % 4) / 10.0;
    keys.push_back(keyOf(keyKilometre(a), from + (to - from) * share));
    keys.push_back(keyOf(keyKilometre(a), from + (to - from) * (1 - share)));
  }
  return keys;
}

BatchArguments writeStretchFiles(Input& in) {
  const Stretch s = buildStretch(in);
  std::vector<GeometryRecord> platform, changes;
  std::vector<LevellingRecord> levellings;
  std::vector<AxisLevelRecord> points;
  std::vector<ThicknessRecord> designs;
  for (const ProfileKey& k : s.profiles) {
    // Mostly the zeros of a new index; a profile between two change points
    // at one road distance keeps what is there.
    platform.push_back(in.byte() % 4 == 0 ? geometryAt(k, in) : GeometryRecord{k});
    levellings.push_back(levellingAt(k, in));
  }
  for (const ProfileKey& k : changeKeys(s, in)) changes.push_back(geometryAt(k, in));
  for (const ProfileKey& k : axisKeys(s, in)) points.push_back(axisPointAt(k, in));
  for (const ProfileKey& k : changeKeys(s, in)) designs.push_back(designAt(k, in));
  writeRecords(kPlatformFile, platform);
  writeRecords(kGeometryChangesFile, changes);
  writeRecords(kLevellingFile, levellings);
  writeRecords(kAxisLevellingFile, points);
  writeRecords(kThicknessChangesFile, designs);

  BatchArguments args;
  args.directory = workDirectory();
  args.kmLengths = s.kmLengths;
  // The slopes as their (-2, 2) field gives them, in ratios.
  args.entrySlope = static_cast<float>(static_cast<std::int8_t>(in.byte())) / 1000.0f;
  args.exitSlope = static_cast<float>(static_cast<std::int8_t>(in.byte())) / 1000.0f;
  if (in.byte() % 2 == 0) {
    args.partialFrom = s.profiles[in.byte() % s.profiles.size()];
    args.partialTo = s.profiles[in.byte() % s.profiles.size()];
  }
  return args;
}

BatchArguments writeRawFiles(Input& in) {
  const std::string_view names[] = {kPlatformFile, kGeometryChangesFile, kLevellingFile, kAxisLevellingFile,
                                    kThicknessChangesFile};
  for (std::string_view name : names) writeBytes(name, in.bytes(in.byte() * 2u));
  BatchArguments args;
  args.directory = workDirectory();
  for (int k = 0; k < 4; ++k) args.kmLengths[in.byte() % 8] = in.byte() * 5.0;
  args.entrySlope = 0.01f;
  args.exitSlope = -0.01f;
  return args;
}

// What capavial-batch does after reading its command line.
void runLikeTheBatch(const BatchArguments& args) {
  BatchStretch stretch;
  if (loadBatchStretch(args, stretch)) return;  // refused: nothing to compute
  const ChainResult result = runBatchChain(args, stretch);
  requireFinite(result.whole);
  if (result.partial) requireFinite(*result.partial);
  requireFiniteFile(kPlatformFile, GeometryRecord::length);
  requireFiniteFile(kIntermediateGeometryFile, GeometryRecord::length);
  requireFiniteFile(kRegularizationFile, RegularizationRecord::length);
  requireFiniteFile(kIntermediateRegularizationFile, IntermediateRegularizationRecord::length);
  requireFiniteFile(kLongitudinalFile, LongitudinalRecord::length);
  // Pictures of the measurements, as the measurement screen builds them.
  const MeasurementPictures pictures = measurementPictures(result.whole);
  formatPicture(result.whole.total, pictures.volume);
  formatPicture(result.whole.surface, pictures.surface);
}

// ---- the readers and the pictures on the input's raw bytes ----

template <class Record>
void decodeAndShow(const std::string& bytes) {
  static const std::string_view pictures[] = {"###.###_ m", "#.###_ m", "#.###_ m  ;", "+##.##_ m", "+##.##_ %",
                                              "###.##_ %",  "###.###_ %", "####_ mm", "####_ mm ;", "#.##",
                                              "+##.##",     "####.###",   "#.###",    "####"};
  if (bytes.size() < static_cast<std::size_t>(Record::length)) return;
  Record r;
  decodeRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()), r);
  if constexpr (requires { untypableValue(r); }) untypableValue(r);
  std::uint8_t again[Record::length];
  encodeRecord(r, again);
  for (std::size_t at = 11; at < static_cast<std::size_t>(Record::length); at += 4) {
    float v;
    std::memcpy(&v, again + at, 4);
    for (std::string_view p : pictures) formatPicture(v, p);
    formatPlain(v);
    measurementPicture(v, ".###_ m3");
  }
}

void readersAndPictures(Input& in) {
  const std::string bytes = in.bytes(79);
  decodeAndShow<GeometryRecord>(bytes);
  decodeAndShow<LevellingRecord>(bytes);
  decodeAndShow<AxisLevelRecord>(bytes);
  decodeAndShow<RegularizationRecord>(bytes);
  decodeAndShow<IntermediateRegularizationRecord>(bytes);
  decodeAndShow<LongitudinalRecord>(bytes);
  decodeAndShow<ThicknessRecord>(bytes);
  // A picture of the input's own bytes, tail and all.
  const std::string picture = in.bytes(in.byte() % 16);
  formatPicture(in.anyBits(), picture);
  formatPicture(static_cast<double>(in.anyBits()) * 1e200, picture);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  Input in{data, size};
  const bool raw = in.byte() % 4 == 0;
  emptyWorkDirectory();
  setStartDirectory(workDirectory());
  installDeviceErrorHook({});
  try {
    readersAndPictures(in);
    runLikeTheBatch(raw ? writeRawFiles(in) : writeStretchFiles(in));
  } catch (const EndProgram&) {
    // A disk error of this machine, not a finding.
  }
  return 0;
}
