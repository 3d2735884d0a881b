// The contract stretch of tests/fixtures/contract through capavial-batch:
// 17 profiles over kilometres 12 to 14, worked out field by field by
// work_out.py from the rules of the calculations, not from this program.
// The test writes the input files byte by byte from inputs.txt, runs the
// batch with the stretch's kilometre lengths, slopes and partial range, and
// compares every field of every file left and every measurement with
// expected.txt.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "batch_files.h"

namespace {

const std::string kFixture = std::string(CAPAVIAL_FIXTURES_DIR) + "/contract/";

struct FieldLine {
  int record = 0, offset = 0;
  std::string name, value;  // value: "[key]", "blank" or a single written exactly
};

struct FixtureFile {
  int length = 0, count = 0;
  std::vector<FieldLine> fields;
};

struct Fixture {
  std::map<std::string, FixtureFile> files;  // "NAME:stage" for earlier states
  std::map<std::string, double> measures;
  std::string arguments;
};

Fixture readFixture(const std::string& name) {
  std::ifstream in(kFixture + name);
  EXPECT_TRUE(in.good()) << kFixture + name;
  Fixture f;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string head;
    words >> head;
    if (head == "arguments") {
      std::getline(words >> std::ws, f.arguments);
    } else if (head == "file") {
      std::string file;
      FixtureFile ff;
      words >> file >> ff.length >> ff.count;
      f.files[file] = ff;
    } else if (head == "measure") {
      std::string measure;
      double value;
      words >> measure >> value;
      f.measures[measure] = value;
    } else if (head != "screen") {
      FieldLine field;
      words >> field.record >> field.offset >> field.name;
      std::getline(words >> std::ws, field.value);
      f.files.at(head).fields.push_back(field);
    }
  }
  return f;
}

bool isKey(const FieldLine& f) { return f.offset == 0; }
std::string keyText(const FieldLine& f) { return f.value.substr(1, f.value.size() - 2); }
float singleOf(const FieldLine& f) { return std::strtof(f.value.c_str(), nullptr); }

std::string encode(const FixtureFile& file) {
  std::string bytes(static_cast<std::size_t>(file.length * file.count), '\0');
  for (const FieldLine& f : file.fields) {
    char* at = bytes.data() + static_cast<std::ptrdiff_t>((f.record - 1) * file.length + f.offset);
    if (isKey(f)) {
      std::memcpy(at, keyText(f).data(), 11);
    } else if (f.value == "blank") {
      std::memcpy(at, "    ", 4);
    } else {
      const float v = singleOf(f);
      std::uint32_t bits;
      std::memcpy(&bits, &v, 4);
      for (int i = 0; i < 4; ++i) at[i] = static_cast<char>((bits >> (8 * i)) & 0xFF);
    }
  }
  return bytes;
}

float decodeSingle(const char* at) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(static_cast<unsigned char>(at[i])) << (8 * i);
  float v;
  std::memcpy(&v, &bits, 4);
  return v;
}

// The worked values round to a single at the very places the program does
// (after each interpolation, and wherever a value is stored), from the same
// typed values, so a field may differ from them only by how a double
// expression came out before its last rounding: two units in the last place
// of the field's own magnitude. Anything more is another order of
// operations, which moves levels of 600 m by whole units and thicknesses
// and slopes derived from them by far more.
bool closeEnough(float actual, float expected) {
  const float scale = std::max(std::fabs(actual), std::fabs(expected));
  const float ulp = std::nextafter(scale, INFINITY) - scale;
  return std::fabs(actual - expected) <= 2 * ulp;
}

std::string describe(const std::string& file, const FieldLine& f) {
  return file + " record " + std::to_string(f.record) + " " + f.name;
}

void compareFile(const std::string& name, const FixtureFile& expected, const std::string& bytes) {
  SCOPED_TRACE(name);
  ASSERT_EQ(bytes.size(), static_cast<std::size_t>(expected.length * expected.count)) << "record count";
  for (const FieldLine& f : expected.fields) {
    const char* at = bytes.data() + (f.record - 1) * expected.length + f.offset;
    if (isKey(f)) {
      EXPECT_EQ(std::string(at, 11), keyText(f)) << describe(name, f);
    } else if (f.value == "blank") {
      EXPECT_EQ(std::string(at, 4), "    ") << describe(name, f) << " is not blank: " << decodeSingle(at);
    } else if (std::string(at, 4) == "    ") {
      ADD_FAILURE() << describe(name, f) << " is blank, worked out " << f.value;
    } else {
      const float actual = decodeSingle(at), wanted = singleOf(f);
      EXPECT_TRUE(closeEnough(actual, wanted))
          << describe(name, f) << ": " << std::setprecision(9) << actual << ", worked out " << wanted;
    }
  }
}

TEST(ContractStretch, EveryFileAndMeasurementAsWorkedOut) {
  const Fixture inputs = readFixture("inputs.txt");
  const Fixture expected = readFixture("expected.txt");
  ASSERT_EQ(inputs.files.size(), 5u);
  // The run's own working directory, with the contract's files in place of
  // the small stretch's.
  BatchFiles run;
  const TempDir& dir = run.wd.dir;
  for (const auto& [name, file] : inputs.files) dir.write(name, encode(file));

  const BatchRun r = run.runOnDisk(dir.path + " " + expected.arguments);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");

  std::set<std::string> left;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path))
    left.insert(entry.path().filename().string());
  for (const char* capture : {"run.sh", "out.txt", "err.txt"}) left.erase(capture);
  std::set<std::string> wanted;
  for (const auto& [name, file] : expected.files)
    if (name.find(':') == std::string::npos) wanted.insert(name);
  EXPECT_EQ(left, wanted) << "STRUCTAL.DAT is deleted once read; nothing else is left";

  for (const std::string& name : wanted) compareFile(name, expected.files.at(name), dir.read(name));

  // The measurements sum in double over singles read from the files; fields
  // a couple of units in the last place apart move them by a few parts in
  // ten million.
  const auto printed = values(r.out);
  EXPECT_EQ(printed.size(), expected.measures.size()) << r.out;
  for (const auto& [name, value] : expected.measures) {
    SCOPED_TRACE(name);
    ASSERT_EQ(printed.count(name), 1u) << r.out;
    EXPECT_NEAR(printed.at(name), value, 1e-6 * std::max(1.0, std::fabs(value)));
  }
}

}  // namespace
