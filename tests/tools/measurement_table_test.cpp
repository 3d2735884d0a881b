// MEDICIONES.csv: the quantities by profile, worked by hand on a stretch, and
// its last running totals against capavial-batch on the same files.
#include <gtest/gtest.h>

#include <charconv>
#include <span>
#include <sstream>

#include "csv_fixture.h"
#include "support/worked_measurements.h"

namespace {

using Row = std::map<std::string, std::string>;

std::vector<std::string> split(const std::string& line, char separator) {
  std::vector<std::string> cells;
  std::string cell;
  std::istringstream in(line);
  while (std::getline(in, cell, separator)) cells.push_back(cell);
  if (!line.empty() && line.back() == separator) cells.emplace_back();
  return cells;
}

// The rows of a CSV text by column name.
std::vector<Row> rowsOf(const std::string& text, char separator = ',') {
  std::istringstream in(text);
  std::string line;
  std::getline(in, line);
  const std::vector<std::string> header = split(line, separator);
  std::vector<Row> rows;
  while (std::getline(in, line)) {
    const std::vector<std::string> cells = split(line, separator);
    Row row;
    for (std::size_t i = 0; i < header.size() && i < cells.size(); ++i) row[header[i]] = cells[i];
    rows.push_back(row);
  }
  return rows;
}

double number(const Row& row, const std::string& column) {
  const std::string& text = row.at(column);
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}


// A column of the worked stretch: the intervals ending at B and at C (the
// first profile's is 0), their running totals, and the totals row's sum.
struct WorkedColumn {
  const char* column;
  double second, third;
};

void expectWorkedColumns(const std::vector<Row>& rows, std::span<const WorkedColumn> columns) {
  ASSERT_EQ(rows.size(), 4u);
  // The areas are singles: 0.1 is 0.100000001490116...
  constexpr double kSingle = 1e-6;
  for (const WorkedColumn& q : columns) {
    SCOPED_TRACE(q.column);
    const std::string running = std::string("cumulative_") + q.column;
    EXPECT_EQ(number(rows[0], q.column), 0.0);
    EXPECT_NEAR(number(rows[1], q.column), q.second, kSingle);
    EXPECT_NEAR(number(rows[2], q.column), q.third, kSingle);
    EXPECT_EQ(number(rows[0], running), 0.0);
    EXPECT_NEAR(number(rows[1], running), q.second, kSingle);
    EXPECT_NEAR(number(rows[2], running), q.second + q.third, kSingle);
    // The totals row: the stretch's measurement, no running total of its own.
    EXPECT_NEAR(number(rows[3], q.column), q.second + q.third, kSingle);
    EXPECT_EQ(rows[3].at(running), "");
  }
}

struct Measurements : testing::Test {
  WorkingDirectory wd;
  TempDir scratch;

