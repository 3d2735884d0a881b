// capavial-grade run as a user runs it, on stretches the batch has finished:
// the promises of the optimal grade checked on what it prints and writes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

// The benchmarks' stretch generator; its helpers for the benchmarks go unused here.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#include "../../bench/generated_stretch.h"
#pragma GCC diagnostic pop
#include "calc/interpolation.h"
#include "platform/folder_lock.h"
#include "store/folder_state.h"
#include "tools/csv_fixture.h"

namespace {

// Reads the output as pairs of a name and a number. A name that occurs twice keeps its last value,
// and a value that is not a number counts as 0.
std::map<std::string, double> figures(const std::string& out) {
  std::map<std::string, double> v;
  std::istringstream lines(out);
  std::string name, value;
  while (lines >> name >> value) v[name] = std::strtod(value.c_str(), nullptr);
  return v;
}

// Cuts the bytes into pieces of Record::length and decodes each; an incomplete piece at the end is
// left out. The map sorts by key, which later code uses to find the first two points of the line,
// and of two records with the same key the later one stays.
template <class Record>
std::map<ProfileKey, Record> recordsOf(const std::string& bytes) {
  std::map<ProfileKey, Record> records;
  for (std::size_t at = 0; at + Record::length <= bytes.size(); at += Record::length) {
    Record r;
    decodeRecord(reinterpret_cast<const std::uint8_t*>(bytes.data() + at), r);
    records[r.profileKey] = r;
  }
  return records;
}

// For folders the tool made itself, which are not a TempDir of the test. A file that cannot be
// opened reads as an empty text.
std::string TempDirFile(const std::string& folder, const std::string& name) {
  std::ifstream in(folder + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ToolRun runGrade(const std::string& arguments, const TempDir& scratch) {
  return runProgram(CAPAVIAL_GRADE_BINARY, arguments, scratch);
}

// The generated stretch of the benchmarks (a profile every 20 m, kilometres
// of 1000 m, slopes of 0.40 %) as capavial-batch finishes it.
struct FinishedStretch {
  // The finished run lives in dir, the DIR of the tool. Its outputs go to scratch, because a DIR2
  // or a table inside DIR is refused.
  TempDir dir, scratch;
  std::string kmLengths;
  IndexArray profiles, points;
  // Built from the same lengths the tools are given, so the tests measure distances along the road
  // for themselves.
  KmLengthTable table;

  explicit FinishedStretch(int profileCount) {
    // Must come first: the generator and loadKeyIndex are passed no folder and work in the start
    // directory.
    setStartDirectory(dir.path);
    generateStretch(profileCount);
    std::map<int, double> lengths;
    // Runs up to the kilometre where the stretch would go on, not just the last one used. 40
    // profiles give only kilometre 0 (800 / 1000 = 0), while 700 give 0 to 14 although the last
    // profile lies in 13.
    for (int km = 0; km <= profileCount * 20 / 1000; ++km) {
      kmLengths += (km ? "," : "") + std::to_string(km) + "=1000";
      lengths[km] = 1000;
    }
    loadKeyIndex(std::string(kPlatformFile), GeometryRecord::length, profiles);
    buildKmLengthTable(profiles, lengths, table);
    const ToolRun batch = runProgram(CAPAVIAL_BATCH_BINARY,
                                     dir.path + " --km-lengths " + kmLengths + " --entry-slope 0.40 --exit-slope 0.40",
                                     scratch);
    // An ASSERT cannot be used in a constructor, as it returns from the function. A failed batch
    // is therefore recorded here and the test goes on.
    EXPECT_EQ(batch.status, 0) << batch.err;
  }
  std::string arguments(const std::string& into, const std::string& more = "") const {
    return dir.path + " --into " + into + " --km-lengths " + kmLengths + " " + more;
  }
};

struct CsvPoint {
  ProfileKey key;
  double y, classicZ, z, classicRaise, raise;
};

std::vector<CsvPoint> readPoints(const std::string& text) {
  std::vector<CsvPoint> points;
  std::istringstream lines(text);
  std::string line;
  std::getline(lines, line);
  // The cells below are read by position, so a renamed or moved column has to fail here.
  EXPECT_EQ(line, "profileKey,y,classic_z,optimal_z,classic_raise,optimal_raise");
  while (std::getline(lines, line)) {
    std::istringstream cells(line);
    std::string key, cell;
    std::getline(cells, key, ',');
    CsvPoint p{};
    const auto plus = key.find('+');
    // The key is split at the plus sign into kilometre and metres: 12+980.00 gives 12 and 980.
    p.key = keyOf(std::stoi(key.substr(0, plus)), std::stod(key.substr(plus + 1)));
    // The pointers stand in the order of the columns, so a new column needs its place here and in
    // the header text above.
    for (double* v : {&p.y, &p.classicZ, &p.z, &p.classicRaise, &p.raise}) {
      std::getline(cells, cell, ',');
      *v = std::strtod(cell.c_str(), nullptr);
    }
    points.push_back(p);
  }
  return points;
}

// Every promise of a written grade: never below the line before, the ends
// kept, each change of grade within L / Kc and L / Ks to 1e-9.
void expectGradeWithinBounds(const std::vector<CsvPoint>& p, const KmLengthTable& table, double kc, double ks) {
  // With fewer than three points there is no change of grade to check. The ASSERT leaves only this
  // function, so the calling test continues.
  ASSERT_GE(p.size(), 3u);
  // The ends are compared exactly, without a tolerance, since they are kept and not merely
  // approached.
  EXPECT_EQ(p.front().z, p.front().y);
  EXPECT_EQ(p.back().z, p.back().y);
  // Counted over the whole line and checked once at the end, so a bad grade gives one message
  // instead of one for each of thousands of points.
  std::size_t below = 0, outside = 0;
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i].z < p[i].y) ++below;
    if (i == 0 || i + 1 == p.size()) continue;
    const double d0 = roadDistance(table, p[i - 1].key, p[i].key), d1 = roadDistance(table, p[i].key, p[i + 1].key);
    // The grade after the point less the grade before it: positive in a sag, negative on a crest.
    // From -1 % to +1 % the change is 0.02.
    const double change = (p[i + 1].z - p[i].z) / d1 - (p[i].z - p[i - 1].z) / d0;
    // Half the distance between the neighbours. With points 10 m apart and K = 500 the change may
    // be 10 / 500 = 0.02, so the example above just passes.
    const double length = (d0 + d1) / 2;
    if (change < -length / kc - 1e-9 || change > length / ks + 1e-9) ++outside;
  }
  EXPECT_EQ(below, 0u);
  EXPECT_EQ(outside, 0u);
}

