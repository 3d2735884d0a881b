// The PDF port through the whole program: the real binary in a pseudo-
// terminal prints the five reports of a small working directory into their
// files and prints one again over its file; in process, with the program's
// own error handler, a write that fails on a full disk leaves the earlier
// file whole.

#include <gtest/gtest.h>

#include <cerrno>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/device_error_handler.h"
#include "frame_fixture.h"
#include "store/profile_key.h"
#include "store/records.h"
#include "support/finished_profiles.h"
#include "support/pdf_tools.h"
#include "support/pty_program.h"

namespace {

constexpr std::string_view kDown = "\x1bOB";
constexpr std::string_view kUp = "\x1bOA";

// Three profiles 0+000, 0+020, 0+040 and two axis points in each interval,
// each file as a finished run leaves it.
void writeWorkingDirectory(const TempDir& dir) {
  const ProfileKey p[] = {keyOf(0, 0), keyOf(0, 20), keyOf(0, 40)};
  const ProfileKey a[] = {keyOf(0, 7), keyOf(0, 14), keyOf(0, 27), keyOf(0, 34)};
  FinishedFiles files = finishedFiles({p[0], p[1], p[2]});
  std::vector<GeometryRecord> interpla;
  std::vector<AxisLevelRecord> interlev;
  std::vector<IntermediateRegularizationRecord> interreg;
  for (const ProfileKey& k : a) {
    interpla.push_back(finishedGeometry(k));
    interlev.push_back({k, 100, 1.5f, 1.55f, 0});
    interreg.push_back({k, 99.95f, 99.96f, 10, -3.5f, 12, 3.5f, 14});
    files.longitudinal.push_back({k, 7, 99.95f, 100.05f, 100.055f, 0, 0, 50, 40, 0, 0});
  }
  writeFinishedFiles(dir, "C/OBRA/", files);
  dir.write("C/OBRA/INTERPLA.DAT", recordFileBytes(interpla));
  dir.write("C/OBRA/INTERLEV.DAT", recordFileBytes(interlev));
  dir.write("C/OBRA/INTERREG.DAT", recordFileBytes(interreg));
  dir.write("C/OBRA/THICKNES.DAT", recordFileBytes(std::vector<ThicknessRecord>{{p[0], 50, 40, 0, 0}, {p[2], 50, 40, 0, 0}}));
}

struct PdfPortPty : ::testing::Test {
  TempDir start;
  std::unique_ptr<PtyProgram> program;