  // The stretch of worked_measurements.h.
  void writeWorkedStretch() {
    wd.writeAll("LONREGUL.DAT", workedStretchPoints());
    wd.writeAll("REGTRANS.DAT", workedStretchAreas());
  }
  // 12+980 and 13+020, 6 m wide under 50 + 40 mm throughout.
  void writeTwoProfiles() {
    wd.writeAll("LONREGUL.DAT", std::vector<LongitudinalRecord>{measuredPoint(key(12, 980), 6, 50, 0),
                                                                measuredPoint(key(12, 990), 6, 50, 0),
                                                                measuredPoint(key(13, 5), 6, 50, 0),
                                                                measuredPoint(key(13, 20), 6, 50, 0)});
    wd.writeAll("REGTRANS.DAT", std::vector<RegularizationRecord>{profileArea(key(12, 980), 0.1f),
                                                                  profileArea(key(13, 20), 0.3f)});
  }
};

// The stretch of worked_measurements.h, worked by hand.
TEST_F(Measurements, ByProfileWorkedByHand) {
  writeWorkedStretch();
  const ToolRun r = runCsv("export " + wd.dir.path + " --km-lengths 12=1000", scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string text = wd.dir.read("MEDICIONES.csv");
  EXPECT_EQ(text.substr(0, text.find('\n')),
            "profileKey,distance_m,usableWidth,thicknessWearing,thicknessIntermediate,thicknessBase1,thicknessBase2,"
            "surface_m2,wearing_m3,intermediate_m3,base1_m3,base2_m3,total_m3,regularization_m3,"
            "cumulative_surface_m2,cumulative_wearing_m3,cumulative_intermediate_m3,cumulative_base1_m3,"
            "cumulative_base2_m3,cumulative_total_m3,cumulative_regularization_m3");
  const std::vector<Row> rows = rowsOf(text);
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].at("profileKey"), "12+980.00");
  EXPECT_EQ(rows[1].at("profileKey"), "13+020.00");
  EXPECT_EQ(rows[2].at("profileKey"), "13+060.00");
  EXPECT_EQ(rows[1].at("distance_m"), "40");
  EXPECT_EQ(rows[2].at("distance_m"), "80");
  EXPECT_EQ(rows[1].at("usableWidth"), "8");
  EXPECT_EQ(rows[1].at("thicknessWearing"), "60");
  const WorkedColumn quantities[] = {
      // A to B: (6+6)/2*10 + (6+7)/2*15 + (7+8)/2*15 = 60 + 97.5 + 112.5.
      // B to C: (8+8)/2*10 + (8+6)/2*15 + (6+6)/2*15 = 80 + 105 + 90.
      {"surface_m2", 270, 275},
      // Width x thickness 300 300 350 480 | 400 300 300, each mean / 2000 x D:
      // 3 + 4.875 + 6.225 and 4.4 + 5.25 + 4.5.
      {"wearing_m3", 14.1, 14.15},
      // 240 240 280 320 | 320 240 240: 2.4 + 3.9 + 4.5 and 3.2 + 4.2 + 3.6.
      {"intermediate_m3", 10.8, 11.0},
      {"base1_m3", 0, 0},
      // Only C has base 2: 6 x 20 = 120, (0 + 120) / 2000 x 15.
      {"base2_m3", 0, 0.9},
      {"total_m3", 24.9, 26.05},
      // (0.1 + 0.3) / 2 x 40 and (0.3 + 0.2) / 2 x 40.
      {"regularization_m3", 8, 10},
  };
  expectWorkedColumns(rows, quantities);
  EXPECT_EQ(rows[3].at("profileKey"), "TOTAL");
  EXPECT_EQ(rows[3].at("distance_m"), "80");
  EXPECT_EQ(rows[3].at("usableWidth"), "");
  EXPECT_EQ(rows[3].at("thicknessBase2"), "");
}