class GeneratedStretches : public testing::TestWithParam<int> {};

TEST_P(GeneratedStretches, TheSmoothestGradeForTheClassicMix) {
  const FinishedStretch s(GetParam());
  const auto before = filesIn(s.dir.path);
  const std::string into = s.scratch.path + "/optimal", csv = s.scratch.path + "/points.csv";
  // Neither --kc nor --ks is given, so the tool looks for the largest K, the same for crests and
  // sags, that the classic volume of mix can pay for.
  const ToolRun r = runGrade(s.arguments(into, "--csv " + csv), s.scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(filesIn(s.dir.path), before) << "DIR is never written";

  const auto f = figures(r.out);
  // Distinct names are counted, so a figure added to the output or taken out of it needs this
  // number changed too.
  EXPECT_EQ(f.size(), 13u) << r.out;
  EXPECT_EQ(f.at("kc"), f.at("ks"));
  EXPECT_LE(f.at("optimal_raise_volume"), f.at("classic_raise_volume") * (1 + 1e-9));
  // K is the length divided by the change of grade, so a larger K is a gentler curve, and the
  // sharpest crest found may not fall below the bound.
  EXPECT_GE(f.at("optimal_min_k_crest"), f.at("kc") * (1 - 1e-9));
  EXPECT_GE(f.at("optimal_min_k_sag"), f.at("kc") * (1 - 1e-9));
  const auto points = readPoints(s.scratch.read("points.csv"));
  // N profiles with two points between each pair of neighbours make N + 2 (N - 1) = 3 N - 2
  // points, 118 for 40 profiles.
  ASSERT_EQ(points.size(), static_cast<std::size_t>(3 * GetParam() - 2));
  expectGradeWithinBounds(points, s.table, f.at("kc"), f.at("ks"));

  // A K 0.1 % larger needs more than the classic mix, or no grade meets it.
  const double k = f.at("kc") * 1.001;
  char bounds[80];
  std::snprintf(bounds, sizeof bounds, "--kc %.6f --ks %.6f", k, k);
  // Written to a folder of its own, because the first one is no longer empty and would be refused.
  const ToolRun larger = runGrade(s.arguments(s.scratch.path + "/larger", bounds), s.scratch);
  // Either outcome shows that the K found is the largest to within 0.1 %: a sharper demand costs
  // more mix than the classic grade, or ends with the status of a standard that cannot be met.
  if (larger.status == 0)
    EXPECT_GT(figures(larger.out).at("optimal_raise_volume"), f.at("classic_raise_volume"));
  else
    EXPECT_EQ(larger.status, 2) << larger.err;
  EXPECT_EQ(filesIn(s.dir.path), before);
}

TEST_P(GeneratedStretches, ADesignStandard) {
  const FinishedStretch s(GetParam());
  const auto before = filesIn(s.dir.path);
  const std::string into = s.scratch.path + "/standard", csv = s.scratch.path + "/points.csv";
  const ToolRun r = runGrade(s.arguments(into, "--kc 1500 --ks 1000 --csv " + csv), s.scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto f = figures(r.out);
  EXPECT_EQ(f.at("kc"), 1500);
  EXPECT_EQ(f.at("ks"), 1000);
  // Two different values show that the bounds are not mixed up: over 10 m a crest may turn by 10 /
  // 1500 = 0.0067, a sag by 10 / 1000 = 0.01. The volume is not compared here, since a given
  // standard may need more than the classic one.
  expectGradeWithinBounds(readPoints(s.scratch.read("points.csv")), s.table, 1500, 1000);
  EXPECT_EQ(filesIn(s.dir.path), before);
}

// DIR2 holds the run with the optimal grade: LONREGUL.DAT its levels, and the
// thicknesses raised by the optimal raise alone, not on top of the classic one.
TEST(GradeFolder, TheThicknessesCarryTheOptimalRaiseInsteadOfTheClassicOne) {
  const FinishedStretch s(40);
  const std::string into = s.scratch.path + "/optimal", csv = s.scratch.path + "/points.csv";
  const ToolRun r = runGrade(s.arguments(into, "--kc 2000 --ks 2000 --csv " + csv), s.scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  // The first map is DIR with the classic results, the second the new folder with the optimal
  // ones.
  const auto before = filesIn(s.dir.path), after = filesIn(into);
  const auto classicProfiles = recordsOf<RegularizationRecord>(before.at("REGTRANS.DAT"));
  const auto optimalProfiles = recordsOf<RegularizationRecord>(after.at("REGTRANS.DAT"));
  const auto classicPoints = recordsOf<IntermediateRegularizationRecord>(before.at("INTERREG.DAT"));
  const auto optimalPoints = recordsOf<IntermediateRegularizationRecord>(after.at("INTERREG.DAT"));
  const auto line = recordsOf<LongitudinalRecord>(after.at("LONREGUL.DAT"));
  std::size_t raised = 0;
  for (const CsvPoint& p : readPoints(s.scratch.read("points.csv"))) {
    SCOPED_TRACE(std::string(p.key.text()));
    // Stops before at() below, which would throw for a key that is missing.
    ASSERT_EQ(line.count(p.key), 1u);
    // The table gives the level with enough digits that rounding it to a single yields exactly the
    // value stored in the record.
    EXPECT_EQ(line.at(p.key).finalAxisLevel, static_cast<float>(p.z));
    EXPECT_EQ(line.at(p.key).axisLevelBefore, static_cast<float>(p.y));
    // The stored levels are singles: the raise in mm moves by their rounding.
    const double change = (line.at(p.key).finalAxisLevel - p.classicZ) * 1000;
    // More than 1 mm counts as raised. Without such a point the comparisons would say little about
    // how a raise reaches the thicknesses.
    if (p.raise > 0.001) ++raised;
    // Profiles and the points between them are stored in separate files, so the key decides which
    // pair of records is compared.
    if (classicProfiles.count(p.key)) {
      EXPECT_NEAR(optimalProfiles.at(p.key).thicknessUsableLeft - classicProfiles.at(p.key).thicknessUsableLeft,
                  change, 1e-3);
      EXPECT_NEAR(optimalProfiles.at(p.key).thicknessAxis - classicProfiles.at(p.key).thicknessAxis, change, 1e-3);
    } else {
      EXPECT_NEAR(optimalPoints.at(p.key).thicknessUsableRight - classicPoints.at(p.key).thicknessUsableRight,
                  change, 1e-3);
    }
  }
  EXPECT_GT(raised, 0u) << "the standard raises some points";
  // The grades of the file follow its final levels.
  const auto it = std::next(line.begin());
  // The slope is kept with the later of two points: the second record holds the grade from the
  // first point to itself.
  EXPECT_NEAR(it->second.axisSlope,
              (it->second.finalAxisLevel - line.begin()->second.finalAxisLevel) /
                  roadDistance(s.table, line.begin()->first, it->first),
              1e-6);
}

TEST(GradeFolder, ARaiseLimitWithoutAStandardIntoAnEmptyFolder) {
  const FinishedStretch s(40);
  // The table may lie inside the new folder. It is written there together with the run and must
  // not make the folder count as occupied.
  const std::string into = s.scratch.path + "/optimal", csv = into + "/points.csv";
  std::filesystem::create_directory(into);
  const ToolRun r = runGrade(s.arguments(into, "--max-raise 0.005 --csv " + csv), s.scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  const auto f = figures(r.out);
  // The limit of 5 mm is checked twice, on the printed figure and on each point of the table
  // below.
  EXPECT_LE(f.at("optimal_max_raise"), 0.005 + 1e-9);
  EXPECT_LE(f.at("optimal_raise_volume"), f.at("classic_raise_volume") * (1 + 1e-9));
  const auto points = readPoints(s.scratch.read("optimal/points.csv"));
  for (const CsvPoint& p : points) EXPECT_LE(p.raise, 0.005 + 1e-9);
  expectGradeWithinBounds(points, s.table, f.at("kc"), f.at("ks"));
  // The empty folder is now the run's copy, its table beside the data files;
  // DIR's lock file, which names DIR's holder, stays in DIR.
  auto copied = filesIn(into);
  // erase returns how many entries it removed, so this also proves that the table is there, and it
  // leaves only the copied files in the map.
  EXPECT_EQ(copied.erase("points.csv"), 1u);
  // Only the names are compared, as the contents of the result files may differ from DIR's.
  for (const auto& [name, bytes] : filesIn(s.dir.path)) EXPECT_EQ(copied.count(name), 1u) << name;
  // Asked for by path, because filesIn leaves the lock file out of its listing.
  EXPECT_TRUE(std::filesystem::exists(s.dir.path + "/" + kFolderLockFile));
  EXPECT_FALSE(std::filesystem::exists(into + "/" + kFolderLockFile));
}

TEST(GradeFolder, AFolderAWriterHoldsIsNotCopied) {
  const FinishedStretch s(40);
  FolderLock writer;
  // The test holds the folder under the batch's name, as if a run were still writing. A copy made
  // now could mix old files with new ones.
  ASSERT_TRUE(lockFolder(writer, s.dir.path, FolderAccess::Write, "capavial-batch").taken);
  const ToolRun r = runGrade(s.arguments(s.scratch.path + "/optimal"), s.scratch);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find(" is in use by capavial-batch"), std::string::npos) << r.err;
  // The refusal has to come before DIR2 is created, not only before it is filled.
  EXPECT_FALSE(std::filesystem::exists(s.scratch.path + "/optimal"));
}

TEST(GradeFolder, TheLengthsTheFolderRemembersAndTheStateOfTheNewFolder) {
  // 700 profiles 20 m apart run over kilometres 0 to 13; the batch was given
  // lengths for 0 to 14, and the folder remembers those.
  const FinishedStretch s(700);
  const std::string into = s.scratch.path + "/optimal";
  // Written out instead of using arguments(), which adds --km-lengths and would hide what the
  // folder remembers.
  const ToolRun r = runGrade(s.dir.path + " --into " + into + " --kc 3000 --ks 3000", s.scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string lengths;
  for (int km = 0; km <= 14; ++km) lengths += (km ? "," : "") + std::to_string(km) + "=1000.00";
  EXPECT_EQ(r.err, "capavial-grade: from ESTADO.TXT: --km-lengths " + lengths + "\n");
  // DIR2 holds a finished run of its inputs, with what it was computed with.
  const FolderState state = parseFolderState(TempDirFile(into, "ESTADO.TXT"));
  // The new folder carries its own state, so the tools can go on from it without being told the
  // lengths and slopes again.
  EXPECT_TRUE(state.known);
  EXPECT_TRUE(state.current);
  EXPECT_EQ(kmLengthsText(state.kmLengths), lengths);
  EXPECT_EQ(state.entrySlope, "0.40");
  EXPECT_EQ(state.exitSlope, "0.40");
}

TEST(GradeFolder, ResultsThatAreNotCurrentAreRefused) {
  const FinishedStretch s(40);
  std::string state = s.dir.read("ESTADO.TXT");
  const auto at = state.find("RESULTADOS=ACTUALES");
  ASSERT_NE(at, std::string::npos) << state;
  // 19 is the length of RESULTADOS=ACTUALES, so the line break and the remembered values behind it
  // stay. The data files are untouched, so the state line is the only ground for the refusal.
  state.replace(at, 19, "RESULTADOS=NO ACTUALES");
  s.dir.write("ESTADO.TXT", state);
  const ToolRun r = runGrade(s.arguments(s.scratch.path + "/optimal"), s.scratch);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "capavial-grade: the results in " + s.dir.path +
                       " are not current (an input changed after the last finished run); bring them up to date "
                       "with the guided run of the program or capavial-batch " + s.dir.path + "\n");
  EXPECT_FALSE(std::filesystem::exists(s.scratch.path + "/optimal"));
}

// The sizes give 118, 2098 and 29998 points, from a stretch within one kilometre to one of 200 km.
INSTANTIATE_TEST_SUITE_P(Profiles, GeneratedStretches, testing::Values(40, 700, 10000));

}  // namespace

namespace {

TEST(GradeCommandLine, HelpOnStandardOutput) {
  TempDir scratch;
  const ToolRun r = runGrade("--help", scratch);
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // Only the first line of the help is pinned; the text below it may change freely.
  EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
            "usage: capavial-grade DIR --into DIR2 [--km-lengths KM=LENGTH[,KM=LENGTH...]] [--kc METRES --ks METRES] "
            "[--max-raise METRES] [--csv FILE]");
}

TEST(GradeCommandLine, OneLineNamingWhatIsWrong) {
  TempDir scratch;
  const std::string usage = "usage: capavial-grade DIR --into DIR2 [--km-lengths KM=LENGTH[,KM=LENGTH...]] "
                            "[--kc METRES --ks METRES] [--max-raise METRES] [--csv FILE]\n";
  // The folders d and x are not created by the test, as the words are refused on their own. In
  // 12=1002,50 the comma separates two entries, so the second one, 50, has no kilometre and is the
  // value named.
  const struct {
    std::string words, err;
  } cases[] = {
      {"", usage},
      {"d", usage},
      {"d --into", usage},
      {"d --into x --kc 3000", "capavial-grade: --kc and --ks are a design standard: give both\n"},
      {"d --into x --kc 0 --ks 3000", "capavial-grade: --kc: the value \"0\" is refused\n"},
      {"d --into x --kc 3000 --ks -5", "capavial-grade: --ks: the value \"-5\" is refused\n"},
      {"d --into x --kc inf --ks 5", "capavial-grade: --kc: the value \"inf\" is refused\n"},
      {"d --into x --max-raise 0.1.", "capavial-grade: --max-raise: the value \"0.1.\" is refused\n"},
      {"d --into x --km-lengths 12=1002,50", "capavial-grade: --km-lengths: the value \"50\" is refused\n"},
      {"d --into x --kc 1 --kc 2 --ks 3", usage},
      {"d --into x --frobnicate", usage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    const ToolRun r = runGrade(c.words, scratch);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(GradeRefusals, NothingWrittenAndOneLine) {
  const FinishedStretch s(40);
  TempDir unfinished, full, edited;
  full.write("X", "x");
  // Has to follow the construction of s, which points the start directory at its own folder. The
  // generator now writes its inputs here, and no batch run follows.
  setStartDirectory(unfinished.path);
  generateStretch(40);
  // The finished run with one levelling typed again 0.1 m higher afterwards.
  for (const auto& [name, bytes] : filesIn(s.dir.path)) edited.write(name, bytes);
  // Decoding into a map and encoding in its order writes the records sorted by key, with the first
  // one changed. That key is the point the refusal must name.
  auto levellings = recordsOf<LevellingRecord>(edited.read("LEVELING.DAT"));
  levellings.begin()->second.referenceLevel += 0.1f;
  std::string bytes;
  for (const auto& [key, record] : levellings) {
    std::uint8_t buffer[LevellingRecord::length];
    encodeRecord(record, buffer);
    bytes.append(reinterpret_cast<const char*>(buffer), sizeof buffer);
  }
  // The file is written directly, so the copied ESTADO.TXT still calls the results current. The
  // tool can notice the change only by comparing the results with the inputs.
  edited.write("LEVELING.DAT", bytes);
  // The finished run with a level no step writes.
  TempDir damaged;
  for (const auto& [name, bytes] : filesIn(s.dir.path)) damaged.write(name, bytes);
  std::string line = damaged.read("LONREGUL.DAT");
  // A finite number, so a check for infinity or NaN alone would let it through.
  const float huge = 1e30f;
  // The offset skips one whole record and then 23 bytes, so it depends on the record's layout and
  // must follow any change to it. Copying bytes avoids writing a float through a pointer that may
  // not be aligned.
  std::memcpy(line.data() + LongitudinalRecord::length + 23, &huge, sizeof huge);  // finalAxisLevel of record 2
  damaged.write("LONREGUL.DAT", line);
  const auto before = filesIn(s.dir.path);
  // Each err is a part of the expected line, cut where the wording or the point named after it is
  // left open.
  const struct {
    std::string name, arguments, err;
  } cases[] = {
      {"a folder that holds something", s.arguments(full.path), "--into: the folder \"" + full.path +
                                                                     "\" exists and is not empty"},
      {"a folder inside DIR", s.arguments(s.dir.path + "/opt"), "lies inside"},
      {"a table inside DIR", s.arguments(s.scratch.path + "/t", "--csv " + s.dir.path + "/P.csv"),
       "--csv: the file \"" + s.dir.path + "/P.csv\" lies inside"},
      {"no finished run", unfinished.path + " --into " + s.scratch.path + "/u --km-lengths " + s.kmLengths,
       "the folder holds no finished run"},
      {"an input changed after the run", edited.path + " --into " + s.scratch.path + "/e --km-lengths " + s.kmLengths,
       "the folder's results are not a run of its present inputs and these kilometre lengths: point \"" +
           std::string(levellings.begin()->first.text()) + "\" comes out otherwise"},
      {"a level no step writes", damaged.path + " --into " + s.scratch.path + "/d --km-lengths " + s.kmLengths,
       "LONREGUL.DAT: record \""},
      {"a crest sharper than the standard", s.arguments(s.scratch.path + "/c", "--kc 1000000 --ks 1000000"),
       "--kc 1000000 cannot be met: point \""},
      {"a raise limit too low for the standard", s.arguments(s.scratch.path + "/m", "--kc 5000 --ks 5000 --max-raise 0"),
       "cannot be met: at point \""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun r = runGrade(c.arguments, s.scratch);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    // Exactly one line break, so the reason comes as one line, with no usage text after it.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  EXPECT_EQ(filesIn(s.dir.path), before);
  // The folder that was not empty still holds its one file and nothing else.
  EXPECT_EQ(filesIn(full.path).size(), 1u);
  // The letters are the DIR2 names of the cases above, so a new case with a folder in scratch
  // needs its letter here.
  for (const char* left : {"t", "u", "e", "d", "c", "m"}) EXPECT_FALSE(std::filesystem::exists(s.scratch.path + "/" + left)) << left;
  // Nothing of the scratch folders is left beside them either.
  for (const auto& entry : std::filesystem::directory_iterator(s.scratch.path))
    EXPECT_EQ(entry.path().filename().string().find(".grade-"), std::string::npos) << entry.path();
}

}  // namespace
