// capavial-batch on damaged and foreign files: it works, or it refuses in one
// line naming the file, the key and the field, and never writes a NaN or an
// infinity into a file.

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <random>
#include <set>

#include "batch_files.h"

namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

struct BadFiles : testing::Test, BatchFiles {
  // Puts value into field f (0-based, after the key) of record r (1-based) of a file on disk.
  void poke(const std::string& file, int recordLength, int r, int f, float value) {
    std::string bytes = wd.dir.read(file);
    const auto at = static_cast<std::size_t>((r - 1) * recordLength + 11 + 4 * f);
    ASSERT_LE(at + 4, bytes.size());
    const auto bits = std::bit_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[at + static_cast<std::size_t>(i)] = static_cast<char>(bits >> (8 * i));
    wd.dir.write(file, bytes);
  }
};

// Every number of every record of the files a run writes, and of the
// computed fields of LEVELING.DAT and PLATFORM.DAT, is finite.
template <class Record>
void expectFiniteFile(const WorkingDirectory& wd, const std::string& name, int fields) {
  const std::string bytes = wd.dir.read(name);
  for (std::size_t at = 0; at + Record::length <= bytes.size(); at += Record::length)
    for (int f = 0; f < fields; ++f) {
      float v;
      std::memcpy(&v, bytes.data() + at + 11 + 4 * f, 4);
      EXPECT_TRUE(std::isfinite(v)) << name << " record " << at / Record::length + 1 << " field " << f << ": " << v;
    }
}

void expectNothingNonFinite(const WorkingDirectory& wd) {
  expectFiniteFile<GeometryRecord>(wd, "PLATFORM.DAT", 6);
  expectFiniteFile<GeometryRecord>(wd, "INTERPLA.DAT", 6);
  expectFiniteFile<RegularizationRecord>(wd, "REGTRANS.DAT", 14);
  expectFiniteFile<IntermediateRegularizationRecord>(wd, "INTERREG.DAT", 7);
  expectFiniteFile<LongitudinalRecord>(wd, "LONREGUL.DAT", 10);
  expectFiniteFile<ThicknessRecord>(wd, "STRUCTAL.DAT", 4);
}

TEST_F(BadFiles, AValueNoFormCanTypeIsRefusedNamingTheFileTheKeyAndTheField) {
  const struct {
    const char* file;
    int length, record, field;
    float value;
    const char* message;
  } cases[] = {
      // LEVELING.DAT record 3 is 12+980; field 2 is axisReading.
      {"LEVELING.DAT", 79, 3, 2, kNaN,
       "LEVELING.DAT: record \" 12+ 980.00\", field axisReading holds nan, a value no form can type"},
      {"PERALTES.DAT", 35, 1, 4, kInf,
       "PERALTES.DAT: record \" 13+ 060.00\", field crossSlopeLeft holds inf, a value no form can type"},
      {"THICKNES.DAT", 27, 2, 3, -3e38f,
       "THICKNES.DAT: record \" 13+ 060.00\", field thicknessBase2 holds -3e+38, a value no form can type"},
      {"INTERLEV.DAT", 27, 2, 0, 3e38f,
       "INTERLEV.DAT: record \" 13+ 005.00\", field referenceLevel holds 3e+38, a value no form can type"},
      // A staff reading of 10 km: beyond the (1, 3) field by more than three orders.
      {"LEVELING.DAT", 79, 1, 7, 1e4f,
       "LEVELING.DAT: record \" 13+ 060.00\", field readingLeft375 holds 10000, a value no form can type"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    writeFiles();
    poke(c.file, c.length, c.record, c.field, c.value);
    const std::string before = wd.dir.read(c.file);
    const BatchRun r = runOnDisk(standardArguments());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, std::string("capavial-batch: ") + c.message + "\n");
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(wd.dir.read(c.file), before);
    EXPECT_FALSE(wd.dir.exists("LONREGUL.DAT"));
  }
}

// Odd values that a form could not type but the field's picture is near to
// still work; values in what the run does not read change nothing.
TEST_F(BadFiles, WhatTheRunDoesNotReadMayHoldAnything) {
  const BatchRun plain = run(standardArguments());
  ASSERT_EQ(plain.status, 0) << plain.err;
  writeFiles();
  poke("LEVELING.DAT", 79, 2, 2, kNaN);    // 13+000 is not a profile: its levelling is dropped
  poke("LEVELING.DAT", 79, 3, 5, kInf);    // usableLeftOffset, computed from the readings
  poke("INTERLEV.DAT", 27, 1, 3, kNaN);    // an edge offset of a reading taken at the axis
  const BatchRun r = runOnDisk(standardArguments());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, plain.out);
  expectNothingNonFinite(wd);
}