// The same stretch for a budget: tonnes of each mix, the tack coat under
// each layer laid.
TEST_F(Measurements, TonnesAndTackCoatWorkedByHand) {
  writeWorkedStretch();
  // No base 1 is laid, so it needs no density.
  const ToolRun r = runCsv("export " + wd.dir.path +
                               " --km-lengths 12=1000 --density wearing=2.5,intermediate=2.4,base2=2.2 --tack-coat",
                           scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  const WorkedColumn quantities[] = {
      // Volumes of the worked case above times the densities: wearing 14.1
      // and 14.15 m3 at 2.5 t/m3, intermediate 10.8 and 11.0 at 2.4, base 2
      // 0 and 0.9 at 2.2.
      {"wearing_t", 35.25, 35.375},
      {"intermediate_t", 25.92, 26.4},
      {"base1_t", 0, 0},
      {"base2_t", 0, 1.98},
      {"total_t", 61.17, 63.755},
      // Wearing and intermediate are laid everywhere: the surface, 270 and 275 m2.
      {"tackCoatWearing_m2", 270, 275},
      {"tackCoatIntermediate_m2", 270, 275},
      {"tackCoatBase1_m2", 0, 0},
      // Base 2 only at C: from 13+045 (none) to C (6 m), (0 + 6) / 2 x 15.
      {"tackCoatBase2_m2", 0, 45},
      {"tackCoat_m2", 540, 595},
  };
  expectWorkedColumns(rowsOf(wd.dir.read("MEDICIONES.csv")), quantities);
}

TEST_F(Measurements, DensitiesAreRefusedUnlessEveryLaidLayerHasOne) {
  writeTwoProfiles();
  const auto before = filesIn(wd.dir.path);
  const struct {
    const char* options;
    const char* error;
  } refused[] = {
      // Intermediate 40 mm over 6 m for 40 m: 9.6 m3 with no density.
      {"--km-lengths 12=1000 --density wearing=2.45",
       "capavial-csv: --density: no density for intermediate, which the stretch has (9.6 m3)\n"},
      {"--km-lengths 12=1000 --density wearing=2.45,wearing=2.4",
       "capavial-csv: --density: \"wearing=2.4\" is not LAYER=T/M3 (wearing, intermediate, base1 or base2, once "
       "each, a density over 0 with a decimal point)\n"},
      {"--km-lengths 12=1000 --density rodadura=2.45",
       "capavial-csv: --density: \"rodadura=2.45\" is not LAYER=T/M3 (wearing, intermediate, base1 or base2, once "
       "each, a density over 0 with a decimal point)\n"},
      {"--km-lengths 12=1000 --density wearing=0",
       "capavial-csv: --density: \"wearing=0\" is not LAYER=T/M3 (wearing, intermediate, base1 or base2, once "
       "each, a density over 0 with a decimal point)\n"},
      {"--km-lengths 12=1000 --density wearing=2,45",
       "capavial-csv: --density: \"45\" is not LAYER=T/M3 (wearing, intermediate, base1 or base2, once "
       "each, a density over 0 with a decimal point)\n"},
      {"--density wearing=2.45", "capavial-csv: --density needs --km-lengths (MEDICIONES.csv)\n"},
      {"--tack-coat", "capavial-csv: --tack-coat needs --km-lengths (MEDICIONES.csv)\n"},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.options);
    const ToolRun r = runCsv("export " + wd.dir.path + " " + c.options, scratch);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.error);
    EXPECT_EQ(filesIn(wd.dir.path), before);
  }
}

// The lengths the folder remembers bring MEDICIONES.csv and its tonnes and
// tack coat without --km-lengths. 40 m of 6 m: wearing 0.05 x 240 = 12 m3,
// 12 x 2.45 = 29.4 t; intermediate 0.04 x 240 = 9.6 m3, 9.6 x 2.4 = 23.04 t;
// the wearing course's tack coat the surface, 240 m2.
TEST_F(Measurements, TonnesAndTackCoatWithTheRememberedLengths) {
  writeTwoProfiles();
  wd.dir.write("ESTADO.TXT", "RESULTADOS=ACTUALES\nKILOMETROS=12=1000.00\n");
  const ToolRun r = runCsv("export " + wd.dir.path + " --out " + scratch.path +
                               " --density wearing=2.45,intermediate=2.4 --tack-coat",
                           scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "capavial-csv: from ESTADO.TXT: --km-lengths 12=1000.00\n");
  const std::vector<Row> rows = rowsOf(scratch.read("MEDICIONES.csv"));
  ASSERT_EQ(rows.size(), 3u);
  constexpr double kSingle = 1e-6;  // figures summed over singles
  EXPECT_NEAR(number(rows[1], "wearing_t"), 29.4, kSingle);
  EXPECT_NEAR(number(rows[1], "intermediate_t"), 23.04, kSingle);
  EXPECT_NEAR(number(rows[1], "tackCoatWearing_m2"), 240, kSingle);
  EXPECT_EQ(rows[2].at("profileKey"), "TOTAL");
}

// Kilometre 12 of 1000.10 m is the single 1000.0999755859375: the distances
// are written to the centimetre they were typed to, not as 40.0999755859375.
TEST_F(Measurements, DistancesToTheCentimetre) {
  writeTwoProfiles();
  const ToolRun r = runCsv("export " + wd.dir.path + " --km-lengths 12=1000.10 --decimal-comma", scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<Row> rows = rowsOf(wd.dir.read("MEDICIONES.csv"), ';');
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0].at("distance_m"), "0");
  // 1000.10 - 980 + 20.
  EXPECT_EQ(rows[1].at("distance_m"), "40,1");
  EXPECT_EQ(rows[2].at("profileKey"), "TOTAL");
  EXPECT_EQ(rows[2].at("distance_m"), "40,1");
}

