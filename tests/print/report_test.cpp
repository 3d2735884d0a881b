/*
 * Runs the five reports from their data files to the bytes they send, and compares these with text
 * put together field by field from blanks, keys and numbers. A test writes its records with
 * writeFile, calls print, which opens a channel, prints and closes it, and then reads the result
 * through printed(). Several files are stored out of road order, so that the expected order shows
 * the sorting. A test that prints the same report more than once removes INFORMES.PRN in between,
 * so that each comparison sees one printout.
 */
#include "print/report.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdio>

#include "print/report_lines.h"
#include "expected_report.h"
#include "print_fixture.h"

namespace {

// Two profiles and the two axis points between them.
const ProfileKey P1 = makeKey("  0+ 000.00");
// The axis points stand at the thirds of the 20 m between the profiles, rounded to the centimetre:
// 20 / 3 gives 6.67 and 40 / 3 gives 13.33.
const ProfileKey I1 = makeKey("  0+ 006.67");
const ProfileKey I2 = makeKey("  0+ 013.33");
const ProfileKey P2 = makeKey("  0+ 020.00");

std::string key(const ProfileKey& k) { return std::string(k.text()); }

// "  0+ 010.00" for the tenth metre and so on.
ProfileKey keyAtMetre(int metres) {
  // Meant for 0 to 999 metres: 10 gives "  0+ 010.00", 11 characters, while 1000 would give 12,
  // one more than the other keys have. With the closing NUL a key takes 12 of the 16 bytes.
  char text[16];
  std::snprintf(text, sizeof text, "  0+ %03d.00", metres);
  return makeKey(text);
}

struct Reports : PrintFixture {
  // The data files must be written before this call. The channel is closed before it returns, so
  // the test reads the printout only after printing has ended.
  void print(int report, const std::string& title) {
    PrinterChannel channel;
    openPrinterChannel(channel, reportFilePort(), state.workingDirectory);
    printReport(ui, state, reportForItem(report, title), channel);
    closePrinterChannel(channel);
  }

