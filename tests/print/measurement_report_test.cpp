// The measurement report on a stretch worked by hand: three profiles, two
// points between each pair, the measurements' own figures line by line.
#include "print/measurement_report.h"

#include <gtest/gtest.h>

#include <sstream>

#include "expected_report.h"
#include "print/pdf_page_renderer.h"
#include "print/pdf_port.h"
#include "print_fixture.h"
#include "support/contract_fixture.h"
#include "support/pdf_tools.h"
#include "support/worked_measurements.h"

namespace {

const ProfileKey A = makeKey(" 12+ 980.00"), B = makeKey(" 13+ 020.00"), C = makeKey(" 13+ 060.00");


// The headings of this stretch: its ends and its length, then the columns
// ("P E R F I L E S" from 22 over both keys, 18 to 41; distance ends at 52, surface at 66, the volumes at 77, 88, 99, 110 and
// 121, the regularization at 136).
const std::string kHeadings =
    b(17) + "TRAMO :   12+ 980.00  -   13+ 060.00     LONGITUD :   80.00 m" + kCrLf + "\n" + b(21) +
    "P E R F I L E S" + b(32) + "______V O L U M E N E S___E N___R E F U E R Z O______" + b(4) + "VOLUMEN  EN" + kCrLf +
    b(20) + "DESDE" + b(8) + "HASTA" + b(5) + "DISTANCIA" + b(4) + "SUPERFICIE" + b(3) + "RODADURA" + b(1) +
    "INTERMEDIA" + b(5) + "BASE 1" + b(5) + "BASE 2" + b(6) + "TOTAL" + b(1) + "REGULARIZACION" + kCrLf + b(17) +
    " pk     m" + b(4) + " pk     m" + b(12) + "m" + b(12) + "m2" + b(9) + "m3" + b(9) + "m3" + b(9) + "m3" + b(9) +
    "m3" + b(9) + "m3" + b(13) + "m3" + kCrLf;

// The figures of a line from the distance on, each in its picture.
std::string figures(const char* distance, const char* surface, const char* wearing, const char* intermediate,
                    const char* base1, const char* base2, const char* total, const char* regularization) {
  return std::string(distance) + b(3) + surface + b(2) + wearing + b(2) + intermediate + b(2) + base1 + b(2) + base2 +
         b(2) + total + b(6) + regularization + kCrLf;
}

struct MeasurementReport : PrintFixture {
  // The stretch of worked_measurements.h.
  void writeWorkedStretch() {
    writeFile<LongitudinalRecord>("LONREGUL.DAT", workedStretchPoints());
    writeFile<RegularizationRecord>("REGTRANS.DAT", workedStretchAreas());
    state.kmLengths.firstKm = 12;
    state.kmLengths.entries = {{12, 1000.0}, {13, 60.0}};
  }
  void print() {
    PrinterChannel channel;
    openPrinterChannel(channel, reportFilePort(), state.workingDirectory);
    printReport(ui, state, reportForItem(6, "MEDICIONES"), channel);
    closePrinterChannel(channel);
  }
};

TEST_F(MeasurementReport, IntervalsRunningTotalsTheStretchAndThePartialsAskedWorkedByHand) {
  writeWorkedStretch();
  state.partialMeasurements = {{B, C}, {A, A}};
  print();
  // A to B: surface (6+6)/2*10 + (6+7)/2*15 + (7+8)/2*15 = 270; wearing
  // (300+300)/2000*10 + (300+350)/2000*15 + (350+480)/2000*15 = 14.1;
  // intermediate 2.4 + 3.9 + 4.5 = 10.8; regularization (0.1+0.3)/2*40 = 8.
  const std::string ab = b(17) + " 12+ 980.00" + b(2) + " 13+ 020.00" + b(3) +
                         figures("   40.00", "   270.0000", "   14.100", "   10.800", "    0.000", "    0.000",
                                 "   24.900", "    8.000");
  const std::string atB = b(30) + "A ORIGEN" + b(6) +
                          figures("   40.00", "   270.0000", "   14.100", "   10.800", "    0.000", "    0.000",
                                  "   24.900", "    8.000");
  // B to C: surface 80 + 105 + 90 = 275; wearing 4.4 + 5.25 + 4.5 = 14.15;
  // intermediate 3.2 + 4.2 + 3.6 = 11; base 2 (0+120)/2000*15 = 0.9;
  // regularization (0.3+0.2)/2*40 = 10.
  const std::string bcFigures = figures("   40.00", "   275.0000", "   14.150", "   11.000", "    0.000", "    0.900",
                                        "   26.050", "   10.000");
  const std::string bc = b(17) + " 13+ 020.00" + b(2) + " 13+ 060.00" + b(3) + bcFigures;
  const std::string stretchFigures = figures("   80.00", "   545.0000", "   28.250", "   21.800", "    0.000",
                                             "    0.900", "   50.950", "   18.000");
  const std::string atC = b(30) + "A ORIGEN" + b(6) + stretchFigures;
  const std::string rule = b(17) + std::string(119, '-') + kCrLf;
  const std::string total = rule + b(17) + "TOTAL  DEL  TRAMO" + b(10) + stretchFigures;
  const std::string partials = rule + b(17) + "MEDICIONES  PARCIALES  ENTRE  PERFILES" + kCrLf + bc + b(17) +
                               " 12+ 980.00" + b(2) + " 12+ 980.00" + b(3) +
                               figures("    0.00", "     0.0000", "    0.000", "    0.000", "    0.000", "    0.000",
                                       "    0.000", "    0.000");
  EXPECT_EQ(printed(), pageFrame(1, "MEDICIONES", kHeadings) + ab + atB + bc + atC + total + partials + kFormFeed);
  EXPECT_EQ(reports()[5].pdfFileName, "MEDICIONES.PDF");
  EXPECT_EQ(reports()[5].menuItem, "Mediciones");
}

// The totals line holds what the measurement screen shows: measure() over the whole stretch.
TEST_F(MeasurementReport, TheTotalsAreTheMeasurementOfTheWholeStretch) {
  writeWorkedStretch();
  LongitudinalFiles files;
  ASSERT_TRUE(openMeasuredStretch(state.workingDirectory, files));
  const Measurements stretch = measure(files, state.kmLengths, wholeStretch(files));
  closeLongitudinalFiles(files);
  print();
  EXPECT_NE(printed().find(measurementTotalLines(80, stretch)), std::string::npos) << printed();
}

TEST_F(MeasurementReport, NothingIsPrintedWithoutAComputedStretchOrItsKilometreLengths) {
  const struct {
    bool files;
    bool lengths;
    const char* message;
  } cases[] = {
      {false, true, "*** FICHERO  SIN  REGISTROS ***"},
      {true, false, "*** FALTAN LAS LONGITUDES DE LOS KILOMETROS: EJECUCION DEL PROGRAMA ***"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    if (c.files) writeWorkedStretch();
    if (!c.lengths) state.kmLengths = {};
    console.type("x");
    print();
    EXPECT_TRUE(console.script.empty());
    EXPECT_EQ(printed(), "");
    EXPECT_EQ(trimmedRow(console.lastPresented, 24), c.message);
    EXPECT_EQ(dir.exists("C/OBRA/LONREGUL.DAT"), c.files);
  }
}

// In a later run of the program nothing is typed: the lengths the folder
// remembers measure the stretch. Kilometre 12 of 1010 m puts 12+980 at 30 m
// from 13+000: A to B is 30 + 20 = 50 m, the stretch 30 + 60 = 90 m.
TEST_F(MeasurementReport, ALaterRunMeasuresWithTheLengthsTheFolderRemembers) {
  writeWorkedStretch();
  state.kmLengths = {};
  dir.write("C/OBRA/ESTADO.TXT", "RESULTADOS=ACTUALES\nKILOMETROS=12=1010.00\n");
  print();
  const std::string report = printed();
  EXPECT_NE(report.find("TRAMO :   12+ 980.00  -   13+ 060.00     LONGITUD :   90.00 m"), std::string::npos) << report;
  EXPECT_NE(report.find(" 12+ 980.00" + b(2) + " 13+ 020.00" + b(3) + "   50.00"), std::string::npos) << report;
}

// 30 profiles 10 m apart on one kilometre: 29 intervals of two lines each.
// A page takes 25 of them (50 lines); the second page the other four and the
// totals, never one line of a pair without the other.
TEST_F(MeasurementReport, APageNeverSplitsAnIntervalFromItsRunningTotals) {
  std::vector<LongitudinalRecord> points;
  std::vector<RegularizationRecord> areas;
  for (int metres = 0; metres <= 290; metres += 10) {
    char key[16];
    std::snprintf(key, sizeof key, "  0+ %03d.00", metres);
    points.push_back(measuredPoint(makeKey(key), 6, 50, 0));
    areas.push_back(profileArea(makeKey(key), 0.5f));
    if (metres == 290) break;
    for (int step : {3, 6}) {
      std::snprintf(key, sizeof key, "  0+ %03d.00", metres + step);
      points.push_back(measuredPoint(makeKey(key), 6, 50, 0));
    }
  }
  writeFile<LongitudinalRecord>("LONREGUL.DAT", points);
  writeFile<RegularizationRecord>("REGTRANS.DAT", areas);
  print();
  const std::string text = printed();
  const std::size_t second = text.find("\x0c\x1b@\x0f");
  ASSERT_NE(second, std::string::npos);
  const std::string page1 = text.substr(0, second), page2 = text.substr(second + 1);
  auto records = [](const std::string& page) {
    // Lines after the frame's empty line: those that start with the margin.
    int n = 0;
    for (std::size_t at = page.find("\n" + b(17)); at != std::string::npos; at = page.find("\n" + b(17), at + 1)) ++n;
    return n;
  };
  // The frame's title, stretch line and three heading lines begin with the margin too.
  EXPECT_EQ(records(page1), 50 + 5);
  EXPECT_NE(page1.find("  0+ 240.00  " + std::string("  0+ 250.00")), std::string::npos);
  EXPECT_EQ(page1.find("  0+ 250.00    0+ 260.00"), std::string::npos);
  EXPECT_NE(page2.find("  0+ 250.00    0+ 260.00"), std::string::npos);
  EXPECT_EQ(records(page2), 8 + 2 + 5);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\x0c'), 2);
}

// The contract stretch as the run leaves it, with its partial measurement
// asked: MEDICIONES.PDF reads back, line for line, as the report work_out.py
// worked out for INFORMES.PRN (the last report of reports.txt).
TEST_F(MeasurementReport, TheContractStretchInMedicionesPdfAsWorkedOut) {
  const ContractFixture expected = readContractFixture("expected.txt");
  for (const char* name : {"LONREGUL.DAT", "REGTRANS.DAT"})
    dir.write(std::string("C/OBRA/") + name, encodeFixtureFile(expected.files.at(name)));
  // Kilometre 12 is 998.40 m long and kilometre 13 1003.25 m, as typed (singles).
  state.kmLengths.firstKm = 12;
  state.kmLengths.entries = {{12, static_cast<double>(998.40f)}, {13, static_cast<double>(1003.25f)}, {14, 60.0}};
  state.partialMeasurements = {{makeKey(" 13+ 110.00"), makeKey(" 13+ 650.00")}};
  ASSERT_EQ(printReportToPdf(ui, state, reportForItem(6, "MEDICIONES")), std::vector<std::string>{"MEDICIONES.PDF"});

  // The worked report: from the last page start of the report file to its form feed.
  const std::string stream = readReportStream("reports.txt");
  const std::size_t start = stream.rfind("\x1b@\x0f");
  const std::string worked = stream.substr(start + 3, stream.rfind('\x0c') - start - 3);
  std::vector<std::string> wanted;
  std::istringstream lines(worked);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    line.erase(line.find_last_not_of(' ') + 1);
    wanted.push_back(line);
  }
  ASSERT_EQ(wanted.size(), 5u + 4 + 1 + 32 + 2 + 3) << worked;
  EXPECT_NE(worked.find("TOTAL  DEL  TRAMO           1121.65     7290.1389    341.703    430.242     59.940      0.000"
                        "    831.885        204.306"),
            std::string::npos);

  // pdftotext at the grid's own pitch gives every column back, after the 9 of the margin.
  std::ostringstream pitch;
  pitch << kPdfColumnPitchPt;
  const std::string path = dir.path + "/C/OBRA/MEDICIONES.PDF";
  EXPECT_EQ(pdfPageCount(path), 1);
  std::vector<std::string> read;
  std::istringstream text(pdfText(path, "-layout -fixed " + pitch.str(), 1, 1));
  for (std::string line; std::getline(text, line) && line != "\f";)
    read.push_back(line.starts_with(std::string(9, ' ')) ? line.substr(9) : line);
  while (!read.empty() && read.back().empty()) read.pop_back();
  ASSERT_EQ(read.size(), wanted.size()) << pdfText(path, "-layout");
  for (std::size_t i = 0; i < wanted.size(); ++i) EXPECT_EQ(read[i], wanted[i]) << "line " << i + 1;
}

}  // namespace