  bool showing(std::string_view text) const {
    for (int r = 1; r <= PtyScreen::Rows; ++r)
      if (program->screen.text(r).find(text) != std::string::npos) return true;
    return false;
  }
  bool barOn(int row) const { return program->screen.anyReversed(row); }
  // The print menu is back, bar on its first item, once the file is there.
  bool printMenuAfter(const std::string& file) const {
    return start.exists("C/OBRA/" + file) && !showing("IMPRIMIENDO") && showing("Volver al Menu Principal") &&
           showing("Geometría de la Nueva Plataforma") && barOn(firstItemRow());
  }
  int firstItemRow() const {
    for (int r = 1; r <= PtyScreen::Rows; ++r)
      if (program->screen.text(r).find("Geometría de la Nueva Plataforma") != std::string::npos) return r;
    return 1;
  }
  void printItem(int item, const std::string& file) {
    std::remove((start.path + "/C/OBRA/" + file).c_str());
    for (int k = 1; k < item; ++k) program->send(kDown);
    program->send("\r");
    ASSERT_TRUE(program->waitUntil([&] { return printMenuAfter(file); })) << file << "\n" << program->dump();
  }
  std::string path(const std::string& file) const { return start.path + "/C/OBRA/" + file; }
};

TEST_F(PdfPortPty, FiveReportsIntoTheirFilesAndAReprintReplacesOne) {
  writeWorkingDirectory(start);
  program = std::make_unique<PtyProgram>(start.path);
  ASSERT_GT(program->pid, 0);
  ASSERT_TRUE(program->waitForRow(21, "UNIDAD Y DIRECTORIO DE TRABAJO = ")) << program->dump();
  program->send("c:\\obra\r");
  ASSERT_TRUE(program->waitForRow(24, "¿  ES CORRECTA ESTA ESPECIFICACION  ? (S/N)")) << program->dump();
  program->send("S");
  ASSERT_TRUE(program->waitUntil([&] { return showing("   F  I  N  A  L  I  Z  A  R    ") && barOn(11); }));
  program->send(kDown);
  program->send(kDown);
  program->send("\r");
  // The port menu: "Ficheros : PDF" is its last item, one Up from the first.
  ASSERT_TRUE(program->waitUntil([&] { return showing("Ficheros : PDF") && showing("IMPRESION POR :"); }))
      << program->dump();
  program->send(kUp);
  program->send("\r");
  ASSERT_TRUE(program->waitUntil([&] { return showing("¿ ES CORRECTO ? (S/N)"); })) << program->dump();
  program->send("S");
  ASSERT_TRUE(program->waitUntil([&] { return showing("Volver al Menu Principal") && barOn(firstItemRow()); }))
      << program->dump();

  const struct {
    const char* file;
    const char* title;
    int pages;  // the report's, and the drawings' after two of them
  } reports[] = {{"GEOMETRIA.PDF", "GEOMETRIA DE LA NUEVA PLATAFORMA", 1},
                 {"NIVELACION.PDF", "NIVELACION DE LA CALZADA EXISTENTE", 1},
                 {"ESPESORES.PDF", "ESPESORES ESTRUCTURALES EN REFUERZO", 1},
                 {"REGULARIZACION.PDF", "ESPESORES DE REGULARIZACION DEFINITIVOS", 2},
                 {"LONGITUDINAL.PDF", "PERFILES LONGITUDINALES", 2}};
  for (int item = 1; item <= 5; ++item) ASSERT_NO_FATAL_FAILURE(printItem(item, reports[item - 1].file));
  for (const auto& r : reports) {
    SCOPED_TRACE(r.file);
    const std::string text = pdfText(path(r.file), "-layout", 1, 1);
    EXPECT_NE(text.find(r.title), std::string::npos) << text;
    EXPECT_NE(text.find("0+ 020.00"), std::string::npos) << text;
    EXPECT_EQ(pdfPageCount(path(r.file)), r.pages);
    EXPECT_FALSE(start.exists("C/OBRA/" + std::string(r.file) + ".tmp"));
  }

  // One more profile's geometry, and the geometry printed again: the file now holds it.
  start.write("C/OBRA/INTERPLA.DAT", recordFileBytes(std::vector<GeometryRecord>{finishedGeometry(keyOf(0, 10))}));
  const std::string before = start.read("C/OBRA/GEOMETRIA.PDF");
  ASSERT_NO_FATAL_FAILURE(printItem(1, "GEOMETRIA.PDF"));
  EXPECT_NE(start.read("C/OBRA/GEOMETRIA.PDF"), before);
  const std::string text = pdfText(path("GEOMETRIA.PDF"), "-layout");
  EXPECT_NE(text.find("0+ 010.00"), std::string::npos) << text;
  EXPECT_EQ(text.find("0+ 007.00"), std::string::npos) << text;

  program->send(kUp);  // "Volver al Menu Principal"
  program->send("\r");
  ASSERT_TRUE(program->waitUntil([&] { return showing("   F  I  N  A  L  I  Z  A  R    ") && barOn(11); }));
  program->send(kUp);
  program->send("\r");
  EXPECT_EQ(program->wait(), 0);
}

// Keeps GEOMETRIA.PDF as it stood, and row 24 as it was shown, each time a
// key was asked for.
struct SnapshotConsole : ScriptedConsole {
  const TempDir* dir = nullptr;
  std::vector<std::string> files, shownAtKeys;
  std::optional<Key> readKey(bool wait) override {
    if (wait && dir) {
      files.push_back(dir->read("C/OBRA/GEOMETRIA.PDF"));
      shownAtKeys.push_back(rowText(lastPresented, 24));
    }
    return ScriptedConsole::readKey(wait);
  }
};

TEST_F(FrameTest, AFullDiskWhileAPdfIsWrittenLeavesTheEarlierFileWhole) {
  writeWorkingDirectory(dir);
  SnapshotConsole snapshots;
  snapshots.dir = &dir;
  Ui snapshotUi{snapshots};
  auto& keys = snapshots;
  keys.type("c:\\obra");
  keys.enter();
  keys.type("S");
  for (int k = 0; k < 2; ++k) keys.pressExtended(keys::Down);
  keys.enter();  // IMPRESION DE LOS FICHEROS
  keys.pressExtended(keys::Up);
  keys.enter();  // Ficheros : PDF
  keys.type("S");
  keys.enter();  // the geometry, written
  keys.enter();  // and again: its one write fails on a full disk
  keys.type("x");  // the key the disk message waits for; back at the main menu
  keys.pressExtended(keys::Up);
  keys.enter();  // FINALIZAR
  // The PDF's bytes are the only file writes of the run: the second is the reprint's.
  injectFault(FileOp::Write, 2, ENOSPC);
  runProgram(snapshotUi, *state, runMainMenuChoice);
  EXPECT_TRUE(snapshots.script.empty());

  const std::string earlier = dir.read("C/OBRA/GEOMETRIA.PDF");
  ASSERT_FALSE(earlier.empty());
  EXPECT_EQ(pdfPageCount(dir.path + "/C/OBRA/GEOMETRIA.PDF"), 1);
  EXPECT_FALSE(dir.exists("C/OBRA/GEOMETRIA.PDF.tmp"));
  // What the disk message was shown over: the file of the first print, unchanged since.
  bool sawMessage = false;
  for (std::size_t k = 0; k < snapshots.shownAtKeys.size(); ++k) {
    if (snapshots.shownAtKeys[k].find("EL DISCO NO TIENE CAPACIDAD") == std::string::npos) continue;
    sawMessage = true;
    EXPECT_EQ(snapshots.files[k], earlier);
  }
  EXPECT_TRUE(sawMessage);
}

}  // namespace
