// The drawings read back as their reader would: pdfinfo for the sheets,
// pdftotext for the band of figures and the sections' texts.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/unwind.h"
#include "print/drawing_cross_sections.h"
#include "print/drawing_longitudinal.h"
#include "print/drawing_pdf.h"
#include "print_fixture.h"
#include "support/finished_profiles.h"
#include "support/pdf_tools.h"

namespace {

// The words of the text, one blank between them: a column of upright
// figures comes out as a run of words, left to right.
std::string words(const std::string& text) {
  std::istringstream in(text);
  std::string out, word;
  while (in >> word) out += (out.empty() ? "" : " ") + word;
  return out;
}

// Profiles every 20 m from 0+900.00, the first five on kilometre 0, which is
// 1000.50 m long, and 31 on kilometre 1 (1+000.00 to 1+600.00), with two axis
// points 7 and 14 m after each profile but the last.
struct DrawingFixture : PrintFixture {
  std::vector<ProfileKey> profiles;
  KmLengthTable table;

  void SetUp() override {
    PrintFixture::SetUp();
    for (int i = 0; i < 5; ++i) profiles.push_back(keyOf(0, 900.0 + 20 * i));
    for (int i = 0; i <= 30; ++i) profiles.push_back(keyOf(1, 20.0 * i));
    table.firstKm = 0;
    table.entries = {{0, 1000.50}, {1, 600.0}};
  }
  // Profile i: existing 100 + i/8, before 0.25 above, final 0.125 above that
  // (all exact in a single); axis regularization 20 + i mm under 50 + 40 mm of
  // layers. The axis points lie between; the second of each has no existing level.
  void writeLongitudinalFiles() {
    std::vector<LongitudinalRecord> longitudinal;
    std::vector<RegularizationRecord> regularization;
    for (std::size_t i = 0; i < profiles.size(); ++i) {
      const float existing = 100.0f + static_cast<float>(i) / 8.0f;
      longitudinal.push_back({profiles[i], 7, existing, existing + 0.25f, existing + 0.375f, 0, 0, 50, 40, 0, 0});
      RegularizationRecord g{};
      g.profileKey = profiles[i];
      g.thicknessAxis = 20.0f + static_cast<float>(i);
      regularization.push_back(g);
      if (i + 1 == profiles.size()) break;
      const double metres = keyMetres(profiles[i]);
      longitudinal.push_back(
          {keyOf(keyKilometre(profiles[i]), metres + 7), 7, existing, existing + 0.25f, existing + 0.375f, 0, 0, 50, 40, 0, 0});
      longitudinal.push_back(
          {keyOf(keyKilometre(profiles[i]), metres + 14), 7, blankValue(), existing + 0.25f, existing + 0.375f, 0, 0, 50, 40, 0, 0});
    }
    writeFile("LONREGUL.DAT", longitudinal);
    writeFile("REGTRANS.DAT", regularization);
  }
  std::string pdfPath() const { return dir.path + "/PLANOS.PDF"; }
  // The sheets numbered through the file and drawn as PLANOS.PDF.
  void save(std::vector<Sheet> sheets) {
    addTitleBlocks(sheets, {"OBRA DE PRUEBA", "N-340", "01/02/2026", "J. PEREZ", "OBRA"}, 1,
                   static_cast<int>(sheets.size()));
    PdfDocument pdf;
    drawSheetsToPdf(pdf, sheets);
    const std::optional<std::string> bytes = finishPdf(pdf);
    ASSERT_TRUE(bytes.has_value());
    dir.write("PLANOS.PDF", *bytes);
  }
};

TEST_F(DrawingFixture, BandOfFiguresHoldsEveryProfileWithTheValuesOfTheFiles) {
  writeLongitudinalFiles();
  const std::vector<LongitudinalPoint> points = loadLongitudinalProfile(state.workingDirectory, table);
  ASSERT_EQ(points.size(), 36u + 2 * 35u);
  ASSERT_NO_FATAL_FAILURE(save(longitudinalSheets(points)));

  // 20 m columns want 1:1000 (20 mm), 340 m to a sheet at most; the stretch
  // is 1000.50 - 900 + 600 = 700.50 m long. Sheet 1 runs from 0 to the last
  // profile within 340 m, 1+220 (320.50 m); sheet 2 from there to 1+560
  // (660.50 m); sheet 3 from 1+560 to 1+600.
  EXPECT_EQ(pdfPageCount(pdfPath()), 3);
  EXPECT_EQ(pdfInfo(pdfPath(), "Page size"), "1190.55 x 841.89 pts (A3)");
  const std::string text = words(pdfText(pdfPath(), "-raw"));
  // Each column: the key, the distance, existing and final levels, the total
  // thickness on the axis (20 + i + 50 + 40 mm).
  const char* distances[] = {"0.00", "20.00", "40.00", "60.00", "80.00"};
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    SCOPED_TRACE(std::string(profiles[i].text()));
    char key[32], level[32], final[32];
    std::snprintf(key, sizeof key, "%d+ %s", keyKilometre(profiles[i]), std::string(profiles[i].text()).substr(5).c_str());
    std::snprintf(level, sizeof level, " %.3f ", 100.0 + i / 8.0);
    std::snprintf(final, sizeof final, " %.3f ", 100.375 + i / 8.0);
    const std::string distance = i < 5 ? distances[i] : std::to_string(100 + 20 * (i - 5)) + ".50";
    for (const std::string& expected : {std::string(key), " " + distance + " ", std::string(level), std::string(final),
                                        " " + std::to_string(110 + i) + " "})
      EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  // The grade between profiles 0+900 and 0+920: 0.125 m in 20 m.
  EXPECT_NE(text.find("+0.625"), std::string::npos);
  for (const char* sheet : {"1 DE 3", "2 DE 3", "3 DE 3"}) EXPECT_NE(text.find(sheet), std::string::npos) << sheet;
  // Sheet 1 holds levels 100 to 102.375 (profile 16): at 1:20 (0.2 m every
  // 10 mm) that is 12 steps, more than the graph's 10; at 1:25, 10 steps.
  EXPECT_NE(text.find("H 1:1000 V 1:25"), std::string::npos);
  EXPECT_NE(text.find("0+ 900.00 A 1+ 220.00"), std::string::npos);
  EXPECT_NE(text.find("1+ 220.00 A 1+ 560.00"), std::string::npos);
  EXPECT_NE(text.find("1+ 560.00 A 1+ 600.00"), std::string::npos);
  // The title block of the work.
  for (const char* fact : {"OBRA DE PRUEBA", "N-340", "01/02/2026", "J. PEREZ", "x40"})
    EXPECT_NE(text.find(fact), std::string::npos) << fact;
}

std::vector<LongitudinalPoint> evenStretch(double spacing, int profiles, double grade = 0.0) {
  std::vector<LongitudinalPoint> points;
  for (int i = 0; i < profiles; ++i) {
    LongitudinalPoint p;
    p.key = keyOf(0, spacing * i);
    p.isProfile = true;
    p.distance = spacing * i;
    p.before = 100.0 + grade * p.distance;
    p.final = p.before;
    points.push_back(p);
  }
  return points;
}

TEST(LongitudinalLayout, ScaleFollowsTheSpacingOfTheProfilesAndSheetsTheLength) {
  const struct {
    const char* name;
    std::vector<LongitudinalPoint> points;
    int scale, sheets;
  } cases[] = {
      // 40 m is 20 mm at 1:2000: 680 m a sheet, 1560 m make 3 sheets (0-680, 680-1360, 1360-1560).
      {"40 m apart", evenStretch(40, 40), 2000, 3},
      // 20 m is 10 mm at 1:2000, too little; 20 mm at 1:1000: 340 m a sheet, 680 m exactly 2.
      {"20 m apart", evenStretch(20, 35), 1000, 2},
      // 10 m: 1:500, 170 m a sheet; 171 m need a second, from 170 to 171.
      {"10 m apart", evenStretch(10, 18, 0.0), 500, 1},
      {"10 m apart, one more", [] { auto p = evenStretch(10, 18); p.push_back(p.back()); p.back().distance = 171; return p; }(),
       500, 2},
      // 5 m: even 1:500 gives only 10 mm; the largest scale is kept.
      {"5 m apart", evenStretch(5, 30), 500, 1},
      // A 3.5 % grade: 5.95 m in a 1:500 sheet.
      {"a grade that fits", evenStretch(10, 18, 0.035), 500, 1},
      // A hump of 10 m stays at 1:500: the vertical scale makes room for it.
      {"a hump", [] { auto p = evenStretch(10, 18); p[8].before = 110; p[8].final = 110; return p; }(), 500, 1},
      // Two profiles 800 m apart: more than a sheet even at 1:2000 (680 m); 1:5000 holds 1700 m.
      {"a long interval", evenStretch(800, 3), 5000, 1},
      {"one profile", evenStretch(20, 1), 500, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LongitudinalLayout layout = chooseLongitudinalLayout(c.points);
    EXPECT_EQ(layout.scale, c.scale);
    EXPECT_EQ(layout.sheets.size(), static_cast<std::size_t>(c.sheets));
    EXPECT_DOUBLE_EQ(layout.sheetLength, kProfileDrawingWidth * c.scale / 1000.0);
    // Consecutive sheets share their boundary point; each holds two points at least.
    for (std::size_t n = 0; n < layout.sheets.size(); ++n) {
      if (c.points.size() > 1) {
        EXPECT_LT(layout.sheets[n].first, layout.sheets[n].second);
      }
      if (n > 0) {
        EXPECT_EQ(layout.sheets[n].first, layout.sheets[n - 1].second);
      }
    }
    EXPECT_EQ(layout.sheets.front().first, 0u);
    EXPECT_EQ(layout.sheets.back().second, c.points.size() - 1);
  }
}

TEST(LongitudinalLayout, VerticalScaleFromTheReliefOfTheSheet) {
  const struct {
    const char* name;
    double low, high;
    int horizontal, vertical;
  } cases[] = {
      // 1.3 m: at 1:10 (0.1 m a 10 mm step) 13 steps, more than 10; at 1:20, 100.0 to 101.4 is 7.
      {"1.3 m of relief", 100.0, 101.3, 1000, 20},
      {"5 cm", 100.0, 100.05, 1000, 10},
      // 4.75 m: 1:25 needs 19 steps of 0.25 m; 1:50, 10 of 0.5 m.
      {"4.75 m", 100.0, 104.75, 1000, 50},
      // 10.2 m: 1:100 from 100 to 111 is 11 steps of 1 m; 1:200, 6 of 2 m.
      {"10.2 m", 100.0, 110.2, 1000, 200},
      // 30 m at 1:500: 1:250 needs 12 steps of 2.5 m, 1:500 6 of 5 m.
      {"30 m at 1:500", 100.0, 130.0, 500, 500},
      // Never smaller than the horizontal scale, whatever the levels.
      {"100 m at 1:500", 100.0, 200.0, 500, 500},
      {"a damaged level", 100.0, 1e30, 1000, 1000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(chooseVerticalScale(c.low, c.high, c.horizontal), c.vertical);
  }
}

// Seven profiles of the crowned section of support/finished_profiles.h (every
// reading taken, a 3.50 + 3.50 m carriageway): six sections to a sheet make two.
TEST_F(DrawingFixture, CrossSectionsSixToASheetWithTheirThicknessesAndAreas) {
  // Section i: 11 + i mm at the usable left end, 0.25 + i m2 to regularize.
  FinishedFiles files = finishedFiles(std::vector<ProfileKey>(profiles.begin(), profiles.begin() + 7));
  for (int i = 0; i < 7; ++i) {
    RegularizationRecord& g = files.regularization[static_cast<std::size_t>(i)];
    g.thicknessUsableLeft = 11.0f + i;
    g.regularizationArea = 0.25f + i;
  }
  writeFile("LEVELING.DAT", files.levelling);
  writeFile("REGTRANS.DAT", files.regularization);
  writeFile("PLATFORM.DAT", files.platform);

  const std::vector<CrossSection> sections = loadCrossSections(state.workingDirectory);
  ASSERT_EQ(sections.size(), 7u);
  // HI 101.5: -3.50 at 1.62 is 99.88 and 11 mm over it; -2.50 at 1.60 is 99.90, 5 mm.
  ASSERT_EQ(sections[0].regularized.size(), 7u);
  EXPECT_DOUBLE_EQ(sections[0].regularized[0].offset, -3.5);
  EXPECT_NEAR(sections[0].regularized[0].level, 101.5 - 1.62 + 0.011, 1e-5);
  EXPECT_NEAR(sections[0].regularized[1].level, 101.5 - 1.60 + 0.005, 1e-5);
  EXPECT_EQ(sections[0].existing.size(), 9u);
  EXPECT_EQ(sections[0].newLeftEdge, -3.5);

  ASSERT_NO_FATAL_FAILURE(save(crossSectionSheets(sections)));
  EXPECT_EQ(pdfPageCount(pdfPath()), 2);
  const std::string text = words(pdfText(pdfPath(), "-raw"));
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    const std::string key = std::string(profiles[static_cast<std::size_t>(i)].text()).substr(2);  // "0+ 900.00"
    EXPECT_NE(text.find("PERFIL " + key), std::string::npos);
    char area[64];
    std::snprintf(area, sizeof area, "SUPERFICIE DE REGULARIZACION %.3f m²", 0.25 + i);
    EXPECT_NE(text.find(area), std::string::npos) << area;
    EXPECT_NE(text.find(std::to_string(11 + i)), std::string::npos);
  }
  EXPECT_NE(text.find("H 1:50 V 1:10"), std::string::npos);
  EXPECT_NE(text.find("1 DE 2"), std::string::npos);
}

// The drawings only read their files: an error in closing one is no error of
// theirs. Reported, the handler's unwinding to the main menu would leave from
// a destructor and end the program.
TEST_F(DrawingFixture, AFailingCloseOfTheFilesReadIsNoError) {
  writeLongitudinalFiles();
  installDeviceErrorHook([](int, const std::string&) -> ErrorAction { throw RestartAtMainMenu{}; });
  injectFault(FileOp::Close, 1, EIO);
  // 36 profiles and two axis points after each but the last.
  EXPECT_EQ(loadLongitudinalProfile(state.workingDirectory, table).size(), 36u + 2 * 35u);
  EXPECT_EQ(loadCrossSections(state.workingDirectory).size(), 36u);
  clearFaults();
}

}  // namespace
