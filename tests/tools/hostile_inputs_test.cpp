// Damaged, huge and foreign inputs given to every tool: each run ends in
// bounded time with one line naming what is wrong, its status, and no input
// file changed.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>

#include "platform/folder_lock.h"
#include "csv_fixture.h"
#include "support/finished_profiles.h"

namespace {

// The empty check comes first for a reason: on an empty string find() gives npos and size() - 1
// wraps round to the same value, so the comparison alone would accept it. Otherwise the first
// newline has to be the last character, which refuses a text without a newline and one of two
// lines.
bool oneLine(const std::string& text) { return !text.empty() && text.find('\n') == text.size() - 1; }

// Under AddressSanitizer a process reserves terabytes of address space: the
// limit is only set in a plain build.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// Clang tells of the sanitizer through __has_feature, GCC through the macro tested above. The two
// #if are nested because a preprocessor without __has_feature could not parse its call in the same
// condition.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
// A compiler that knows neither the macro nor __has_feature counts as a plain build, so the limit
// applies.
constexpr bool kSanitized = false;
#endif

// The tool through bash with at most 30 s and, unsanitized, 1 GB of address
// space: a tool that read an 8 GB file whole would fail with bad_alloc.
ToolRun runBounded(const std::string& program, const std::string& arguments, const TempDir& scratch) {
  // ulimit -v counts in KiB: 1048576 KiB are 1 GiB. It is set in the shell, and the timeout and
  // the tool started after it inherit it.
  const std::string limit = kSanitized ? "" : "ulimit -v 1048576; ";
  // exec puts timeout in the place of the shell, so the status the test sees is the tool's own, or
  // 124 when the 30 s run out. As 124 is no status expected here, a tool that hangs fails its case
  // instead of blocking the whole run.
  scratch.write(".run.sh", limit + "exec timeout 30 " + program + " " + arguments + "\n");
  // From the scratch folder: a file named without its folder is one of it.
  return runProgram("bash", scratch.path + "/.run.sh", scratch, scratch.path);
}

// A file of size bytes that takes no room on the disk.
void sparseFile(const std::string& path, std::uintmax_t size) {
  // The old file goes first, so that none of its blocks stay in the new one and a symbolic link of
  // that name is replaced, not followed. The empty stream on the next line creates the file, since
  // resize_file needs one that exists; its braces close it before the resize.
  std::filesystem::remove(path);
  { std::ofstream(path, std::ios::binary); }
  // Growing a file this way adds a hole that reads as zeros. On a file system without sparse files
  // it would take the full size on the disk.
  std::filesystem::resize_file(path, size);
}

// The 8 is widened before the shift: 8 << 30 is 8589934592, which does not fit a 32-bit int.
// Divided by 1048576 it gives the 8192 MiB of the expected lines.
constexpr std::uintmax_t kEightGB = std::uintmax_t{8} << 30;

// One damaged input and the refusal it must bring. The test loop makes a new folder, calls damage
// on it and then hands the folder to expectRefused, which runs the tool.
struct Case {
  const char* name;
  // Runs before the folder is first listed, so the damage itself is not taken for a change made by
  // the tool. Cases whose fault lies in the arguments pass an empty lambda.
  std::function<void(const std::string& dir)> damage;  // on the working directory
  // Begins with a space, because it is joined straight to the path of the directory.
  std::string arguments;                               // after the directory
  std::string line;                                    // the whole line after "capavial-x: "
  // The cases leave this out, so they expect 2, the status of a refused input; a disk error in
  // capavial-pdf gives 1 instead.
  int status = 2;
};

// Every entry of a folder: its size and time, and the bytes of a small file
// (a sparse 8 GB one is not read).
std::map<std::string, std::string> entriesOf(const std::string& folder) {
  // A sorted map, because directory_iterator gives the entries in no fixed order and two listings
  // of an unchanged folder must compare equal.
  std::map<std::string, std::string> entries;
  for (const auto& e : std::filesystem::directory_iterator(folder)) {
    // The lock file's line names whoever took the folder last, never data.
    if (e.path().filename() == kFolderLockFile) continue;
    // lstat looks at a link itself and not at its target. LEVELING.DAT linked to /dev/zero is thus
    // seen as a link, fails the S_ISREG test below and is not read; reading through it would have
    // no end.
    struct stat st {};
    ::lstat(e.path().c_str(), &st);
    // The time is kept to the nanosecond, so a tool that writes the very same bytes back is still
    // caught, though size and content agree.
    std::string seen = std::to_string(st.st_size) + " " + std::to_string(st.st_mtim.tv_sec) + "." +
                       std::to_string(st.st_mtim.tv_nsec);
    // Below 1 MiB the bytes are compared too, which also catches a change that leaves the size and
    // the time as they were. A larger file is judged by size and time alone.
    if (S_ISREG(st.st_mode) && st.st_size < (1 << 20)) {
      std::ifstream in(e.path(), std::ios::binary);
      seen += " " + std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    entries[e.path().filename().string()] = seen;
  }
  return entries;
}

// The entries of the folder before and after, and the run's line.
void expectRefused(const std::string& program, const std::string& tool, const std::string& dir,
                   const std::string& arguments, const std::string& line, int status, const TempDir& scratch) {
  // Taken after the damage and before the run. The scratch folder must not be dir: runBounded
  // writes its script into scratch, and the second listing would show it as a new entry.
  const auto before = entriesOf(dir);
  const ToolRun r = runBounded(program, arguments, scratch);
  EXPECT_EQ(r.status, status) << r.err;
  EXPECT_TRUE(oneLine(r.err)) << r.err;
  // Compares the whole of stderr, so a warning before or after the expected line fails as well.
  EXPECT_EQ(r.err, tool + ": " + line + "\n");
  // The listings are compared as whole maps: a file added, removed or renamed fails the check just
  // as a changed one does.
  EXPECT_EQ(entriesOf(dir), before);
}

// Overwrites one whole record, counted from 0, in the form encodeRecord gives it. The type of the
// record sets the length, so it has to be the one the named file holds, or the bytes would land
// across two records.
template <class Record>
void putRecord(const std::string& dir, const std::string& name, std::size_t at, const Record& r) {
  // Opened for reading and writing, which keeps the other records; opened for writing alone, the
  // file would be emptied. This mode does not create a missing file either.
  std::fstream f(dir + "/" + name, std::ios::in | std::ios::out | std::ios::binary);
  std::uint8_t bytes[Record::length];
  encodeRecord(r, bytes);
  f.seekp(static_cast<std::streamoff>(at * Record::length));
  f.write(reinterpret_cast<const char*>(bytes), Record::length);
}

// 11 bytes that are no profile key, over the key of the record at.
void garbageKey(const std::string& dir, const std::string& name, std::size_t at, int recordLength) {
  // The same mode as in putRecord: the file keeps its length and its other records, and only the
  // first 11 bytes of this one change.
  std::fstream f(dir + "/" + name, std::ios::in | std::ios::out | std::ios::binary);
  // The index is made a signed 64-bit offset before it is multiplied by the int length, so the
  // product is not computed in a mix of signed and unsigned types.
  f.seekp(static_cast<std::streamoff>(at) * recordLength);
  // The count is given by hand: 1 byte for \x01, 7 for garbage, 2 for \xff and \x80 and 1 for z
  // make 11.
  f.write("\x01garbage\xff\x80z", 11);
}

// Values a float field can hold in its bytes though nobody can type them in a form; the draw cases
// store them through putRecord.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

// --- capavial-batch ----------------------------------------------------------

TEST(HostileInputs, Batch) {
  const std::string slopes = " --km-lengths 12=1000 --entry-slope 1 --exit-slope 1";
  // The backslashes of the expected keys are doubled because the tool prints an unprintable byte
  // as text: 0x01 comes out as the four characters \x01. A raw byte in the message would fail the
  // comparison.
  const Case cases[] = {
      // These two were dropped with their record, and the volumes computed without it.
      {"a malformed key in THICKNES.DAT",
       [](const std::string& d) { garbageKey(d, "THICKNES.DAT", 1, ThicknessRecord::length); }, slopes,
       "THICKNES.DAT: the key \"\\x01garbage\\xff\\x80z\" is not a profile key"},
      {"a malformed key in PERALTES.DAT",
       [](const std::string& d) { garbageKey(d, "PERALTES.DAT", 0, GeometryRecord::length); }, slopes,
       "PERALTES.DAT: the key \"\\x01garbage\\xff\\x80z\" is not a profile key"},
      {"a malformed key in LEVELING.DAT",
       [](const std::string& d) { garbageKey(d, "LEVELING.DAT", 1, LevellingRecord::length); }, slopes,
       "LEVELING.DAT: the key \"\\x01garbage\\xff\\x80z\" is not a profile key"},
      {"an 8 GB LEVELING.DAT", [](const std::string& d) { sparseFile(d + "/LEVELING.DAT", kEightGB); }, slopes,
       "LEVELING.DAT holds 8192 MiB, more than the 64 MiB a data file may hold"},
      {"an 8 GB REGTRANS.DAT", [](const std::string& d) { sparseFile(d + "/REGTRANS.DAT", kEightGB); }, slopes,
       "REGTRANS.DAT holds 8192 MiB, more than the 64 MiB a data file may hold"},
      {"LEVELING.DAT that is /dev/zero",
       [](const std::string& d) {
         // create_symlink throws when the name is taken, so the real file has to go first.
         std::filesystem::remove(d + "/LEVELING.DAT");
         // A device such as /dev/zero reports a size of 0 and yet can be read without end. A limit
         // on the size alone would let it through, hence a refusal of its own for what is no
         // regular file.
         std::filesystem::create_symlink("/dev/zero", d + "/LEVELING.DAT");
       },
       slopes, "LEVELING.DAT is not a regular file"},
      // The form's slope field takes two integer digits.
      {"a slope of three digits", [](const std::string&) {}, " --km-lengths 12=1000 --entry-slope 999 --exit-slope 1",
       "--entry-slope: the value \"999\" is refused"},
      {"a negative slope of three digits", [](const std::string&) {},
       " --km-lengths 12=1000 --entry-slope 1 --exit-slope -100", "--exit-slope: the value \"-100\" is refused"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // New files for each case: damage left by an earlier one could otherwise be reported in place
    // of the damage under test.
    BatchFiles files;
    files.writeFiles();
    TempDir scratch;
    // Has to come before expectRefused, which takes its first listing of the folder at once.
    c.damage(files.wd.dir.path);
    expectRefused(CAPAVIAL_BATCH_BINARY, "capavial-batch", files.wd.dir.path, files.wd.dir.path + c.arguments, c.line,
                  c.status, scratch);
  }
}

TEST(HostileInputs, BatchTakesTheSlopesTheFormTakes) {
  // -99.99 and 99.99 are the ends of the field; 12.345 is cut to 12.34.
  BatchFiles files;
  const BatchRun r = files.run(files.wd.dir.path + " --km-lengths 12=1000 --entry-slope -99.99 --exit-slope 12.345");
  // An ASSERT, so that a refused run stops here and l[0] below is not read from a file the run
  // never wrote.
  ASSERT_EQ(r.status, 0) << r.err;
  const auto l = files.wd.readAll<LongitudinalRecord>("LONREGUL.DAT");
  // The percentage is stored as a fraction: -99.99 becomes -0.9999. The division is done in double
  // and then cut to float, and the comparison is exact.
  EXPECT_EQ(l[0].axisSlope, static_cast<float>(-99.99 / 100));
}

// --- capavial-draw -----------------------------------------------------------

struct DrawCase : testing::Test {
  // Two folders, because the drawing goes to scratch while the data folder has to stay as it was.
  TempDir dir, scratch;
  // A folder below dir, so that other files, such as the copies of the tools in the read-only
  // test, can lie beside the data and not among them.
  std::string obra() const { return dir.path + "/obra"; }
  void SetUp() override {
    // The profiles lie on both sides of a milestone, so the length of kilometre 12 matters: with
    // 1002.50 m, 12+980 is 1002.50 - 980 = 22.50 m before 13+000.
    writeFinishedFiles(dir, "obra/", finishedFiles({keyOf(12, 980), keyOf(13, 0), keyOf(13, 20)}));
  }
};

TEST_F(DrawCase, ADamagedFileOfEachKind) {
  const std::string lengths = " --km-lengths 12=1002.50 --out " + scratch.path + "/P.pdf";
  const Case cases[] = {
      {"PLATFORM.DAT of random bytes",
       [](const std::string& d) { garbageKey(d, "PLATFORM.DAT", 0, GeometryRecord::length); }, lengths,
       "PLATFORM.DAT: the key \"\\x01garbage\\xff\\x80z\" is not a profile key"},
      {"a NaN reading in LEVELING.DAT",
       [](const std::string& d) {
         // A sound record is built first and one field spoiled, so the key and the other fields
         // give the tool nothing else to refuse and the line must name this field.
         LevellingRecord l = finishedLevelling(keyOf(13, 0));
         l.readingLeft250 = kNaN;
         putRecord(d, "LEVELING.DAT", 1, l);
       },
       lengths, "LEVELING.DAT: record \" 13+ 000.00\", field readingLeft250 holds nan, a value no form can type"},
      {"a usable end at infinity in LEVELING.DAT",
       [](const std::string& d) {
         LevellingRecord l = finishedLevelling(keyOf(13, 0));
         l.usableRightOffset = kInf;
         putRecord(d, "LEVELING.DAT", 1, l);
       },
       lengths, "LEVELING.DAT: record \" 13+ 000.00\", field usableRightOffset holds inf, a value no form can type"},
      {"two records of one key in REGTRANS.DAT",
       [](const std::string& d) { putRecord(d, "REGTRANS.DAT", 2, finishedRegularization(keyOf(13, 0))); }, lengths,
       "REGTRANS.DAT holds two records of key \" 13+ 000.00\""},
      {"a thickness of -inf in REGTRANS.DAT",
       [](const std::string& d) {
         RegularizationRecord g = finishedRegularization(keyOf(12, 980));
         g.thicknessAxis = -kInf;
         putRecord(d, "REGTRANS.DAT", 0, g);
       },
       lengths, "REGTRANS.DAT: record \" 12+ 980.00\", field thicknessAxis holds -inf, a value no form can type"},
      // It once made the level scale loop for ever.
      {"the three axis levels 1e30 in LONREGUL.DAT",
       [](const std::string& d) {
         LongitudinalRecord l = finishedLongitudinal(keyOf(12, 980));
         // All three levels are out of range, but the expected line names existingAxisLevel alone:
         // the refusal stops at one field to stay within one line.
         l.existingAxisLevel = l.axisLevelBefore = l.finalAxisLevel = 1e30f;
         putRecord(d, "LONREGUL.DAT", 0, l);
       },
       lengths, "LONREGUL.DAT: record \" 12+ 980.00\", field existingAxisLevel holds 1e+30, a value no form can type"},
      {"LONREGUL.DAT of random bytes",
       [](const std::string& d) { garbageKey(d, "LONREGUL.DAT", 2, LongitudinalRecord::length); }, lengths,
       "LONREGUL.DAT: the key \"\\x01garbage\\xff\\x80z\" is not a profile key"},
      {"an 8 GB LONREGUL.DAT", [](const std::string& d) { sparseFile(d + "/LONREGUL.DAT", kEightGB); }, lengths,
       "LONREGUL.DAT holds 8192 MiB, more than the 64 MiB a data file may hold"},
      {"a length that is no field's", [](const std::string&) {}, " --km-lengths 12=abc",
       "--km-lengths: the value \"12=abc\" is refused"},
      // 12+980 lies 980 m past the milestone of a kilometre of 0 m.
      {"a kilometre shorter than its profiles", [](const std::string&) {}, " --km-lengths 12=0",
       "--km-lengths: kilometre 12 is too short for its profiles"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new data folder for each case, as the damage must not add up. scratch is shared by the
    // cases.
    TempDir fresh;
    writeFinishedFiles(fresh, "obra/", finishedFiles({keyOf(12, 980), keyOf(13, 0), keyOf(13, 20)}));
    const std::string folder = fresh.path + "/obra";
    c.damage(folder);
    expectRefused(CAPAVIAL_DRAW_BINARY, "capavial-draw", folder, folder + c.arguments, c.line, c.status, scratch);
    // A refused run must not leave a drawing, not even an incomplete one. As scratch is shared, a
    // file left by one case would make the later ones fail too.
    EXPECT_FALSE(scratch.exists("P.pdf"));
  }
}

TEST_F(DrawCase, ReadsAReadOnlyFolder) {
  // Root writes a read-only folder all the same, so as root the tools run as
  // nobody, from copies in a folder nobody can reach.
  std::string draw = CAPAVIAL_DRAW_BINARY, csv = CAPAVIAL_CSV_BINARY;
  // The permission bits set below do not hold root back, so without the change of user the test
  // would pass as root and prove nothing.
  if (geteuid() == 0) {
    ::chmod(dir.path.c_str(), 0755);
    ::chmod(scratch.path.c_str(), 0777);
    // The loop goes over pointers, so that assigning to *tool changes draw and csv themselves,
    // which are used further down.
    for (std::string* tool : {&draw, &csv}) {
      const std::string copy = dir.path + "/" + std::filesystem::path(*tool).filename().string();
      std::filesystem::copy_file(*tool, copy);
      *tool = "setpriv --reuid=65534 --regid=65534 --clear-groups " + copy;
    }
    // A trial read as the other user. It fails when a folder above dir is closed to that user or
    // setpriv cannot run; neither says anything about the tools, so the test is skipped and not
    // failed.
    const std::string probe = "setpriv --reuid=65534 --regid=65534 --clear-groups test -r " + obra() + "/PLATFORM.DAT";
    if (std::system(probe.c_str()) != 0) GTEST_SKIP() << "nobody cannot reach " << obra();
  }
  // The files lose their write permission, then the folder. A folder of mode 0555 lets no entry be
  // created, renamed or deleted, so a tool that insisted on a lock file or a temporary file there
  // would fail.
  for (const auto& e : std::filesystem::directory_iterator(obra())) ::chmod(e.path().c_str(), 0444);
  ::chmod(obra().c_str(), 0555);
  // Both tools run before anything is checked, and the folder gets its write permission back in
  // between, because its entries cannot be deleted without it. A check that stopped the test
  // earlier would leave it read-only.
  const ToolRun drawn = runProgram(draw, obra() + " --km-lengths 12=1002.50 --out " + scratch.path + "/P.pdf", scratch);
  const ToolRun exported = runProgram(csv, "export " + obra() + " --out " + scratch.path, scratch);
  ::chmod(obra().c_str(), 0755);
  EXPECT_EQ(drawn.status, 0) << drawn.err;
  EXPECT_EQ(exported.status, 0) << exported.err;
  EXPECT_TRUE(scratch.exists("P.pdf"));
  EXPECT_TRUE(scratch.exists("LEVELING.csv"));
}

// --- capavial-pdf ------------------------------------------------------------

TEST(HostileInputs, Pdf) {
  // Serves for the inputs and for the output; the names differ, so out.pdf can only come from the
  // tool.
  TempDir scratch;
  const std::string fifo = scratch.path + "/FIFO.PRN";
  // An ASSERT, because without the FIFO the first case would test a missing file instead.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  sparseFile(scratch.path + "/HUGE.PRN", kEightGB);
  // 67108865 bytes, one more than 64 MiB. The expected line says 65 MiB, so the size is rounded
  // up: rounded down it would read 64 MiB, more than the 64 MiB allowed.
  sparseFile(scratch.path + "/LARGE.PRN", (std::uintmax_t{64} << 20) + 1);
  const std::string out = " " + scratch.path + "/out.pdf";
  const struct {
    const char* name;
    std::string arguments, line;
  } cases[] = {
      // A FIFO with no writer would wait for ever once opened.
      {"a FIFO", fifo + out, "cannot read " + fifo + ": not a regular file"},
      {"/dev/zero", "/dev/zero" + out, "cannot read /dev/zero: not a regular file"},
      {"8 GB", scratch.path + "/HUGE.PRN" + out,
       scratch.path + "/HUGE.PRN holds 8192 MiB, more than the 64 MiB capavial-pdf reads"},
      {"a byte past the limit", scratch.path + "/LARGE.PRN" + out,
       scratch.path + "/LARGE.PRN holds 65 MiB, more than the 64 MiB capavial-pdf reads"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The time limit matters here: a tool that opened the FIFO would wait for a writer until
    // timeout ended it, and the status would be 124.
    const ToolRun r = runBounded(CAPAVIAL_PDF_BINARY, c.arguments, scratch);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "capavial-pdf: " + c.line + "\n");
    EXPECT_FALSE(scratch.exists("out.pdf"));
  }
}

TEST(HostileInputs, ADiskErrorNamesTheFileAndWhatWasDone) {
  TempDir scratch;
  // A sound printout of one line and a form feed, so the only thing that can go wrong is the
  // output, whose folder "none" does not exist.
  scratch.write("A.PRN", "LINEA\r\n\x0c");
  const ToolRun r = runProgram(CAPAVIAL_PDF_BINARY, scratch.path + "/A.PRN " + scratch.path + "/none/out.pdf", scratch);
  // 1 and not 2: the input was good and the disk failed, and a calling script can tell the two
  // apart.
  EXPECT_EQ(r.status, 1);
  // The end of the line is the system's own text for the error, after the tool's number, what it
  // was doing and the path.
  EXPECT_EQ(r.err, "capavial-pdf: ERROR 76 opening " + scratch.path + "/none/out.pdf: No such file or directory\n");
}

// --- capavial-csv ------------------------------------------------------------

struct CsvCase : testing::Test, LevelledStretch {
  TempDir scratch;
  // Writes the text as F.csv in scratch and names it without a folder, which works because
  // runBounded starts the tool from scratch. A second call overwrites the file of the first.
  ToolRun csv(const std::string& command, const std::string& text, const std::string& options = "") {
    scratch.write("F.csv", text);
    return runBounded(CAPAVIAL_CSV_BINARY, command + " " + wd.dir.path + " F.csv " + options, scratch);
  }
};

TEST_F(CsvCase, RefusedInOneLineOrTheirLines) {
  // 10 << 20 is 10485760, the number of bytes the expected line reports for the cell.
  const std::string bigCell(10 << 20, 'x');
  const struct {
    const char* name;
    // err is the whole of stderr with its newline. Faults in the text begin with the file and the
    // line, as in F.csv:1:, and not with the tool's name, so expectRefused, which puts that name
    // in front, does not fit here.
    std::string command, text, options, err;
  } cases[] = {
      {"an empty header cell", "import", "profileKey,,carriagewayWidthLeft\n12+980,,3\n", "--into PLATFORM.DAT",
       "F.csv:1: column 2: the header cell is empty\n"},
      // It emptied LEVELING.DAT and REGTRANS.DAT.
      {"a header and no row, to replace", "import",
       "profileKey,referenceLevel,referenceReading,leftEdgeReading,rightEdgeReading\r\n\r\n",
       "--into LEVELING.DAT --replace",
       "F.csv:1: no row under the header: nothing to import\n"},
      {"a header and no point", "survey", "station;offset;level\n;;\n", "",
       "F.csv:1: no point under the header: nothing to level\n"},
      {"a decimal comma in a file separated by commas", "import", "profileKey,carriagewayWidthLeft\n12+980,3\n",
       "--into PLATFORM.DAT --decimal-comma",
       "F.csv:1: --decimal-comma: the header separates its cells by \",\", which cannot then be the decimal mark\n"},
      {"a level column twice", "survey", "station,offset,cota,cota\n13+060,0,100,100\n", "",
       "F.csv:1: cota: the column is given twice (with cota)\n"},
      {"station and pk", "survey", "station,pk,offset,level\n13+060,13+060,0,100\n", "",
       "F.csv:1: pk: the column is given twice (with station)\n"},
      // Only the start of the 10 MB cell is quoted.
      {"a 10 MB cell", "import", "profileKey,carriagewayWidthLeft\n12+980,\"" + bigCell + "\"\n",
       "--into PLATFORM.DAT",
       "F.csv:2: carriagewayWidthLeft: \"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\"... (10485760 bytes) is not a "
       "number\n"},
      {"a chainage in metres without the lengths", "survey", "station,offset,level\n13060,0,100\n", "",
       "capavial-csv: a chainage in metres needs the kilometre lengths: --km-lengths: no length given for kilometre "
       "12\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The data folder is shared by the cases; this is sound only while each refused run leaves it
    // untouched, which the comparison at the end of the loop checks.
    const auto before = filesIn(wd.dir.path);
    scratch.write("F.csv", c.text);
    const ToolRun r = runBounded(CAPAVIAL_CSV_BINARY, c.command + " " + wd.dir.path + " F.csv " + c.options, scratch);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, c.err);
    // A refused run must not print a result either, which a script could take for success.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(filesIn(wd.dir.path), before);
  }
}

TEST_F(CsvCase, DamagedDataFilesAreRefusedByEveryCommand) {
  const struct {
    const char* name;
    std::string command, line;
  } cases[] = {
      {"export", "export " + wd.dir.path + " --out " + scratch.path,
       "LEVELING.DAT: the key \"\\x01garbage\\xff\\x80z\" is not a profile key"},
      {"import", "import " + wd.dir.path + " F.csv --into LEVELING.DAT",
       "LEVELING.DAT: the key \"\\x01garbage\\xff\\x80z\" is not a profile key"},
      {"survey", "survey " + wd.dir.path + " F.csv",
       "LEVELING.DAT: the key \"\\x01garbage\\xff\\x80z\" is not a profile key"},
  };
  // Damaged once, before the loop: the three commands are refused and change nothing, so each
  // finds the same bad key.
  garbageKey(wd.dir.path, "LEVELING.DAT", 1, LevellingRecord::length);
  // A header and no row. The expected lines speak of LEVELING.DAT all the same, so the data files
  // are judged before the missing rows are.
  scratch.write("F.csv", "station,offset,level,profileKey\n");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectRefused(CAPAVIAL_CSV_BINARY, "capavial-csv", wd.dir.path, c.command, c.line, 2, scratch);
  }
  // LEVELING.DAT still holds its bad key, yet the lines expected from here on name INTERLEV.DAT:
  // its size is reported ahead of that key.
  sparseFile(wd.dir.path + "/INTERLEV.DAT", kEightGB);
  expectRefused(CAPAVIAL_CSV_BINARY, "capavial-csv", wd.dir.path, "export " + wd.dir.path + " --out " + scratch.path,
                "INTERLEV.DAT holds 8192 MiB, more than the 64 MiB a data file may hold", 2, scratch);
  scratch.write("INTERLEV.csv", "profileKey,referenceLevel,referenceReading,axisReading\n12+990,100,1.5,1\n");
  expectRefused(CAPAVIAL_CSV_BINARY, "capavial-csv", wd.dir.path, "import " + wd.dir.path + " INTERLEV.csv",
                "INTERLEV.DAT holds 8192 MiB, more than the 64 MiB a data file may hold", 2, scratch);
  // Both data files are still damaged, but the expected line is about /dev/zero: what kind of file
  // the source is gets checked before the data files are read.
  expectRefused(CAPAVIAL_CSV_BINARY, "capavial-csv", wd.dir.path, "import " + wd.dir.path + " /dev/zero",
                "cannot read /dev/zero: not a regular file", 2, scratch);
}

// The same two rows of PLATFORM.csv, as spreadsheets of every system save them.
TEST_F(CsvCase, SpreadsheetFilesAsTheyCome) {
  const struct {
    const char* name;
    // The tabs case mixes 3.5 and 3,25 without an option: where the comma does not separate cells,
    // it is taken as a decimal mark. In the trailing separators case the rows have one empty cell
    // more than the header, and that is accepted.
    std::string text, options;
  } cases[] = {
      {"lone CR line ends", "profileKey,carriagewayWidthLeft\r12+980,3.5\r13+020,3.25\r", ""},
      {"CR LF", "profileKey,carriagewayWidthLeft\r\n12+980,3.5\r\n13+020,3.25\r\n", ""},
      {"tabs", "profileKey\tcarriagewayWidthLeft\n12+980\t3.5\n13+020\t3,25\n", ""},
      {"trailing empty columns", "profileKey,carriagewayWidthLeft,,\n12+980,3.5,,\n13+020,3.25,,\n", ""},
      {"trailing separators", "profileKey;carriagewayWidthLeft\n12+980;3,5;\n13+020;3,25;\n", ""},
      {"a decimal comma said", "profileKey\tcarriagewayWidthLeft\n12+980\t3,5\n13+020\t3,25\n", "--decimal-comma"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun r = csv("import", c.text, "--into PLATFORM.DAT " + c.options);
    ASSERT_EQ(r.status, 0) << r.err;
    // The count is the same in each case: both keys are already in PLATFORM.DAT, so importing them
    // again replaces the records and adds none.
    EXPECT_EQ(r.out, "PLATFORM.DAT: 0 added, 2 replaced\n");
    const auto platform = wd.readAll<GeometryRecord>("PLATFORM.DAT");
    // 3.5 and 3.25 are exact in binary, so comparing with == is sound. A decimal comma that was
    // dropped would give 35 or 325.
    EXPECT_EQ(platform[0].carriagewayWidthLeft, 3.5f);
    EXPECT_EQ(platform[1].carriagewayWidthLeft, 3.25f);
  }
}

// One profile, 13+020 (a carriageway of 3.00 + 3.00 m), in the three layouts
// rovers write. Its four points at 0.50, 2.00, 4.00 and 7.00 m have levels
// 100.800, 100.770, 100.730 and 100.670: reference 101, readings 0.200,
// 0.230, 0.270 and 0.330; 1.25: 0.200 + 0.030 x 0.75 / 1.5 = 0.215; 2.50:
// 0.230 + 0.040 x 0.5 / 2 = 0.240; 3.75: 0.230 + 0.040 x 1.75 / 2 = 0.265.
TEST_F(CsvCase, RoverFilesInTheirThreeLayouts) {
  const struct {
    const char* name;
    std::string text, options, rounded;
  } cases[] = {
      // Kilometre 12 of 1002.50 m: 13+020 lies at 12000 + 1002.50 + 20 = 13022.50 m.
      {"metres from the origin with Elevation",
       "Point,Chainage,Offset,Elevation,Code\n"
       "1,13022.500,0.500,100.800,BI\n2,13022.500,2.000,100.770,\n"
       "3,13022.500,4.000,100.730,\n4,13022.500,7.000,100.670,BD\n",
       "--km-lengths 12=1002.50", ""},
      // Lines ended by CR alone, as some spreadsheets save them.
      {"pk;desplazamiento;cota;codigo with decimal commas",
       "PK;desplazamiento;cota;codigo\r13+020;0,50;100,800;BI\r13+020;2,00;100,770;\r"
       "13+020;4,00;100,730;\r13+020;7,00;100,670;BD\r",
       "", ""},
      // 13+019.995 is 13+020.00 to the centimetre (half away from zero),
      // 13+020.004 and 13+020.0049 too, and 100.7704 is 100.770: four values
      // rounded (100.6700 loses only zeros).
      {"millimetre chainages, tabs and a trailing separator",
       "Station\tOffset\tZ\tDescripcion\t\n13+019.995\t0.5\t100.8\tBI\t\n13+020.004\t2.000\t100.7704\t\t\n"
       "13+020.000\t4\t100.73\t\t\n13+020.0049\t7.00\t100.6700\tBD\t\n",
       "", "values rounded to the files' precision (levels to the millimetre, offsets and metres of the stations to "
           "the centimetre): 4\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new stretch with one levelled profile for each case. On a shared one the second case would
    // find 13+020 already there and report it as replaced, not new.
    LevelledStretch fresh({{0, 100.0f}});
    scratch.write("R.csv", c.text);
    const ToolRun r = runCsv("survey " + fresh.path() + " " + scratch.path + "/R.csv " + c.options, scratch);
    ASSERT_EQ(r.status, 0) << r.err;
    // Takes the first line with its newline. If there is none, npos + 1 wraps to 0, the substring
    // is empty and the check fails as it should.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), "profiles levelled: 1 (1 new, 0 replaced)\n");
    EXPECT_EQ(r.out.ends_with(c.rounded), true) << r.out;
    const auto levellings = fresh.wd.readAll<LevellingRecord>("LEVELING.DAT");
    // An ASSERT, as the next line reads the second record. The first is the profile the stretch
    // began with, the second the one just surveyed.
    ASSERT_EQ(levellings.size(), 2u);
    const LevellingRecord& l = levellings[1];
    EXPECT_EQ(l.profileKey, key(13, 20));
    // A reading is the reference less the level: 101 - 100.800 = 0.200 at the left edge and 101 -
    // 100.670 = 0.330 at the right one.
    EXPECT_EQ(l.referenceLevel, 101.0f);
    EXPECT_EQ(l.leftEdgeOffset, 0.5f);
    EXPECT_EQ(l.leftEdgeReading, 0.2f);
    EXPECT_EQ(l.rightEdgeOffset, 7.0f);
    EXPECT_EQ(l.rightEdgeReading, 0.33f);
    // The points begin at 0.50 m, so nothing was measured at the axis. The field has to stay
    // blank: a 0 would pass for a real reading.
    EXPECT_TRUE(isBlank(l.axisReading));
    // Compared exactly, so the reading must be rounded to the millimetre before it is stored.
    // Floats near 100 lie about 0.0000076 apart, and a plain difference of two of them would in
    // general miss 0.215f.
    EXPECT_EQ(l.readingRight125, 0.215f);
    EXPECT_EQ(l.readingRight250, 0.24f);
    EXPECT_EQ(l.readingRight375, 0.265f);
  }
}

}  // namespace
