// The PDF port: each report into its own file of the working directory,
// replaced whole by a new print, with the drawings after two of them.
#include "print/pdf_port.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "print_fixture.h"
#include "support/finished_profiles.h"
#include "support/pdf_tools.h"

namespace {

// Three profiles 20 m apart and the stretch's other files: every report
// has records.
struct PdfPort : PrintFixture {
  void writeStretch(const std::vector<ProfileKey>& profiles) {
    writeFinishedFiles(dir, "C/OBRA/", finishedFiles(profiles));
  }
  void print(int report) {
    printReportToPdf(ui, state, reportForItem(report, "INFORME " + std::to_string(report)));
  }
  std::string path(std::string_view name) const { return dir.path + "/C/OBRA/" + std::string(name); }
};

TEST_F(PdfPort, EachReportIntoAFileNamedForIt) {
  writeStretch({keyOf(0, 0), keyOf(0, 20), keyOf(0, 40)});
  const char* names[] = {"GEOMETRIA.PDF", "NIVELACION.PDF", "ESPESORES.PDF", "REGULARIZACION.PDF", "LONGITUDINAL.PDF"};
  for (int report = 1; report <= 5; ++report) {
    SCOPED_TRACE(report);
    EXPECT_EQ(reports()[static_cast<std::size_t>(report - 1)].pdfFileName, names[report - 1]);
    print(report);
    EXPECT_NE(pdfText(path(names[report - 1]), "-layout").find("INFORME " + std::to_string(report)), std::string::npos);
    EXPECT_FALSE(dir.exists("C/OBRA/" + std::string(names[report - 1]) + ".tmp"));
  }
  // The report's page, then the drawings: three sections on one sheet; the
  // stretch on one kilometre needs no lengths for its longitudinal sheet.
  EXPECT_EQ(pdfPageCount(path("REGULARIZACION.PDF")), 2);
  EXPECT_EQ(pdfPageCount(path("LONGITUDINAL.PDF")), 2);
  EXPECT_NE(pdfText(path("LONGITUDINAL.PDF"), "-raw", 2, 2).find("PERFIL LONGITUDINAL"), std::string::npos);
  EXPECT_NE(pdfText(path("REGULARIZACION.PDF"), "-raw", 2, 2).find("PERFILES TRANSVERSALES"), std::string::npos);
  EXPECT_EQ(pdfPageCount(path("GEOMETRIA.PDF")), 1);
}

TEST_F(PdfPort, TheLongitudinalSheetsNeedTheKilometreLengthsOfTheStretch) {
  writeStretch({keyOf(0, 980), keyOf(1, 0), keyOf(1, 20)});
  print(5);  // no lengths in this run: the report alone
  EXPECT_EQ(pdfPageCount(path("LONGITUDINAL.PDF")), 1);
  state.kmLengths.firstKm = 0;
  state.kmLengths.entries = {{0, 1000.0}, {1, 20.0}};
  print(5);
  EXPECT_EQ(pdfPageCount(path("LONGITUDINAL.PDF")), 2);
  // 0+980 to 1+000 is 20 m with kilometre 0 1000 m long.
  EXPECT_NE(pdfText(path("LONGITUDINAL.PDF"), "-raw", 2, 2).find("20.00"), std::string::npos);
}

// A later run of the program types no lengths: those the folder remembers
// draw the sheets. 0+980 to 1+000 is 30 m with kilometre 0 1010 m long.
TEST_F(PdfPort, TheLongitudinalSheetsTakeTheLengthsTheFolderRemembers) {
  writeStretch({keyOf(0, 980), keyOf(1, 0), keyOf(1, 20)});
  dir.write("C/OBRA/ESTADO.TXT", "RESULTADOS=ACTUALES\nKILOMETROS=0=1010.00\n");
  print(5);
  EXPECT_EQ(pdfPageCount(path("LONGITUDINAL.PDF")), 2);
  EXPECT_NE(pdfText(path("LONGITUDINAL.PDF"), "-raw", 2, 2).find("30.00"), std::string::npos);
}

TEST_F(PdfPort, AReportWithoutRecordsWritesNoFile) {
  console.script.push_back(keys::character('x'));
  print(3);
  EXPECT_FALSE(dir.exists("C/OBRA/ESPESORES.PDF"));
  EXPECT_EQ(trimmedRow(console.lastPresented, 24), "*** FICHERO  SIN  REGISTROS ***");
}

TEST_F(PdfPort, PrintingAgainReplacesTheFileAndAFailedWriteLeavesTheEarlierOne) {
  writeStretch({keyOf(0, 0), keyOf(0, 20), keyOf(0, 40)});
  print(1);
  const std::string first = dir.read("C/OBRA/GEOMETRIA.PDF");
  writeFile<GeometryRecord>("INTERPLA.DAT", {finishedGeometry(keyOf(0, 7))});
  print(1);
  const std::string second = dir.read("C/OBRA/GEOMETRIA.PDF");
  EXPECT_NE(second, first);
  EXPECT_NE(pdfText(path("GEOMETRIA.PDF"), "-layout").find("0+ 007.00"), std::string::npos);

  // The next file write fails and the handler skips it.
  installDeviceErrorHook([](int, const std::string&) { return ErrorAction::Skip; });
  injectFault(FileOp::Write, 1, ENOSPC);
  std::remove(path("INTERPLA.DAT").c_str());
  print(1);
  clearFaults();
  EXPECT_EQ(dir.read("C/OBRA/GEOMETRIA.PDF"), second);
  EXPECT_FALSE(dir.exists("C/OBRA/GEOMETRIA.PDF.tmp"));
}

// The drawings number on from the report's pages, carry the project file's
// title block, and go to DXF beside the PDF when the file says DXF: SI.
TEST_F(PdfPort, DrawingsNumberOnFromTheReportAndGoToDxfWhenTheProjectFileAsks) {
  writeStretch({keyOf(0, 0), keyOf(0, 20), keyOf(0, 40)});
  dir.write("C/OBRA/PROYECTO.TXT", "OBRA: Refuerzo de firme\nCARRETERA: N-340\nFECHA: 01/02/2026\nDIBUJADO: J. P\xc3\xa9rez\n");
  print(4);
  EXPECT_FALSE(dir.exists("C/OBRA/REGULARIZACION.DXF"));
  // One page of report, one sheet of three sections: the sheet is 2 of 2.
  const std::string sheet = pdfText(path("REGULARIZACION.PDF"), "-raw", 2, 2);
  for (const char* fact : {"2 DE 2", "Refuerzo de firme", "N-340", "01/02/2026", "J. Pérez", "C:\\OBRA\\"})
    EXPECT_NE(sheet.find(fact), std::string::npos) << fact;

  dir.write("C/OBRA/PROYECTO.TXT", "DXF: SI\n");
  for (int report : {4, 5}) print(report);
  for (const char* name : {"REGULARIZACION.DXF", "LONGITUDINAL.DXF"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(dir.read("C/OBRA/" + std::string(name)).starts_with("  0\nSECTION\n  2\nHEADER\n"));
    EXPECT_FALSE(dir.exists("C/OBRA/" + std::string(name) + ".tmp"));
  }
  EXPECT_EQ(dxfFileName("LONGITUDINAL.PDF"), "LONGITUDINAL.DXF");
}

}  // namespace
