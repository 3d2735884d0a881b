// capavial-pdf and capavial-draw run as a user would run them.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/finished_profiles.h"
#include "platform/folder_lock.h"
#include "support/pdf_tools.h"
#include "support/temp_dir.h"

namespace {

// Runs the two programs through the shell and judges them by exit status, captured output and the
// files they leave. Each test writes its input into a temporary folder, and Tools::run hands back
// a ToolRun; DrawTool adds the record files of a finished stretch. A refusal is expected to end
// with status 2, a disk error with status 1. Finished drawings are read back as page counts and
// text, the DXF through a Python script.
struct ToolRun {
  int status = -1;
  std::string out, err;
};

struct Tools : ::testing::Test {
  TempDir dir;
  // The command line goes through the shell, so callers quote arguments with spaces themselves and
  // may use substitutions. Output is caught in two files inside dir, which are read and then
  // removed so that later checks of the folder see only what the program left.
  ToolRun run(const char* binary, const std::string& arguments) {
    const std::string out = dir.path + "/stdout", err = dir.path + "/stderr";
    const int raw = std::system((std::string(binary) + " " + arguments + " >" + out + " 2>" + err).c_str());
    // A program ended by a signal has no exit status and gives -1, which no expected status
    // equals.
    ToolRun r{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, dir.read("stdout"), dir.read("stderr")};
    std::filesystem::remove(out);
    std::filesystem::remove(err);
    return r;
  }
  std::string path(const std::string& relative) const { return dir.path + "/" + relative; }
  // The names in the folder, to tell that a refusal changed nothing.
  std::vector<std::string> listing(const std::string& relative) const {
    // The directory iterator has no fixed order, so the names are sorted to make two listings
    // comparable. The lock file is left out: its coming or going does not count as a change.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path(relative)))
      if (e.path().filename() != kFolderLockFile) names.push_back(e.path().filename());
    std::sort(names.begin(), names.end());
    return names;
  }
};

// The first line break must also be the last character: "a\n" passes, "a" and "a\nb\n" do not.
// Empty text needs its own test, because size() - 1 would wrap round to npos, which is also what
// find returns there.
bool oneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

TEST_F(Tools, PdfTurnsAReportFileIntoItsPages) {
  // Two pages: a heading and two lines, then one line.
  dir.write("INFORMES.PRN", "\x1b@\x0f  Hoja  1\r\n\nPERFIL  12+ 980.00\r\n\x0c\x1b@\x0f  Hoja  2\r\n\x0c\x18\x12\x1b@");
  // The stream holds two form feeds and only control codes after the second; these must not make a
  // third page.
  const ToolRun r = run(CAPAVIAL_PDF_BINARY, path("INFORMES.PRN") + " " + path("out.pdf"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(pdfPageCount(path("out.pdf")), 2);
  EXPECT_NE(pdfText(path("out.pdf"), "-layout", 1, 1).find("12+ 980.00"), std::string::npos);
  EXPECT_FALSE(dir.exists("out.pdf.tmp"));
}

TEST_F(Tools, PdfRefusesWhatItCannotPrint) {
  // Control codes alone, without text or form feed: a readable input that still gives no page.
  dir.write("EMPTY.PRN", "\x18\x12\x1b@");
  // In the last case the shell's printf puts byte 1 between A and B. The message must show it as
  // the four characters \x01 and not send the raw byte to the terminal.
  const struct {
    const char* name;
    std::string arguments;
    std::string message;  // what the one line holds
  } cases[] = {
      {"no argument", "", "usage: capavial-pdf IN.PRN OUT.pdf"},
      {"one argument", path("EMPTY.PRN"), "usage: capavial-pdf IN.PRN OUT.pdf"},
      {"three arguments", "a b c", "usage: capavial-pdf IN.PRN OUT.pdf"},
      {"a missing input", path("MISSING.PRN") + " " + path("out.pdf"), "cannot read " + path("MISSING.PRN")},
      {"a folder as input", dir.path + " " + path("out.pdf"), "cannot read " + dir.path},
      {"a stream without a page", path("EMPTY.PRN") + " " + path("out.pdf"), path("EMPTY.PRN") + " prints no page"},
      {"a control byte in a name", "\"$(printf '" + path("A") + "\\001B')\" " + path("out.pdf"),
       "cannot read " + path("A") + "\\x01B"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun r = run(CAPAVIAL_PDF_BINARY, c.arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(oneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(dir.exists("out.pdf"));
  }
  // Help that was asked for goes to standard output with status 0; the same usage line after wrong
  // arguments goes to standard error with status 2.
  const ToolRun help = run(CAPAVIAL_PDF_BINARY, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out, "usage: capavial-pdf IN.PRN OUT.pdf\n");
}

TEST_F(Tools, PdfRefusesAnOutputItMayNotReplace) {
  // Kept in a variable to compare with the file after each case, since two of the cases name the
  // input as the output.
  const std::string stream = "\x1b@\x0f  Hoja  1\r\n\x0c\x18\x12\x1b@";
  dir.write("INFORMES.PRN", stream);
  dir.write("LOCKED.pdf", "kept");
  ::chmod(path("LOCKED.pdf").c_str(), 0444);
  ::mkdir(path("FOLDER.pdf").c_str(), 0755);
  const bool root = ::geteuid() == 0;  // root may write a file of mode 0444
  // The "/./" spelling differs from the input's path but leads to the same file, so comparing the
  // two paths as text would not be enough to pass.
  const struct {
    const char* name;
    std::string output;
    std::string says;
  } cases[] = {
      {"its own input", path("INFORMES.PRN"), path("INFORMES.PRN") + " is the input file"},
      {"its input by another path", dir.path + "/./INFORMES.PRN", dir.path + "/./INFORMES.PRN is the input file"},
      {"a device", "/dev/null", "/dev/null is not a regular file"},
      {"a folder", path("FOLDER.pdf"), path("FOLDER.pdf") + " is not a regular file"},
      {"a file it may not write", path("LOCKED.pdf"), path("LOCKED.pdf") + " may not be written: Permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The case is picked out by its name, so renaming it in the table means renaming it here.
    if (root && std::string(c.name) == "a file it may not write") continue;
    const ToolRun r = run(CAPAVIAL_PDF_BINARY, path("INFORMES.PRN") + " " + c.output);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "capavial-pdf: " + c.says + "\n");
    // Both files are read back after each case, so a refusal that comes only after the output was
    // opened and emptied would show.
    EXPECT_EQ(dir.read("INFORMES.PRN"), stream);
    EXPECT_EQ(dir.read("LOCKED.pdf"), "kept");
  }
}

TEST_F(Tools, PdfIntoAFolderThatIsNotThereIsADiskError) {
  dir.write("A.PRN", "LINEA\r\n\x0c");
  const ToolRun r = run(CAPAVIAL_PDF_BINARY, path("A.PRN") + " " + path("nowhere/out.pdf"));
  // The arguments are well formed and only the target folder is absent, so this is a failed write
  // with status 1, not a refusal with status 2.
  EXPECT_EQ(r.status, 1);
  EXPECT_TRUE(oneLine(r.err)) << r.err;
  EXPECT_NE(r.err.find("ERROR 76"), std::string::npos) << r.err;
}

// A working directory of three profiles on one kilometre and one of them
// past a milestone.
struct DrawTool : Tools {
  // The files go under obra/, the folder the tests pass to the program as path("obra").
  void writeStretch(const std::vector<ProfileKey>& keys) { writeFinishedFiles(dir, "obra/", finishedFiles(keys)); }
};

TEST_F(DrawTool, DrawsBothDrawingsAndChangesNoDataFile) {
  writeStretch({keyOf(12, 980), keyOf(13, 0), keyOf(13, 20)});
  // Taken before the run: PLANOS.PDF may be the only new name, and once it is struck out below the
  // two listings must be equal.
  const std::vector<std::string> before = listing("obra");
  const std::string regtrans = dir.read("obra/REGTRANS.DAT");
  const ToolRun r = run(CAPAVIAL_DRAW_BINARY, path("obra") + " --km-lengths 12=1002.50");
  EXPECT_EQ(r.status, 0) << r.err;
  // One longitudinal sheet (42.50 m at 1:1000), one of three sections.
  EXPECT_EQ(pdfPageCount(path("obra/PLANOS.PDF")), 2);
  // 12+980 to 13+000 is 1002.50 - 980 = 22.50 m.
  EXPECT_NE(pdfText(path("obra/PLANOS.PDF"), "-raw", 1, 1).find("22.50"), std::string::npos);
  std::vector<std::string> after = listing("obra");
  after.erase(std::find(after.begin(), after.end(), "PLANOS.PDF"));
  EXPECT_EQ(after, before);
  // Equal names would not reveal a rewritten file, so the bytes of one data file are compared as
  // well.
  EXPECT_EQ(dir.read("obra/REGTRANS.DAT"), regtrans);

  const ToolRun elsewhere = run(CAPAVIAL_DRAW_BINARY, path("obra") + " --km-lengths 12=1002.50 --out " + path("P.pdf"));
  EXPECT_EQ(elsewhere.status, 0) << elsewhere.err;
  EXPECT_EQ(pdfPageCount(path("P.pdf")), 2);
}

TEST_F(DrawTool, TheSameSheetsAsDxfAndTheTitleBlockFromTheOptionsOverTheProjectFile) {
  writeStretch({keyOf(12, 980), keyOf(13, 0), keyOf(13, 20)});
  // Both facts come from the file, but --work replaces the first in the PDF run: N-340 must appear
  // there and "Obra del fichero" must not.
  dir.write("obra/PROYECTO.TXT", "OBRA: Obra del fichero\nCARRETERA: N-340\n");
  const ToolRun pdf = run(CAPAVIAL_DRAW_BINARY, path("obra") + " --km-lengths 12=1002.50 --work 'Refuerzo, tramo 2' "
                                                 "--date 01/02/2026 --drawn-by 'J. Pérez'");
  EXPECT_EQ(pdf.status, 0) << pdf.err;
  const std::string text = pdfText(path("obra/PLANOS.PDF"), "-raw");
  for (const char* fact : {"Refuerzo, tramo 2", "N-340", "01/02/2026", "J. Pérez", "1 DE 2", "2 DE 2"})
    EXPECT_NE(text.find(fact), std::string::npos) << fact;
  EXPECT_EQ(text.find("Obra del fichero"), std::string::npos);

  // Run without --work, so this time the title of the project file has to reach the sheet.
  const ToolRun dxf = run(CAPAVIAL_DRAW_BINARY, path("obra") + " --km-lengths 12=1002.50 --format dxf --drawn-by 'J. Pérez'");
  EXPECT_EQ(dxf.status, 0) << dxf.err;
  // The script prints one fact to a line. The sheet count is looked for with its line breaks, so
  // that "sheets 20" would not pass for "sheets 2".
  const std::string facts = commandOutput("/usr/bin/python3 '" CAPAVIAL_READ_DXF "' " + path("obra/PLANOS.DXF"));
  // The same two sheets: a longitudinal one and one of three sections.
  EXPECT_NE(facts.find("\nsheets 2\n"), std::string::npos) << facts;
  EXPECT_NE(facts.find("sheet 1 text Obra del fichero"), std::string::npos);
  EXPECT_NE(facts.find("sheet 2 text PERFIL 13+ 020.00"), std::string::npos);
  // The accent through the file's ANSI code page.
  EXPECT_NE(facts.find("sheet 1 text J. Pérez"), std::string::npos);

  const ToolRun bad = run(CAPAVIAL_DRAW_BINARY, path("obra") + " --km-lengths 12=1002.50 --format svg");
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("usage: capavial-draw DIR"), std::string::npos) << bad.err;
}

TEST_F(DrawTool, RefusesMissingFilesAndLengthsInOneLine) {
  writeStretch({keyOf(12, 980), keyOf(13, 0), keyOf(13, 20)});
  // EMPTY has a REGTRANS.DAT of no bytes and NOLONG lacks LONREGUL.DAT. Their other files are
  // copies of the good ones, so each folder has one thing wrong.
  dir.write("obra/EMPTY/REGTRANS.DAT", "");
  for (const char* name : {"PLATFORM.DAT", "LEVELING.DAT", "LONREGUL.DAT"})
    dir.write(std::string("obra/EMPTY/") + name, dir.read(std::string("obra/") + name));
  std::filesystem::create_directories(path("obra/NOLONG"));
  for (const char* name : {"PLATFORM.DAT", "LEVELING.DAT", "REGTRANS.DAT"})
    dir.write(std::string("obra/NOLONG/") + name, dir.read(std::string("obra/") + name));
  // The stretch runs from 12+980 past milestone 13, so the length of kilometre 12 is needed to
  // measure across it. That is why leaving it out is refused, as is a length that ends before 980
  // m.
  const struct {
    const char* name;
    std::string arguments;
    std::string message;
  } cases[] = {
      {"no directory given", "--km-lengths 12=1000", "usage: capavial-draw DIR"},
      {"a malformed length", path("obra") + " --km-lengths 12=10000", "--km-lengths: the value \"12=10000\" is refused"},
      // 12+980 lies past the end of a kilometre of 0 m.
      {"a kilometre too short", path("obra") + " --km-lengths 12=0", "--km-lengths: kilometre 12 is too short"},
      {"not a directory", path("none"), "no working directory " + path("none")},
      {"a length missing", path("obra"), "--km-lengths: no length given for kilometre 12"},
      {"LONREGUL.DAT missing", path("obra/NOLONG") + " --km-lengths 12=1000", "LONREGUL.DAT is missing"},
      {"REGTRANS.DAT empty", path("obra/EMPTY") + " --km-lengths 12=1000", "REGTRANS.DAT holds no record"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<std::string> nolong = listing("obra/NOLONG");
    const ToolRun r = run(CAPAVIAL_DRAW_BINARY, c.arguments);
    EXPECT_EQ(r.status, 2);
    EXPECT_TRUE(oneLine(r.err)) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    // The records in obra are complete, so a drawing here would mean that the arguments were
    // refused too late.
    EXPECT_FALSE(dir.exists("obra/PLANOS.PDF"));
    EXPECT_EQ(listing("obra/NOLONG"), nolong);  // nothing created there
  }
  const ToolRun help = run(CAPAVIAL_DRAW_BINARY, "--help");
  EXPECT_EQ(help.status, 0);
  // Only the start is compared, as the help may go on after the usage line.
  EXPECT_TRUE(help.out.starts_with("usage: capavial-draw DIR")) << help.out;
}

}  // namespace
