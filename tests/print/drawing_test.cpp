// The drawings read back as their reader would: pdfinfo for the sheets,
// pdftotext for the band of figures and the sections' texts.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/unwind.h"
#include "print/drawing_cross_sections.h"
#include "print/drawing_longitudinal.h"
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
  void save(PdfDocument& pdf) {
    const std::optional<std::string> bytes = finishPdf(pdf);
    ASSERT_TRUE(bytes.has_value());
    dir.write("PLANOS.PDF", *bytes);
  }
};

TEST_F(DrawingFixture, BandOfFiguresHoldsEveryProfileWithTheValuesOfTheFiles) {
  writeLongitudinalFiles();
  const std::vector<LongitudinalPoint> points = loadLongitudinalProfile(state.workingDirectory, table);
  ASSERT_EQ(points.size(), 36u + 2 * 35u);
  PdfDocument pdf;
  drawLongitudinalSheets(pdf, points, state.workingDirectory);
  ASSERT_NO_FATAL_FAILURE(save(pdf));

  // 20 m columns want 1:1000 (20 mm), 340 m to a sheet; the stretch is
  // 1000.50 - 900 + 600 = 700.50 m long: three sheets.
  EXPECT_EQ(pdfPageCount(pdfPath()), 3);
  EXPECT_EQ(pdfInfo(pdfPath(), "Page size"), "1190.55 x 841.89 pts (A3)");
  const std::string text = words(pdfText(pdfPath(), "-raw"));
  // Each column: the key, the distance, existing and final levels, the total
  // thickness on the axis (20 + i + 50 + 40 mm).
  const char* distances[] = {"0.00", "20.00", "40.00", "60.00", "80.00"};
  for (std::size_t i = 0; i < profiles.size(); ++i) {
    SCOPED_TRACE(std::string(profiles[i].text()));
    char expected[128];
    const std::string distance = i < 5 ? distances[i] : std::to_string(100 + 20 * (i - 5)) + ".50";
    std::snprintf(expected, sizeof expected, "%d+ %s %s %.3f %.3f %zu", keyKilometre(profiles[i]),
                  std::string(profiles[i].text()).substr(5).c_str(), distance.c_str(), 100.0 + i / 8.0,
                  100.375 + i / 8.0, 110 + i);
    EXPECT_NE(text.find(expected), std::string::npos) << expected;
  }
  // The grade between profiles 0+900 and 0+920: 0.125 m in 20 m.
  EXPECT_NE(text.find("+0.625"), std::string::npos);
  for (const char* sheet : {"1 DE 3", "2 DE 3", "3 DE 3"}) EXPECT_NE(text.find(sheet), std::string::npos) << sheet;
  EXPECT_NE(text.find("H 1:1000 V 1:100"), std::string::npos);
  // The first sheet covers 0 to 340 m: 0+900.00 to 1+ 220.00 (320.50 m).
  EXPECT_NE(text.find("0+ 900.00 A 1+ 220.00"), std::string::npos);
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
      // 40 m is 20 mm at 1:2000: 680 m a sheet, 1560 m make 3 sheets.
      {"40 m apart", evenStretch(40, 40), 2000, 3},
      // 20 m is 10 mm at 1:2000, too little; 20 mm at 1:1000: 340 m a sheet, 680 m exactly 2.
      {"20 m apart", evenStretch(20, 35), 1000, 2},
      // 10 m: 1:500, 170 m a sheet; 171 m need a second.
      {"10 m apart", evenStretch(10, 18, 0.0), 500, 1},
      {"10 m apart, one more", [] { auto p = evenStretch(10, 18); p.push_back(p.back()); p.back().distance = 171; return p; }(),
       500, 2},
      // 5 m: even 1:500 gives only 10 mm; the largest scale is kept.
      {"5 m apart", evenStretch(5, 30), 500, 1},
      // A 3.5 % grade: 5.95 m in a 1:500 sheet, within its 7.3 m.
      {"a grade that fits", evenStretch(10, 18, 0.035), 500, 1},
      // A hump of 10 m at 1:500 (7.3 m to the sheet) does not fit; at 1:1000 (14.6 m) it does.
      {"a hump", [] { auto p = evenStretch(10, 18); p[8].before = 110; p[8].final = 110; return p; }(), 1000, 1},
      {"one profile", evenStretch(20, 1), 500, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const LongitudinalLayout layout = chooseLongitudinalLayout(c.points);
    EXPECT_EQ(layout.scale, c.scale);
    EXPECT_EQ(layout.sheets, c.sheets);
    EXPECT_DOUBLE_EQ(layout.sheetLength, kProfileDrawingWidth * c.scale / 1000.0);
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

  PdfDocument pdf;
  drawCrossSectionSheets(pdf, sections, state.workingDirectory);
  ASSERT_NO_FATAL_FAILURE(save(pdf));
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