TEST_F(Measurements, OnlyForAComputedStretchAndWithEveryLength) {
  wd.writeAll("REGTRANS.DAT", std::vector<RegularizationRecord>{profileArea(key(12, 980), 0.1f),
                                                                profileArea(key(13, 20), 0.3f)});
  wd.writeAll("LONREGUL.DAT", std::vector<LongitudinalRecord>{measuredPoint(key(12, 980), 6, 50, 0)});
  const auto before = filesIn(wd.dir.path);
  ToolRun r = runCsv("export " + wd.dir.path + " --km-lengths 12=1000", scratch);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "capavial-csv: LONREGUL.DAT and REGTRANS.DAT hold no computed stretch\n");
  EXPECT_EQ(filesIn(wd.dir.path), before);

  wd.writeAll("LONREGUL.DAT", std::vector<LongitudinalRecord>{measuredPoint(key(12, 980), 6, 50, 0),
                                                              measuredPoint(key(12, 990), 6, 50, 0),
                                                              measuredPoint(key(13, 5), 6, 50, 0), measuredPoint(key(13, 20), 6, 50, 0)});
  const auto computed = filesIn(wd.dir.path);
  r = runCsv("export " + wd.dir.path + " --km-lengths 13=1000", scratch);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "capavial-csv: --km-lengths: no length given for kilometre 12\n");
  // 12+980 to 13+020 over a kilometre 12 of 900 m: 900 - 980 + 20 = -60 m.
  r = runCsv("export " + wd.dir.path + " --km-lengths 12=900", scratch);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "capavial-csv: --km-lengths: kilometre 12 is too short for its profiles\n");
  EXPECT_EQ(filesIn(wd.dir.path), computed);

  // Without --km-lengths there are no measurements, and nothing is refused.
  r = runCsv("export " + wd.dir.path, scratch);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_FALSE(wd.dir.exists("MEDICIONES.csv"));
  EXPECT_EQ(r.out, "REGTRANS.csv\nLONREGUL.csv\n");
}

// The stretch of the capavial-batch tests (BatchFiles), with a base 2 at the
// origin so that every quantity is measured.
TEST_F(Measurements, TheLastRowIsWhatCapavialBatchMeasures) {
  BatchFiles s;
  s.designs[0].thicknessBase2 = 25;
  const BatchRun batch = s.run(s.standardArguments());
  ASSERT_EQ(batch.status, 0) << batch.err;
  const ToolRun r = runCsv("export " + s.wd.dir.path + " --km-lengths 12=1000.00 --decimal-comma", scratch);
  ASSERT_EQ(r.status, 0) << r.err;
  std::string text = s.wd.dir.read("MEDICIONES.csv");
  for (char& c : text)
    if (c == ',') c = '.';
  const std::vector<Row> rows = rowsOf(text, ';');
  ASSERT_EQ(rows.size(), 4u);
  const std::map<std::string, double> measured = values(batch.out);
  ASSERT_EQ(measured.size(), 7u) << batch.out;
  const std::pair<const char*, const char*> same[] = {
      {"wearing_volume", "cumulative_wearing_m3"},   {"intermediate_volume", "cumulative_intermediate_m3"},
      {"base1_volume", "cumulative_base1_m3"},       {"base2_volume", "cumulative_base2_m3"},
      {"total_volume", "cumulative_total_m3"},       {"surface", "cumulative_surface_m2"},
      {"regularization_volume", "cumulative_regularization_m3"},
  };
  for (const auto& [batchName, column] : same) {
    SCOPED_TRACE(column);
    EXPECT_EQ(number(rows[2], column), measured.at(batchName));
    // The totals row holds the same in the interval's column.
    EXPECT_EQ(number(rows[3], std::string(column).substr(std::string_view("cumulative_").size())), measured.at(batchName));
  }
  EXPECT_GT(measured.at("base2_volume"), 0.0);
  EXPECT_GT(measured.at("regularization_volume"), 0.0);
}

}  // namespace