TEST_F(BadFiles, KeysThatAreNotProfileKeysOrTwiceInAFileAreRefused) {
  const struct {
    const char* name;
    std::function<void(BatchFiles&)> change;
    const char* message;
  } cases[] = {
      {"garbage", [](BatchFiles& s) { s.profiles[0].profileKey = makeKey(" 13+ 0\x01" "0.00"); },
       "PLATFORM.DAT: the key \" 13+ 0\\x010.00\" is not a profile key"},
      {"foreign layout", [](BatchFiles& s) { s.profiles[0].profileKey = makeKey("13+20.00   "); },
       "PLATFORM.DAT: the key \"13+20.00   \" is not a profile key"},
      {"two profiles", [](BatchFiles& s) { s.profiles.push_back(GeometryRecord{key(13, 20)}); },
       "PLATFORM.DAT holds two records of key \" 13+ 020.00\""},
      {"two levellings", [](BatchFiles& s) { s.levellings.push_back(levelling(key(13, 20), 50.0f)); },
       "LEVELING.DAT holds two records of key \" 13+ 020.00\""},
      {"two axis points", [](BatchFiles& s) { s.axisPoints[1].profileKey = key(12, 990); },
       "INTERLEV.DAT holds two records of key \" 12+ 990.00\""},
      {"two change points", [](BatchFiles& s) { s.changes.push_back(geometry(key(13, 60))); },
       "PERALTES.DAT holds two records of key \" 13+ 060.00\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BatchFiles s;
    c.change(s);
    const BatchRun r = s.run(s.standardArguments());
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, std::string("capavial-batch: ") + c.message + "\n");
  }
}

TEST_F(BadFiles, TrailingPartialRecordsAndAStaleRegtransAreIgnored) {
  const BatchRun plain = run(standardArguments());
  ASSERT_EQ(plain.status, 0) << plain.err;
  writeFiles();
  for (const char* file : {"PLATFORM.DAT", "PERALTES.DAT", "LEVELING.DAT", "INTERLEV.DAT", "THICKNES.DAT"})
    wd.dir.write(file, wd.dir.read(file) + std::string(10, '\x7f'));
  // REGTRANS.DAT of another length than LEVELING.DAT: it is rebuilt from the levellings.
  wd.dir.write("REGTRANS.DAT", std::string(67 * 9 + 5, '\xff'));
  const BatchRun r = runOnDisk(standardArguments());
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, plain.out);
  EXPECT_EQ(wd.dir.read("REGTRANS.DAT").size(), 3u * 67);
  expectNothingNonFinite(wd);
}

TEST_F(BadFiles, AnEmptyPlatformFileWithTheOthersFullIsRefused) {
  writeFiles();
  wd.dir.write("PLATFORM.DAT", "");
  const BatchRun r = runOnDisk(standardArguments());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "capavial-batch: PLATFORM.DAT holds 0 profiles; at least three are needed\n");
}