  // P1 has two blank thicknesses, one on each side, where P2 has 38. On the line they must come
  // out as four blanks each, without moving the fields after them. Most other values differ from
  // field to field, so that a swapped pair is noticed.
  void writeRegularizationFixture() {
    const float blank = blankValue();
    // Stored out of road order: the report merges by key.
    writeFile<RegularizationRecord>(
        "REGTRANS.DAT",
        {{P2, 99.1f, 99.2f, 32, -3.75f, 42, 38, 36, 34, 3.75f, 44, 34, 36, 38, 1.5f},
         {P1, 99.3f, 99.4f, 25, -3.5f, 40, blank, 35, 30, 3.5f, 45, 30, 35, blank, 1.25f}});
    // I2 is stored before I1. Its axis thickness is blank where I1 has 28; its other blank, the
    // first value, has no place on the line, so the two lines differ only in the key and the axis
    // field.
    writeFile<IntermediateRegularizationRecord>("INTERREG.DAT",
                                                {{I2, blank, 99.3f, blank, -3.6f, 41, 3.6f, 44},
                                                 {I1, 99.2f, 99.3f, 28, -3.6f, 41, 3.6f, 44}});
  }
};

// Lines of the regularization fixture, worked out field by field.
const std::string kRegP1 = b(17) + key(P1) + b(3) + " -3.50" + b(3) + "  40" + b(5) + b(8) + "  35" + b(4) + "  30" +
                           b(4) + "  25" + b(4) + "  30" + b(4) + "  35" + b(4) + b(9) + "  45" + b(3) + " +3.50" + kCrLf;
// An axis point has no thicknesses between the axis and the ends. On each side 5 + 3 x (4 + 4) =
// 29 blanks stand where a profile prints three fields with their gaps, which keeps 28 and 44 in
// the columns of the profiles.
const std::string kRegI1 = b(17) + key(I1) + b(3) + " -3.60" + b(3) + "  41" + b(29) + "  28" + b(29) + "  44" + b(3) +
                           " +3.60" + kCrLf;
// Axis thickness blank: 29 + 33 blanks between the two usable ends.
const std::string kRegI2 =
    b(17) + key(I2) + b(3) + " -3.60" + b(3) + "  41" + b(29) + b(33) + "  44" + b(3) + " +3.60" + kCrLf;
// All nine thicknesses are present here, so this line shows the full layout: 17 blanks of margin,
// then 102 characters from the key to the right-hand slope.
const std::string kRegP2 = b(17) + key(P2) + b(3) + " -3.75" + b(3) + "  42" + b(5) + "  38" + b(4) + "  36" + b(4) +
                           "  34" + b(4) + "  32" + b(4) + "  34" + b(4) + "  36" + b(4) + "  38" + b(5) + "  44" +
                           b(3) + " +3.75" + kCrLf;
// The 32 characters of the text and 70 asterisks make 102, the width of a full profile line after
// its margin.
const std::string kChange = b(17) + "Cambio de Espesores en Refuerzo " + std::string(70, '*') + kCrLf;
const std::string kTitle4 = "ESPESORES DE REGULARIZACION DEFINITIVOS";

TEST_F(Reports, GeometryOfProfilesAndIntermediatePointsInRoadOrder) {
  // The record holds the two carriageway widths, the two shoulders and the two slopes, while the
  // line runs across the road from left to right. P2's 3.25, 3.75, 0.5, 2.5, -2.5, 3.0 must
  // therefore print as 0.50, 3.25, -2.50, 3.75, +3.00, 2.50.
  writeFile<GeometryRecord>("PLATFORM.DAT", {{P2, 3.25f, 3.75f, 0.5f, 2.5f, -2.5f, 3.0f},
                                             {P1, 3.5f, 3.5f, 1.0f, 1.5f, -2.0f, 2.0f}});
  writeFile<GeometryRecord>("INTERPLA.DAT", {{I1, 3.42f, 3.58f, 0.83f, 1.83f, -2.17f, 2.33f},
                                             {I2, 3.33f, 3.67f, 0.67f, 2.17f, -2.33f, 2.67f}});
  print(1, "GEOMETRIA DE LA NUEVA PLATAFORMA");
  // Key, shoulder left, carriageway left, slope left, carriageway right, slope right, shoulder right.
  auto line = [](const ProfileKey& k, const char* shL, const char* cwL, const char* slL, const char* cwR,
                 const char* slR, const char* shR) {
    return b(17) + key(k) + b(11) + shL + b(13) + cwL + b(5) + slL + b(8) + cwR + b(5) + slR + b(14) + shR + kCrLf;
  };
  EXPECT_EQ(printed(), pageFrame(1, "GEOMETRIA DE LA NUEVA PLATAFORMA", kHeadings1) +
                           line(P1, "1.00", "3.50", " -2.00", "3.50", " +2.00", "1.50") +
                           line(I1, "0.83", "3.42", " -2.17", "3.58", " +2.33", "1.83") +
                           line(I2, "0.67", "3.33", " -2.33", "3.67", " +2.67", "2.17") +
                           line(P2, "0.50", "3.25", " -2.50", "3.75", " +3.00", "2.50") + kFormFeed);
}

// The same two records are printed in three states of the folder. Only the text NO ACTUALES brings
// the warning; a folder without the state file prints as if its results were current.
TEST_F(Reports, ResultsNotCurrentSayItUnderEachPagesHeading) {
  writeFile<GeometryRecord>("PLATFORM.DAT", {{P1, 3.5f, 3.5f, 1.0f, 1.5f, -2.0f, 2.0f}});
  writeFile<GeometryRecord>("INTERPLA.DAT", {{I1, 3.42f, 3.58f, 0.83f, 1.83f, -2.17f, 2.33f}});
  const std::string line1 = b(17) + key(P1) + b(11) + "1.00" + b(13) + "3.50" + b(5) + " -2.00" + b(8) + "3.50" +
                            b(5) + " +2.00" + b(14) + "1.50" + kCrLf;
  const std::string lineI1 = b(17) + key(I1) + b(11) + "0.83" + b(13) + "3.42" + b(5) + " -2.17" + b(8) + "3.58" +
                             b(5) + " +2.33" + b(14) + "1.83" + kCrLf;
  const std::string frame = pageFrame(1, "GEOMETRIA DE LA NUEVA PLATAFORMA", kHeadings1);
  const std::string warning =
      b(17) + "  *** RESULTADOS NO ACTUALES: LOS DATOS HAN CAMBIADO DESDE LA ULTIMA EJECUCION COMPLETA ***" + kCrLf;
  // The heading line, then the warning, then the rest of the frame as ever.
  const std::size_t headingEnd = frame.find(kCrLf) + kCrLf.size();
  const struct {
    const char* name;
    const char* state;  // ESTADO.TXT, or nothing
    bool warned;
  } cases[] = {{"a folder without ESTADO.TXT", nullptr, false},
               {"results current", "RESULTADOS=ACTUALES\n", false},
               {"results not current", "RESULTADOS=NO ACTUALES\n", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // What the case before left must go first: its printout would mix with the new one, and its
    // ESTADO.TXT would still be there for the first kind of case, which needs a folder without it.
    std::filesystem::remove(dir.path + "/C/OBRA/INFORMES.PRN");
    std::filesystem::remove(dir.path + "/C/OBRA/ESTADO.TXT");
    if (c.state) dir.write("C/OBRA/ESTADO.TXT", c.state);
    print(1, "GEOMETRIA DE LA NUEVA PLATAFORMA");
    // The warning is added as a line of its own, so the rest of the frame and the records follow
    // unchanged, one line further down.
    const std::string head = c.warned ? frame.substr(0, headingEnd) + warning + frame.substr(headingEnd) : frame;
    EXPECT_EQ(printed(), head + line1 + lineI1 + kFormFeed);
  }
}

TEST_F(Reports, LevellingWithAxisPointsUnderTheColumnsOfTheirReading) {
  const float blank = blankValue();
  writeFile<LevellingRecord>(
      "LEVELING.DAT",
      {{P1, 100, 1.5f, 1.0f, -3.9f, 1.4f, -3.5f, 1.39f, 1.375f, 1.25f, 1.125f, 3.9f, 1.4f, 3.5f, 1.39f, 1.125f, 1.25f,
        1.375f},
       // Every fixed reading and the axis reading blank.
       {P2, 100, 1.5f, blank, -4.0f, 1.6f, -4.0f, 1.6f, blank, blank, blank, 4.0f, 1.6f, 4.0f, 1.6f, blank, blank,
        blank}});
  // I1 read at the axis; I2 at the left edge 0.50 m left: the field holds -(1.200 + 1).
  writeFile<AxisLevelRecord>("INTERLEV.DAT", {{I2, 100, 1.5f, -2.2f, -0.5f}, {I1, 100, 1.5f, 1.1f, 0}});
  // P1, I1, I2 and P2 are expected in that order although I2 is stored before I1 and the axis
  // points come from another file.
  print(2, "NIVELACION DE LA CALZADA EXISTENTE");
  // The first two numbers, 100 and 1.5, are the same in all four records, so the lines share this
  // start and differ only from the offsets on.
  const std::string start = b(2) + " 100.000" + b(1) + "1.500";
  // The axis reading 1.000 is stored before the others but printed in the middle, between the two
  // readings of 1.125. The pairs -3.5 with 1.39 and 3.5 with 1.39 are in the record and have no
  // place on the line.
  const std::string p1 = b(17) + key(P1) + start + b(1) + " -3.90" + b(1) + "1.400" + b(2) + "1.375" + b(2) + "1.250" +
                         b(2) + "1.125" + b(2) + "1.000" + b(2) + "1.125" + b(2) + "1.250" + b(2) + "1.375" + b(1) +
                         " +3.90" + b(1) + "1.400" + kCrLf;
  // 2 + 6 x 7 + 6 = 50 blanks between the left-edge reading and the right-edge offset.
  const std::string p2 =
      b(17) + key(P2) + start + b(1) + " -4.00" + b(1) + "1.600" + b(50) + " +4.00" + b(1) + "1.600" + kCrLf;
  // The reading has to fall under the axis column of a profile: 1 + 6 + 1 + 5 for the left offset
  // and its reading, 3 x (2 + 5) for the fixed readings and 2 for the gap make 36 blanks.
  const std::string i1 = b(17) + key(I1) + start + b(36) + "1.100" + kCrLf;
  // The stored -2.2 is turned back into a reading as 2.2 - 1 = 1.2. The negative sign marks a
  // reading away from the axis, so it goes with its offset -0.50 into the columns of the left
  // edge.
  const std::string i2 = b(17) + key(I2) + start + b(1) + " -0.50" + b(1) + "1.200" + kCrLf;
  EXPECT_EQ(printed(), pageFrame(1, "NIVELACION DE LA CALZADA EXISTENTE", kHeadings2) + p1 + i1 + i2 + p2 + kFormFeed);
}

// Serves two reports, which take different fields. After the key, the second to fourth numbers are
// the levels of report 5 and the last four are the thicknesses of report 3. I2 comes before I1 and
// has a blank existing level.
std::vector<LongitudinalRecord> longitudinalFixture() {
  const float blank = blankValue();
  return {{P1, 7.0f, 99.5f, 99.61f, 99.65f, 0.01f, 0, 50, 60, 0, 0},
          {I2, 7.2f, blank, 99.7f, 99.75f, 0.01f, 0, 50, 60, 80, 0},
          {I1, 7.1f, 99.55f, 99.66f, 99.7f, 0.01f, 0, 50, 60, 80, 0},
          {P2, 7.5f, 99.6f, 99.8f, 99.8f, 0.01f, 0, 45, 60, 120, 100}};
}

TEST_F(Reports, StructuralThicknessesFromTheLongitudinalFile) {
  writeFile("LONREGUL.DAT", longitudinalFixture());
  print(3, "ESPESORES ESTRUCTURALES EN REFUERZO");
  // Zero thicknesses print as "   0" and not as blanks, unlike a blank value in the other reports.
  auto line = [](const ProfileKey& k, const char* w, const char* i, const char* b1, const char* b2) {
    return b(17) + b(11) + key(k) + b(12) + w + b(13) + i + b(13) + b1 + b(13) + b2 + kCrLf;
  };
  EXPECT_EQ(printed(), pageFrame(1, "ESPESORES ESTRUCTURALES EN REFUERZO", kHeadings3) +
                           line(P1, "  50", "  60", "   0", "   0") + line(I1, "  50", "  60", "  80", "   0") +
                           line(I2, "  50", "  60", "  80", "   0") + line(P2, "  45", "  60", " 120", " 100") +
                           kFormFeed);
}

TEST_F(Reports, LongitudinalProfileLeavesABlankExistingLevelEmpty) {
  writeFile("LONREGUL.DAT", longitudinalFixture());
  print(5, "PERFILES LONGITUDINALES");
  // The caller passes the existing level together with the 18 blanks after it. A blank level then
  // becomes 8 + 18 = 26 blanks, and the two levels behind it keep their columns.
  auto line = [](const ProfileKey& k, const std::string& existing, const char* before, const char* final) {
    return b(17) + b(6) + key(k) + b(15) + existing + before + b(18) + final + kCrLf;
  };
  EXPECT_EQ(printed(), pageFrame(1, "PERFILES LONGITUDINALES", kHeadings5) +
                           line(P1, "  99.500" + b(18), "  99.610", "  99.650") +
                           line(I1, "  99.550" + b(18), "  99.660", "  99.700") +
                           line(I2, b(26), "  99.700", "  99.750") + line(P2, "  99.600" + b(18), "  99.800", "  99.800") +
                           kFormFeed);
}

// The first and the last change point in road order print no line. Each one between them prints a
// line before the first record that is not before it on the road: a change at 20.00 comes just
// above P2, and those at 8.00 and 10.00 both fall between I1 at 6.67 and I2 at 13.33.
TEST_F(Reports, RegularizationChangeLines) {
  const ProfileKey end = makeKey("  0+ 025.00");
  const struct {
    const char* name;
    std::vector<ProfileKey> changePoints;  // as stored, not in road order
    std::string lines;
  } cases[] = {
      {"empty THICKNES.DAT", {}, kRegP1 + kRegI1 + kRegI2 + kRegP2},
      {"only the origin", {P1}, kRegP1 + kRegI1 + kRegI2 + kRegP2},
      // The end's key is replaced, so it never marks a change.
      {"origin and end", {P2, P1}, kRegP1 + kRegI1 + kRegI2 + kRegP2},
      {"a change on a profile", {end, P2, P1}, kRegP1 + kRegI1 + kRegI2 + kChange + kRegP2},
      {"two changes between the same records",
       {P1, end, makeKey("  0+ 010.00"), makeKey("  0+ 008.00")},
       kRegP1 + kRegI1 + kChange + kChange + kRegI2 + kRegP2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::remove((dir.path + "/C/OBRA/THICKNES.DAT").c_str());
    std::remove((dir.path + "/C/OBRA/INFORMES.PRN").c_str());
    writeRegularizationFixture();
    std::vector<ThicknessRecord> changes;
    // All change points get the same thicknesses, so it is the point itself that brings the line
    // and not a difference between its values and those before.
    for (const auto& k : c.changePoints) changes.push_back({k, 40, 60, 0, 0});
    writeFile("THICKNES.DAT", changes);
    print(4, kTitle4);
    EXPECT_EQ(printed(), pageFrame(1, kTitle4, kHeadings4) + c.lines + kFormFeed);
  }
}

TEST_F(Reports, ChangeLinesCountTowardsTheFiftyLinesOfAPage) {
  // 50 profiles 1 m apart and a change at the 50th: the change line is the
  // 50th line of page 1, and the 50th profile stands alone on page 2.
  std::vector<RegularizationRecord> profiles;
  for (int m = 1; m <= 50; ++m) profiles.push_back({keyAtMetre(m), 99, 99, 25, -3.5f, 40, 1, 1, 1, 3.5f, 45, 1, 1, 1, 1});
  writeFile("REGTRANS.DAT", profiles);
  // Metres 1 and 99 are the first and last change points and print nothing, which leaves metre 50
  // as the only change. No INTERREG.DAT is written here, and the profiles must print without it.
  writeFile<ThicknessRecord>("THICKNES.DAT",
                             {{keyAtMetre(1), 40, 60, 0, 0}, {keyAtMetre(50), 40, 60, 0, 0}, {keyAtMetre(99), 0, 0, 0, 0}});
  print(4, kTitle4);
  auto line = [](int m) {
    return b(17) + key(keyAtMetre(m)) + b(3) + " -3.50" + b(3) + "  40" + b(5) + "   1" + b(4) + "   1" + b(4) + "   1" +
           b(4) + "  25" + b(4) + "   1" + b(4) + "   1" + b(4) + "   1" + b(5) + "  45" + b(3) + " +3.50" + kCrLf;
  };
  std::string page1 = pageFrame(1, kTitle4, kHeadings4);
  // 49 profiles and the change line make the 50 lines of the page, so the form feed has to come
  // between the change and the profile it belongs to.
  for (int m = 1; m <= 49; ++m) page1 += line(m);
  EXPECT_EQ(printed(), page1 + kChange + kFormFeed + pageFrame(2, kTitle4, kHeadings4) + line(50) + kFormFeed);
}

// Records run from 10 m on in steps of 10 m. Up to n = 99 the metres stay within three digits, as
// keyAtMetre needs.
std::vector<LongitudinalRecord> profilesEveryTenMetres(int n) {
  std::vector<LongitudinalRecord> records;
  for (int i = 1; i <= n; ++i) records.push_back({keyAtMetre(10 * i), 7, 99, 99, 99, 0, 0, 50, 0, 0, 0});
  return records;
}

// The line of report 3 for one such record: 28 blanks are the margin of 17 and the 11 before the
// key, and only the first thickness is not zero.
std::string thicknessLineAt(int metres) {
  return b(28) + key(keyAtMetre(metres)) + b(12) + "  50" + b(13) + "   0" + b(13) + "   0" + b(13) + "   0" + kCrLf;
}

TEST_F(Reports, FiftyRecordsFillOnePageAndTheFiftyFirstStartsPageTwo) {
  const std::string title = "ESPESORES ESTRUCTURALES EN REFUERZO";
  std::string fifty;
  for (int i = 1; i <= 50; ++i) fifty += thicknessLineAt(10 * i);

  writeFile("LONREGUL.DAT", profilesEveryTenMetres(50));
  print(3, title);
  // A page that is exactly full must end with one form feed and must not open a second page with a
  // heading and no records.
  EXPECT_EQ(printed(), pageFrame(1, title, kHeadings3) + fifty + kFormFeed);

  // The second part needs a new printout and a new data file; the 51st record then stands alone
  // under the heading of page 2.
  std::remove((dir.path + "/C/OBRA/INFORMES.PRN").c_str());
  std::remove((dir.path + "/C/OBRA/LONREGUL.DAT").c_str());
  writeFile("LONREGUL.DAT", profilesEveryTenMetres(51));
  print(3, title);
  EXPECT_EQ(printed(), pageFrame(1, title, kHeadings3) + fifty + kFormFeed + pageFrame(2, title, kHeadings3) +
                           thicknessLineAt(510) + kFormFeed);
}

// No data file is written at all, so each of the five reports meets the case with nothing to
// print.
TEST_F(Reports, EmptyFilesSendNothingAndSaySo) {
  for (int report = 1; report <= 5; ++report) {
    SCOPED_TRACE(report);
    // The message waits for a key, so one has to be in the script before the report is called.
    console.script.push_back(keys::character('x'));
    print(report, "TITULO");
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(trimmedRow(console.lastPresented, 24), "*** FICHERO  SIN  REGISTROS ***");
    EXPECT_EQ(cellAt(console.lastPresented, 24, 25).attr, attr::BlinkBright);
    EXPECT_EQ(trimmedRow(console.lastPresented, 25), "Pulse cualquier tecla...");
    // The key was taken, so the report did stop at the message before it returned.
    EXPECT_TRUE(console.script.empty());
  }
}

// Blanks and label together fill 93 characters after the page number: 89 + 4 for "OBRA", 92 + 1
// for the root. The number is not counted in, so the line of page 12 is one character longer than
// that of page 1.
TEST(PageHeading, PlacesTheLabelToCloseTheLine) {
  const struct {
    const char* name;
    int page;
    std::string label;
    std::string line;
  } cases[] = {
      {"short label", 1, "OBRA", b(17) + "  Hoja  1" + b(89) + "OBRA" + kCrLf},
      {"root", 12, "\\", b(17) + "  Hoja  12" + b(92) + "\\" + kCrLf},
      // 93 characters: right after the page number.
      {"93 characters", 2, std::string(93, 'A'), b(17) + "  Hoja  2" + std::string(93, 'A') + kCrLf},
      // Longer: a blank, then its last 92 characters, so the line ends where a 93-character label ends.
      {"100 characters", 3, std::string(8, 'X') + std::string(92, 'B'),
       b(17) + "  Hoja  3 " + std::string(92, 'B') + kCrLf},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(pageHeadingLine(c.page, c.label), c.line);
  }
}

}  // namespace
