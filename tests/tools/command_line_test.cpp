// capavial-csv's command line: --help, and one line naming what is wrong.
#include <gtest/gtest.h>

#include "csv_fixture.h"

namespace {

struct CommandLine : testing::Test {
  // The program gets dir as its working directory. Captured output and the CSV files go to
  // scratch, so dir's listing changes only if the program itself writes there.
  TempDir dir, scratch;
};

TEST_F(CommandLine, HelpOnStandardOutput) {
  // Help wins wherever it stands, even behind a command whose operands x and y name nothing that
  // exists.
  for (const char* words : {"--help", "export --help", "survey x y --help"}) {
    SCOPED_TRACE(words);
    const ToolRun r = runCsv(words, scratch);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "usage: capavial-csv export DIR [--out FOLDER] [--km-lengths KM=LENGTH[,KM=LENGTH...]] "
              "[--decimal-comma]\n"
              "                               [--density LAYER=T/M3[,LAYER=T/M3...]] [--tack-coat]\n"
              "       capavial-csv import DIR FILE.csv [--into NAME.DAT] [--replace] [--decimal-comma]\n"
              "       capavial-csv survey DIR POINTS.csv [--km-lengths KM=LENGTH[,KM=LENGTH...]] [--decimal-comma]\n");
  }
}

TEST_F(CommandLine, OneLineNamingWhatIsWrong) {
  // The table below runs from scratch, so the bare name A.csv is found there. B.csv is never
  // written, which gives the "cannot read" case its message.
  scratch.write("A.csv", "profileKey\n12+980\n");
  const std::string d = dir.path;
  const struct {
    std::string words, line;
  } cases[] = {
      {"", "missing the command: export, import or survey"},
      {"exprot " + d, "unknown command \"exprot\""},
      {"export", "missing DIR"},
      {"import " + d, "missing FILE.csv"},
      {"survey " + d, "missing POINTS.csv"},
      {"survey " + d + " A.csv B.csv", "unexpected argument \"B.csv\""},
      {"export " + d + " --replace", "unknown option \"--replace\" for export"},
      {"import " + d + " A.csv --out x", "unknown option \"--out\" for import"},
      {"export " + d + " --out", "--out needs a folder"},
      {"import " + d + " A.csv --into", "--into needs a file name"},
      {"export " + d + " --km-lengths 12=1000 --km-lengths 13=1000", "--km-lengths is given twice"},
      // The lengths refused as capavial-batch refuses them.
      {"export " + d + " --km-lengths 12=10000", "--km-lengths: the value \"12=10000\" is refused"},
      {"export " + d + " --km-lengths 12", "--km-lengths: the value \"12\" is refused"},
      {"export " + d + "/none", "no working directory " + d + "/none"},
      {"export " + d + " --out " + d + "/none", "--out: no folder " + d + "/none"},
      {"import " + d + " B.csv", "cannot read B.csv: No such file or directory"},
      {"import " + d + " A.csv --into NOTHING.DAT",
       "NOTHING.DAT is not a data file; only PLATFORM.DAT, PERALTES.DAT, LEVELING.DAT, INTERLEV.DAT and "
       "THICKNES.DAT take rows"},
      // Bytes a terminal would act on are shown, not sent.
      {"export \"" + d + "/$(printf '\\033')[2J\"", "no working directory " + d + "/\\x1b[2J"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    const auto before = filesIn(d);
    // The third argument makes the shell change into scratch first, and the relative CSV names of
    // the table depend on it.
    const ToolRun r = runCsv(c.words, scratch, scratch.path);
    // Status 2 stands for a command line that is refused, while the disk error in the next test
    // ends with 1.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "capavial-csv: " + c.line + "\n");
    // Names and bytes are compared, so a refused import may neither add a file nor touch one.
    EXPECT_EQ(filesIn(d), before);
  }
}

TEST_F(CommandLine, ADiskErrorIsStatus1) {
  // The working directory's data file is a folder: it cannot be opened.
  std::filesystem::create_directory(dir.path + "/PLATFORM.DAT");
  // The command line itself is in order here, so the run gets as far as opening PLATFORM.DAT.
  const ToolRun r = runCsv("export " + dir.path, scratch);
  EXPECT_EQ(r.status, 1);
  // Searching backwards from position 0 can match only at the start, so 0 means the message begins
  // with this text. What follows the error number is left open.
  EXPECT_EQ(r.err.rfind("capavial-csv: ERROR 75 ", 0), 0u) << r.err;
}

}  // namespace