// Two numbers of the entry files, chosen at random, set to NaN, an infinity
// or 3e38 of either sign: the run refuses, or the numbers were in what it does
// not read; either way no file it writes holds a number that is not finite.
TEST_F(BadFiles, RandomBadNumbersAreRefusedAndNeverWritten) {
  struct File {
    const char* name;
    int length, records;
    std::vector<const char*> fields;
  };
  const std::vector<File> files = {
      {"PLATFORM.DAT", 35, 3, {"carriagewayWidthLeft", "carriagewayWidthRight", "shoulderWidthLeft",
                               "shoulderWidthRight", "crossSlopeLeft", "crossSlopeRight"}},
      {"PERALTES.DAT", 35, 2, {"carriagewayWidthLeft", "carriagewayWidthRight", "shoulderWidthLeft",
                               "shoulderWidthRight", "crossSlopeLeft", "crossSlopeRight"}},
      {"LEVELING.DAT", 79, 4, {"referenceLevel", "referenceReading", "axisReading", "leftEdgeOffset",
                               "leftEdgeReading", "usableLeftOffset", "usableLeftReading", "readingLeft375",
                               "readingLeft250", "readingLeft125", "rightEdgeOffset", "rightEdgeReading",
                               "usableRightOffset", "usableRightReading", "readingRight125", "readingRight250",
                               "readingRight375"}},
      {"INTERLEV.DAT", 27, 4, {"referenceLevel", "referenceReading", "axisReading", "leftEdgeOffset"}},
      {"THICKNES.DAT", 27, 2, {"thicknessWearing", "thicknessIntermediate", "thicknessBase1", "thicknessBase2"}},
  };
  // Read by no step: the usable ends of LEVELING.DAT (computed from the
  // readings), all of the levelling of 13+000 (record 2, not a profile), and
  // the edge offsets of axis points levelled at the axis (all of them here).
  auto unread = [](const std::string& file, int record, const std::string& field) {
    if (file == "LEVELING.DAT") return record == 2 || field.starts_with("usable");
    return file == "INTERLEV.DAT" && field == "leftEdgeOffset";
  };
  const float bad[] = {kNaN, kInf, -kInf, 3e38f, -3e38f};
  std::mt19937 random(13);
  int refused = 0, ran = 0;
  for (int run = 0; run < 400; ++run) {
    for (const char* output : {"INTERPLA.DAT", "REGTRANS.DAT", "INTERREG.DAT", "LONREGUL.DAT", "STRUCTAL.DAT"})
      std::remove((wd.dir.path + "/" + output).c_str());
    writeFiles();
    std::string picked;
    bool allUnread = true;
    std::set<std::string> named;  // "FILE.DAT: record \"key\", field name"
    for (int k = 0; k < 2; ++k) {
      const File& file = files[random() % files.size()];
      const int record = 1 + static_cast<int>(random() % static_cast<unsigned>(file.records));
      const int field = static_cast<int>(random() % file.fields.size());
      const float value = bad[random() % 5];
      poke(file.name, file.length, record, field, value);
      const std::string bytes = wd.dir.read(file.name);
      const std::string key = bytes.substr(static_cast<std::size_t>((record - 1) * file.length), 11);
      named.insert(std::string(file.name) + ": record \"" + key + "\", field " + file.fields[field] + " holds ");
      char shown[32];
      std::snprintf(shown, sizeof shown, "%g", static_cast<double>(value));
      picked += std::string(file.name) + " " + std::to_string(record) + " " + file.fields[field] + " " + shown + "; ";
      allUnread = allUnread && unread(file.name, record, file.fields[field]);
    }
    SCOPED_TRACE(picked);
    const BatchRun r = runOnDisk(standardArguments());
    if (r.status == 2) {
      ++refused;
      bool namesOne = false;
      for (const std::string& n : named) namesOne = namesOne || r.err.find(n) != std::string::npos;
      EXPECT_TRUE(namesOne) << r.err;
      EXPECT_FALSE(wd.dir.exists("LONREGUL.DAT"));
    } else {
      ++ran;
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_TRUE(allUnread) << r.out;
      for (const auto& [name, value] : values(r.out)) EXPECT_TRUE(std::isfinite(value)) << name;
      expectNothingNonFinite(wd);
    }
    if (HasFailure()) break;
  }
  RecordProperty("refused", refused);
  RecordProperty("ran", ran);
  std::cout << "[ 400 runs with two bad numbers: " << refused << " refused, " << ran
            << " ran with the bad numbers where nothing reads them ]\n";
}

}  // namespace

namespace {

// Kilometre 12 is 500 m long, so the change points 12+500 and 13+000 stand at
// one road distance: no line runs between them, and the profile 12+600 (in
// key order between them) keeps the geometry PLATFORM.DAT held.
struct ZeroLengthChange : testing::Test, BatchFiles {
  ZeroLengthChange() {
    profiles = {GeometryRecord{key(12, 400)}, GeometryRecord{key(12, 600)}, GeometryRecord{key(13, 300)}};
    changes = {geometry(key(12, 400)), geometry(key(12, 500)), geometry(key(13, 0)), geometry(key(13, 300))};
    levellings = {levelling(key(12, 400), 100.0f), levelling(key(12, 600), 100.0f), levelling(key(13, 300), 100.0f)};
    axisPoints = {axisPoint(key(12, 450), 1.5f), axisPoint(key(12, 550), 1.5f), axisPoint(key(12, 700), 1.5f),
                  axisPoint(key(13, 100), 1.5f)};
    designs = {design(key(12, 400)), design(key(13, 300))};
  }
  std::string arguments() const { return wd.dir.path + " --km-lengths 12=500 --entry-slope 1 --exit-slope 1"; }
};

TEST_F(ZeroLengthChange, TheGeometryAProfileKeepsIsCheckedToo) {
  const BatchRun plain = run(arguments());
  ASSERT_EQ(plain.status, 0) << plain.err;
  profiles[1].carriagewayWidthLeft = kNaN;
  const BatchRun r = run(arguments());
  EXPECT_EQ(r.status, 2) << r.out;
  EXPECT_EQ(r.err, "capavial-batch: PLATFORM.DAT: record \" 12+ 600.00\", field carriagewayWidthLeft holds nan, a "
                   "value no form can type\n");
}

}  // namespace
