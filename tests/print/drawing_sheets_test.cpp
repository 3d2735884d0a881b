// The sheets as laid out, before either back end draws them: what each sheet
// holds, at which scales, and that no text is written over another or over a
// line; and the DXF read back by ezdxf.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "print/drawing_cross_sections.h"
#include "print/drawing_longitudinal.h"
#include "print/drawing_title.h"
#include "print/dxf_writer.h"
#include "print_fixture.h"
#include "support/contract_fixture.h"
#include "support/pdf_tools.h"

namespace {

// A text box overlapping another, or a line through one, named by its text.
void expectClearTexts(const std::vector<Sheet>& sheets) {
  for (std::size_t n = 0; n < sheets.size(); ++n) {
    SCOPED_TRACE("sheet " + std::to_string(n + 1));
    const Sheet& s = sheets[n];
    for (std::size_t i = 0; i < s.texts.size(); ++i) {
      for (std::size_t j = i + 1; j < s.texts.size(); ++j)
        EXPECT_FALSE(overlaps(s.texts[i].box, s.texts[j].box)) << s.texts[i].text << " / " << s.texts[j].text << " at (" << s.texts[i].box.left << ", " << s.texts[i].box.top << ") and (" << s.texts[j].box.left << ", " << s.texts[j].box.top << ")";
      for (const SheetLine& l : s.lines)
        for (std::size_t k = 1; k < l.points.size(); ++k)
          EXPECT_FALSE(crosses(s.texts[i].box, l.points[k - 1], l.points[k]))
              << s.texts[i].text << " crossed by a line of " << layerName(l.layer) << " from (" << l.points[k - 1].x
              << ", " << l.points[k - 1].y << ") to (" << l.points[k].x << ", " << l.points[k].y << ")";
    }
  }
}

bool hasText(const Sheet& s, const std::string& text) {
  return std::any_of(s.texts.begin(), s.texts.end(), [&](const SheetText& t) { return t.text == text; });
}

const SheetText* findText(const Sheet& s, const std::string& text) {
  for (const SheetText& t : s.texts)
    if (t.text == text) return &t;
  return nullptr;
}

LongitudinalPoint pointAt(double distance, double before, bool profile = true) {
  LongitudinalPoint p;
  p.key = keyOf(0, distance);
  p.isProfile = profile;
  p.distance = distance;
  p.before = before;
  p.final = before;
  p.existing = before - 0.11;
  p.totalThickness = 130;
  p.layers = 110;
  return p;
}

TEST(LongitudinalSheets, TheReliefFillsTheGraphAndASagFillShowsOnPaper) {
  // Six profiles 20 m apart on a 1.19 % grade from 100.11; at 60 m the line
  // before regularization is 48 mm under it (a sag the grade line filled).
  // The existing level is 0.11 m under the line before: from 100.000 at 0
  // to 101.300 at the end is 1.3 m of relief.
  std::vector<LongitudinalPoint> points;
  for (int i = 0; i < 6; ++i) points.push_back(pointAt(20.0 * i, 100.11 + 0.0119 * 20.0 * i));
  points[3].before -= 0.048;
  points[3].existing = points[3].before - 0.11;
  const std::vector<Sheet> sheets = longitudinalSheets(points);
  ASSERT_EQ(sheets.size(), 1u);
  const Sheet& s = sheets[0];
  // 20 m apart: 1:1000. 1:10 would need 13 steps of 0.1 m; 1:20 spans
  // 100.0 to 101.4 in 7 steps of 0.2 m: 1.4 m of graph for 1.3 m of relief.
  EXPECT_EQ(s.horizontalScale, "1:1000");
  EXPECT_EQ(s.verticalScale, "1:20");
  EXPECT_DOUBLE_EQ(s.exaggeration, 50.0);
  EXPECT_NEAR(s.graphLow, 100.0, 1e-9);
  EXPECT_NEAR(s.graphHigh, 101.4, 1e-9);
  EXPECT_LE(s.graphHigh - s.graphLow, 2 * 1.3);
  // At 60 m the two lines stand 0.048 m apart: 2.4 mm at 1:20.
  std::vector<double> before, final;
  for (const SheetLine& l : s.lines)
    for (const SheetPoint& p : l.points) {
      if (l.points.size() < 6) continue;  // not a line of the profile
      if (l.layer == SheetLayer::Before) before.push_back(p.y);
      if (l.layer == SheetLayer::Final) final.push_back(p.y);
    }
  ASSERT_EQ(before.size(), 6u);
  ASSERT_EQ(final.size(), 6u);
  EXPECT_NEAR(before[3] - final[3], 2.4, 1e-6);
  EXPECT_GE(before[3] - final[3], 1.0);
  EXPECT_NEAR(before[2] - final[2], 0.0, 1e-6);
  expectClearTexts(sheets);
}

// Profiles 40 m apart (1:2000) with pairs 5 m apart, each with its two axis
// points, and steep grades whose figures are wider than a 5 m cell.
std::vector<LongitudinalPoint> closeProfiles() {
  std::vector<LongitudinalPoint> points;
  double d = 0, level = 100;
  for (int i = 0; i < 30; ++i) {
    const double step = i % 3 == 1 ? 5.0 : 40.0;
    points.push_back(pointAt(d, level));
    if (i == 29) break;
    const double grade = i % 2 ? 0.01801 : -0.0125;
    for (double t : {step / 3.0, 2.0 * step / 3.0}) points.push_back(pointAt(d + t, level + grade * t, false));
    d += step;
    level += grade * step;
  }
  return points;
}

TEST(LongitudinalSheets, CloseProfilesKeepEveryKeyAndNoTextTouchesAnother) {
  const std::vector<LongitudinalPoint> points = closeProfiles();
  const std::vector<Sheet> sheets = longitudinalSheets(points);
  EXPECT_EQ(sheets[0].horizontalScale, "1:2000");
  expectClearTexts(sheets);
  // Every profile's key is on a sheet; 0.01801 x 100 on a 5 m cell is written upright.
  for (const LongitudinalPoint& p : points) {
    if (!p.isProfile) continue;
    EXPECT_TRUE(std::any_of(sheets.begin(), sheets.end(), [&](const Sheet& s) { return hasText(s, keyLabel(p.key)); }))
        << keyLabel(p.key);
  }
  EXPECT_TRUE(std::any_of(sheets[0].texts.begin(), sheets[0].texts.end(),
                          [](const SheetText& t) { return t.text == "+1.801" && t.style.vertical; }));
}

// A generated stretch: spacings of 2 to 80 m, levels rolling over 8 m, axis
// points in every interval, some without an existing level or a thickness.
std::vector<LongitudinalPoint> generatedStretch(int profiles) {
  std::vector<LongitudinalPoint> points;
  std::uint32_t seed = 7;
  const auto next = [&] {
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / double(1 << 24);
  };
  double d = 0;
  for (int i = 0; i < profiles; ++i) {
    const auto level = [](double x) { return 300.0 + 4.0 * std::sin(x / 150.0) + 0.003 * x; };
    LongitudinalPoint p = pointAt(d, level(d));
    p.key = keyOf(static_cast<int>(d / 1000), std::fmod(d, 1000.0));
    if (next() < 0.1) p.existing.reset(), p.totalThickness.reset();
    p.final = p.before + next() * 0.05;
    points.push_back(p);
    if (i + 1 == profiles) break;
    const double step = 2.0 + next() * 78.0;
    for (double t : {step / 3.0, 2.0 * step / 3.0}) {
      LongitudinalPoint a = pointAt(d + t, level(d + t), false);
      a.key = keyOf(static_cast<int>((d + t) / 1000), std::fmod(d + t, 1000.0));
      points.push_back(a);
    }
    d += step;
  }
  return points;
}

TEST(LongitudinalSheets, AGeneratedStretchHasNoTextOverAnotherNorOverALine) {
  const std::vector<LongitudinalPoint> points = generatedStretch(150);
  const std::vector<Sheet> sheets = longitudinalSheets(points);
  ASSERT_GT(sheets.size(), 1u);
  expectClearTexts(sheets);
  for (const LongitudinalPoint& p : points) {
    if (!p.isProfile) continue;
    EXPECT_TRUE(std::any_of(sheets.begin(), sheets.end(), [&](const Sheet& s) { return hasText(s, keyLabel(p.key)); }))
        << keyLabel(p.key);
  }
}

// Offsets 10 cm apart at the left end (-3.85, -3.75, -3.50) and a crowned
// new carriageway 3.50 + 3.50 m.
TEST(CrossSectionSheets, CloseOffsetsAndThicknessesStayApartWithLevelsSlopesAndLayers) {
  CrossSection s;
  s.key = keyOf(13, 40);
  for (const auto& [o, z] : std::vector<std::pair<double, double>>{
           {-3.85, 99.90}, {-3.75, 99.91}, {-2.5, 99.95}, {-1.25, 99.98}, {0, 100.0}, {1.25, 99.97}, {2.5, 99.94}, {3.75, 99.90}})
    s.existing.push_back({o, z});
  s.usable = {{-3.5, 99.92}, {-2.5, 99.95}, {-1.25, 99.98}, {0, 100.0}, {1.25, 99.97}, {2.5, 99.94}, {3.5, 99.91}};
  s.thickness = {10, 5, 2, 0, 5, 10, 15};
  for (std::size_t i = 0; i < s.usable.size(); ++i)
    s.regularized.push_back({s.usable[i].offset, s.usable[i].level + s.thickness[i] / 1000.0});
  s.newLeftEdge = -3.5;
  s.newRightEdge = 3.5;
  s.crossSlopeLeft = -2.0;
  s.crossSlopeRight = -2.0;
  s.existingAxis = 100.0;
  s.finalAxis = 100.11;
  s.layers[0] = 50;
  s.layers[1] = 60;
  const std::vector<Sheet> sheets = crossSectionSheets({s, s, s, s, s, s, s});
  ASSERT_EQ(sheets.size(), 2u);
  expectClearTexts(sheets);
  const Sheet& first = sheets[0];
  // The levels at the axis and the usable ends: existing 99.920, 100.000,
  // 99.910; final: the regularized surface plus 110 mm of layers, 99.930 +
  // 0.110 = 100.040 at the left end, the file's 100.110 at the axis, 99.925 +
  // 0.110 = 100.035 at the right end.
  for (const char* figure : {"99.920", "100.000", "99.910", "100.040", "100.110", "100.035", "-3.85", "-3.75", "-3.50",
                             "-2.00 %", "CAPAS (mm): RODADURA 50   INTERMEDIA 60"})
    EXPECT_TRUE(hasText(first, figure)) << figure;
  // Under the final surface, the boundary of the two layers 50 mm under it,
  // through the seven points of the regularized surface: one a section.
  EXPECT_EQ(std::count_if(first.lines.begin(), first.lines.end(),
                          [](const SheetLine& l) { return l.layer == SheetLayer::Layers && l.points.size() == 7; }),
            6);
  // Each layer named with its thickness beside the section's right end.
  EXPECT_EQ(std::count_if(first.texts.begin(), first.texts.end(), [](const SheetText& t) { return t.text == "RODADURA 50"; }), 6);
  EXPECT_EQ(std::count_if(first.texts.begin(), first.texts.end(), [](const SheetText& t) { return t.text == "INTERMEDIA 60"; }), 6);
  EXPECT_TRUE(hasText(first, "COTAS Y DISTANCIAS EN m, ESPESORES EN mm, PENDIENTES TRANSVERSALES EN %"));
}

// Enough sections for the sheets to be laid out in several shares: sheet n
// still holds sections 6n to 6n + 5, in road order.
TEST(CrossSectionSheets, ALongStretchKeepsItsSheetsInRoadOrder) {
  std::vector<CrossSection> sections;
  for (int i = 0; i < 6 * 40 + 1; ++i) {
    CrossSection s;
    s.key = keyOf(i / 50, 20.0 * (i % 50));
    sections.push_back(s);
  }
  const std::vector<Sheet> sheets = crossSectionSheets(sections);
  ASSERT_EQ(sheets.size(), 41u);
  for (std::size_t n = 0; n < sheets.size(); ++n) {
    SCOPED_TRACE(n);
    const std::size_t first = 6 * n, last = std::min(first + 5, sections.size() - 1);
    EXPECT_EQ(sheets[n].first, sections[first].key);
    EXPECT_EQ(sheets[n].last, sections[last].key);
    for (std::size_t i = first; i <= last; ++i) EXPECT_TRUE(hasText(sheets[n], "PERFIL " + keyLabel(sections[i].key)));
  }
}

// Sheet n + 1 starts at the profile where sheet n ends, however many shares
// laid them out.
TEST(LongitudinalSheets, ALongStretchKeepsItsSheetsInRoadOrder) {
  const std::vector<LongitudinalPoint> points = generatedStretch(1500);
  const std::vector<Sheet> sheets = longitudinalSheets(points);
  ASSERT_GT(sheets.size(), 2 * kSheetsLaidOutPerShare);
  EXPECT_EQ(sheets.front().first, points.front().key);
  EXPECT_EQ(sheets.back().last, points.back().key);
  for (std::size_t n = 1; n < sheets.size(); ++n) {
    SCOPED_TRACE(n);
    EXPECT_EQ(sheets[n].first, sheets[n - 1].last);
    EXPECT_LT(sheets[n - 1].first, sheets[n - 1].last);
  }
}

TEST(ProjectFile, NamesAndValuesOfTheTitleBlock) {
  const struct {
    const char* name;
    std::string bytes;
    ProjectTitle title;
    bool dxf;
  } cases[] = {
      {"UTF-8", "OBRA: Refuerzo de firme\nCARRETERA: N-340\nFECHA: 25/12/2026\nDIBUJADO: J. P\xc3\xa9rez\nDXF: SI\n",
       {"Refuerzo de firme", "N-340", "25/12/2026", "J. P\x82rez", ""}, true},
      // Bytes that are no UTF-8 are the old PC's CP850 as they stand (0x82 is é).
      {"CP850", "DIBUJADO: J. P\x82rez\r\n", {"", "", "", "J. P\x82rez", ""}, false},
      {"blanks, small letters, CR LF, comments and other names",
       "# plano de obra\r\n  obra :  Variante  \r\nPK: 12+000\r\nCarretera:N-340\r\nsin dos puntos\r\nDXF: no\r\n",
       {"Variante", "N-340", "", "", ""}, false},
      {"the last of a name given twice", "OBRA: A\nOBRA: B\ndxf: s", {"B", "", "", "", ""}, true},
      {"empty", "", {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ProjectFile f = parseProjectFile(c.bytes);
    EXPECT_EQ(f.title.work, c.title.work);
    EXPECT_EQ(f.title.road, c.title.road);
    EXPECT_EQ(f.title.date, c.title.date);
    EXPECT_EQ(f.title.drawnBy, c.title.drawnBy);
    EXPECT_EQ(f.dxf, c.dxf);
  }
}

// The old pavement wholly right of the new axis (+0.90 to +7.40): no
// existing level at the axis, but the final one, where the axis is set out.
TEST(CrossSectionSheets, TheFinalLevelOfAnAxisOffTheOldPavement) {
  CrossSection s;
  s.key = keyOf(13, 570);
  s.existing = {{0.9, 614.30}, {1.25, 614.31}, {2.5, 614.28}, {3.75, 614.25}, {7.4, 614.10}};
  s.usable = {{0.9, 614.30}, {1.25, 614.31}, {2.5, 614.28}, {3.75, 614.25}};
  s.thickness = {18, 14, 9, 1};
  for (std::size_t i = 0; i < s.usable.size(); ++i)
    s.regularized.push_back({s.usable[i].offset, s.usable[i].level + s.thickness[i] / 1000.0});
  s.newLeftEdge = -3.75;
  s.newRightEdge = 3.75;
  s.finalAxis = 614.4;
  s.layers[0] = 50;
  const std::vector<Sheet> sheets = crossSectionSheets({s});
  ASSERT_EQ(sheets.size(), 1u);
  expectClearTexts(sheets);
  // Existing: the usable ends only, 614.300 and 614.250. Final: 614.300 +
  // 0.018 + 0.050 = 614.368 at +0.90, the file's 614.400 at the axis,
  // 614.250 + 0.001 + 0.050 = 614.301 at +3.75.
  for (const char* figure : {"614.300", "614.250", "614.368", "614.400", "614.301"})
    EXPECT_TRUE(hasText(sheets[0], figure)) << figure;
  const SheetText* axis = findText(sheets[0], "614.400");
  const SheetText* edge = findText(sheets[0], "614.368");
  ASSERT_TRUE(axis && edge);
  EXPECT_LT(axis->at.x, edge->at.x);  // in the order of the offsets
}

// The contract stretch as its run leaves it.
struct ContractDrawings : PrintFixture {
  ContractFixture fixture = readContractFixture("expected.txt");
  KmLengthTable table;
  void SetUp() override {
    PrintFixture::SetUp();
    for (const std::string& name : finalFileNames(fixture)) dir.write("C/OBRA/" + name, encodeFixtureFile(fixture.files[name]));
    table.firstKm = 12;
    table.entries = {{12, 998.40}, {13, 1003.25}};
  }
  // The fixture's value of a field of each LONREGUL.DAT record, by key.
  std::map<std::string, std::string> longitudinalField(const std::string& field) {
    std::map<int, std::string> keys, values;
    for (const FieldLine& f : fixture.files["LONREGUL.DAT"].fields) {
      if (f.name == "profileKey") keys[f.record] = f.value.substr(1, 11);
      if (f.name == field) values[f.record] = f.value;
    }
    std::map<std::string, std::string> out;
    for (const auto& [record, key] : keys) out[key] = values[record];
    return out;
  }
  std::vector<std::string> profileKeys() {
    std::vector<std::string> keys;
    for (const FieldLine& f : fixture.files["REGTRANS.DAT"].fields)
      if (f.name == "profileKey") keys.push_back(f.value.substr(1, 11));
    std::sort(keys.begin(), keys.end());
    return keys;
  }
};

// Metres from 12+940: kilometre 12 is 998.40 m long, kilometre 13 1003.25 m.
double contractDistance(const std::string& key) {
  const int km = std::stoi(key.substr(0, 3));
  return (km >= 13 ? 998.40 : 0.0) + (km >= 14 ? 1003.25 : 0.0) + std::stod(key.substr(4)) - 940.0;
}

TEST_F(ContractDrawings, EveryIntervalHasItsGradeOnASheetWhoseTitleMatchesItsGraph) {
  const std::vector<Sheet> sheets = longitudinalSheets(loadLongitudinalProfile(state.workingDirectory, table));
  const std::vector<std::string> keys = profileKeys();
  ASSERT_EQ(keys.size(), 17u);
  const std::map<std::string, std::string> final = longitudinalField("finalAxisLevel");
  for (std::size_t i = 1; i < keys.size(); ++i) {
    SCOPED_TRACE(keys[i - 1] + " to " + keys[i]);
    const double grade = (std::stod(final.at(keys[i])) - std::stod(final.at(keys[i - 1]))) /
                         (contractDistance(keys[i]) - contractDistance(keys[i - 1])) * 100.0;
    char text[16];
    std::snprintf(text, sizeof text, "%+.3f", grade);
    const bool shown = std::any_of(sheets.begin(), sheets.end(), [&](const Sheet& s) {
      return std::string(s.first.text()) <= keys[i - 1] && keys[i] <= std::string(s.last.text()) && hasText(s, text);
    });
    EXPECT_TRUE(shown) << text;
  }
  // The grade across the first sheet break, 13+570 to 13+650, lost before.
  EXPECT_TRUE(std::any_of(sheets.begin(), sheets.end(), [](const Sheet& s) { return hasText(s, "-1.210"); }));
  for (std::size_t n = 0; n < sheets.size(); ++n) {
    SCOPED_TRACE(n);
    const Sheet& s = sheets[n];
    if (n > 0) {
      EXPECT_EQ(s.first, sheets[n - 1].last);
    }
    // The final grade runs from the first profile of the title to its last.
    double left = 1e9, right = -1e9;
    for (const SheetLine& l : s.lines)
      if (l.layer == SheetLayer::Final && l.points.size() > 2)
        for (const SheetPoint& p : l.points) left = std::min(left, p.x), right = std::max(right, p.x);
    const SheetText* first = findText(s, keyLabel(s.first));
    const SheetText* last = findText(s, keyLabel(s.last));
    ASSERT_TRUE(first && last);
    EXPECT_NEAR(first->at.x, left, 1e-9);
    EXPECT_NEAR(last->at.x, right, 1e-9);
  }
  EXPECT_EQ(keyLabel(sheets.front().first), "12+ 940.00");
  EXPECT_EQ(keyLabel(sheets.back().last), "14+ 060.00");
  expectClearTexts(sheets);
}

TEST_F(ContractDrawings, CrossSectionsHaveNoTextOverAnotherNorOverALine) {
  const std::vector<Sheet> sheets = crossSectionSheets(loadCrossSections(state.workingDirectory));
  EXPECT_EQ(sheets.size(), 3u);  // 17 sections, six to a sheet
  expectClearTexts(sheets);
}

// What read_dxf.py tells of a file, line by line.
std::vector<std::string> readDxf(const std::string& path) {
  const std::string out =
      commandOutput("/usr/bin/python3 " + quotedPath(CAPAVIAL_READ_DXF) + " " + quotedPath(path) + " 2>&1");
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string factAfter(const std::vector<std::string>& facts, const std::string& head) {
  for (const std::string& f : facts)
    if (f.starts_with(head)) return f.substr(head.size());
  return "";
}

TEST_F(ContractDrawings, TheDxfReadBackByEzdxfHoldsTheLayersTheLinesAndTheLevels) {
  const std::vector<LongitudinalPoint> points = loadLongitudinalProfile(state.workingDirectory, table);
  std::vector<Sheet> sheets = longitudinalSheets(points);
  const std::size_t profileSheets = sheets.size();
  for (Sheet& s : crossSectionSheets(loadCrossSections(state.workingDirectory))) sheets.push_back(std::move(s));
  addTitleBlocks(sheets, {"OBRA", "N-340", "01/02/2026", "J. PEREZ", "C:\\OBRA\\"}, 1, static_cast<int>(sheets.size()));
  dir.write("PLANOS.DXF", dxfOfSheets(sheets));
  const std::vector<std::string> facts = readDxf(dir.path + "/PLANOS.DXF");
  ASSERT_FALSE(facts.empty());
  EXPECT_EQ(facts[0],
            "layers 0 ANTES_REGULARIZACION CAPAS Defpoints EXISTENTE GUITARRA MARCO RASANTE REGULARIZACION TEXTO")
      << facts[0];
  ASSERT_EQ(factAfter(facts, "sheets "), std::to_string(sheets.size()));
  // The contract's two longitudinal sheets: 12+940 to 13+570 (10 profiles,
  // 9 intervals, 28 points) and 13+570 to 14+060 (8 profiles, 22 points).
  // The final grade is one LINE a pair of points, and one more in the legend.
  ASSERT_EQ(profileSheets, 2u);
  EXPECT_EQ(factAfter(facts, "sheet 1 lines RASANTE "), "28");
  EXPECT_EQ(factAfter(facts, "sheet 2 lines RASANTE "), "22");
  // Each sheet's grade line starts at its first profile at the level of the
  // file times the exaggeration the sheet states.
  const std::map<std::string, std::string> final = longitudinalField("finalAxisLevel");
  for (std::size_t n = 0; n < profileSheets; ++n) {
    SCOPED_TRACE(n);
    std::istringstream start(factAfter(facts, "sheet " + std::to_string(n + 1) + " start RASANTE "));
    double x = 0, y = 0;
    start >> x >> y;
    const std::string stated = factAfter(facts, "sheet " + std::to_string(n + 1) + " text x");
    ASSERT_FALSE(stated.empty());
    EXPECT_NEAR(y / std::stod(stated), std::stod(final.at(std::string(sheets[n].first.text()))), 5e-4);
  }
  // The first cross-section sheet has the final level of its first profile at the axis.
  char axis[16];
  std::snprintf(axis, sizeof axis, "%.3f", std::stod(final.at(" 12+ 940.00")));
  EXPECT_TRUE(std::find(facts.begin(), facts.end(), "sheet 3 text " + std::string(axis)) != facts.end()) << axis;
  for (const std::string& title : {std::string("sheet 1 text HOJA"), std::string("sheet 1 text 1 DE 5"),
                                   std::string("sheet 5 text 5 DE 5"), std::string("sheet 3 text PERFIL 12+ 940.00")})
    EXPECT_TRUE(std::find(facts.begin(), facts.end(), title) != facts.end()) << title;
}

}  // namespace
