#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#include "app/device_error_handler.h"
#include "app/program_end.h"
#include "calc/steps.h"
#include "frame_fixture.h"
#include "store/data_file.h"
#include "store/file_scope.h"

namespace {
DataFile g_file;
std::vector<bool> g_writes;  // one entry per write that came back to its caller
PrinterChannel g_printer;

// Choice 1 stands for an activity: it writes one record of PLATFORM.DAT.
void writeOneRecord(Ui&, ProgramState& state, int choice) {
  if (choice != 1) return;
  openDataFile(g_file, state.workingDirectory + "PLATFORM.DAT", 35);
  FileScope files(state.openScopes, state.workingDirectory);
  files.makeCurrent(g_file);
  const std::vector<std::uint8_t> record(35, 'x');
  g_writes.push_back(writeRecordBytes(g_file, 1, record.data()));
  closeDataFile(g_file);
}

int g_lines = 1;  // lines that printLines sends

// Choice 1 prints g_lines lines into the report file, one write each.
void printLines(Ui&, ProgramState& state, int choice) {
  if (choice != 1) return;
  openPrinterChannel(g_printer, reportFilePort(), state.workingDirectory);
  for (int k = 0; k < g_lines; ++k) printerWrite(g_printer, "LINEA\r\n");
  closePrinterChannel(g_printer);
  g_writes.push_back(true);
}

struct DeviceErrorTest : FrameTest {
  void SetUp() override {
    FrameTest::SetUp();
    g_writes.clear();
    g_lines = 1;
    answerDirectory("c:\\obras");
    console.enter();  // choice 1
  }
  std::string onDisk(const char* name) const { return dir.read(std::string("C/OBRAS/") + name); }
  // One case of a table: a fresh start directory, empty logs, the directory
  // answered and choice 1 taken.
  void startCase(const TempDir& start) {
    setStartDirectory(start.path);
    console.script.clear();
    console.tones.clear();
    g_writes.clear();
    answerDirectory("c:\\obras");
    console.enter();
  }
};
}  // namespace

// What the handler shows, seen at the wait for the user's key.
TEST_F(DeviceErrorTest, MessagesOnRows24And25) {
  struct Case {
    const char* name;
    bool printer;
    int errnoValue;
    int col, blinkLength;
    const char* row24;  // from col
    bool waitsForAnyKey;
  };
  const Case cases[] = {
      {"61 disk full", false, ENOSPC, 1, 31,
       "  EL DISCO NO TIENE CAPACIDAD.  Sustitúyalo y vuelva nuevamente a comenzar.", true},
      {"72 media error", false, EIO, 1, 31, " SUSTITUYA  DISCO  DEFECTUOSO. ", true},
      {"71 not ready", false, ENXIO, 3, 21,
       "DISCO NO PREPARADO : Pulse [C] = Continuar, [R] = Reiniciar, [F] = Finalizar", false},
      // 22 characters centred: (80 - 22) div 2 + 1 = 30.
      {"25 device fault", true, ENXIO, 30, 22, "CONECTE  SU  IMPRESORA", true},
      {"27 out of paper", true, ENOSPC, 30, 22, "COMPRUEBE SU IMPRESORA", true},
      {"57 device error", true, EIO, 30, 22, "COMPRUEBE SU IMPRESORA", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir start;
    setStartDirectory(start.path);
    console.script.clear();
    answerDirectory("c:\\obras");
    console.enter();
    if (c.printer) {
      injectPrinterFault(PrinterOp::Write, 1, c.errnoValue);
    } else {
      injectFault(FileOp::Write, 1, c.errnoValue);
    }
    EXPECT_THROW(run(c.printer ? printLines : writeOneRecord), ScriptExhausted);
    clearFaults();
    clearPrinterFaults();
    const int n = static_cast<int>(cp850::fromUtf8(c.row24).size());
    EXPECT_EQ(text(24, c.col, n), c.row24) << dump();
    EXPECT_TRUE(allAttr(24, c.col, c.blinkLength, attr::BlinkBright));
    EXPECT_TRUE(allAttr(24, c.col + c.blinkLength, n - c.blinkLength, attr::Normal));
    // "Pulse cualquier tecla..." is 24 characters: (80 - 24) div 2 + 1 = 29.
    EXPECT_EQ(text(25, 29, 24), c.waitsForAnyKey ? "Pulse cualquier tecla..." : std::string(24, ' '));
    if (c.errnoValue == ENOSPC && !c.printer) {
      EXPECT_EQ(currentFile(state->openScopes), nullptr);
      EXPECT_FALSE(g_file.handle.isOpen());
    }
    closeDataFile(g_file);
  }
}

// How the program goes on: the write is made again, skipped, or the activity
// abandoned (and run again from its start by the next choice 1), or the end.
TEST_F(DeviceErrorTest, RetrySkipRestartOrEnd) {
  struct Case {
    const char* name;
    int errnoValue;
    const char* keys;  // the user's answer to the handler
    int status;        // -1: runs on to the fourth choice
    std::vector<bool> writes;
    std::size_t bytesOnDisk;
    int beeps;
  };
  const Case cases[] = {
      {"61 then a key: main menu", ENOSPC, "k", -1, {true}, 35, 0},
      {"72 then a key: main menu", EIO, "k", -1, {true}, 35, 0},
      {"71 X beeps, c retries", ENXIO, "Xc", -1, {true, true}, 35, 1},
      {"71 C retries", ENXIO, "C", -1, {true, true}, 35, 0},
      {"71 R restarts", ENXIO, "R", -1, {true}, 35, 0},
      {"71 F ends", ENXIO, "F", 0, {}, 0, 0},
      {"76 skips silently", ENOENT, "", -1, {false, true}, 35, 0},
      {"75 skips silently", EEXIST, "", -1, {false, true}, 35, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir start;
    startCase(start);
    console.type(c.keys);
    console.enter();  // choice 1 again, back at the main menu
    chooseEnd();
    injectFault(FileOp::Write, 1, c.errnoValue);
    const EndProgram end = run(writeOneRecord);
    clearFaults();
    EXPECT_EQ(end.exitStatus, 0);
    EXPECT_EQ(end.message, "");
    EXPECT_EQ(g_writes, c.writes);
    EXPECT_EQ(start.read("C/OBRAS/PLATFORM.DAT").size(), c.bytesOnDisk);
    EXPECT_EQ(console.beeps(), c.beeps);
    if (c.status < 0) {
      EXPECT_TRUE(console.script.empty());
    }
  }
}

TEST_F(DeviceErrorTest, RestartKeepsFlagsDirectoryAndTables) {
  state->activityFlags[indexComplete] = true;  // reset by runProgram: set inside the activity
  console.type("R");
  chooseEnd();
  injectFault(FileOp::Write, 1, ENXIO);
  const EndProgram end = run([](Ui& ui, ProgramState& s, int choice) {
    s.activityFlags[indexComplete] = true;
    s.profileIndex.push_back(IndexEntry{keyOf(12, 45.67), 1});
    writeOneRecord(ui, s, choice);
  });
  EXPECT_EQ(end.exitStatus, 0);
  EXPECT_TRUE(state->activityFlags[indexComplete]);
  EXPECT_EQ(state->profileIndex.size(), 1u);
  EXPECT_EQ(state->workingDirectory, "C:\\OBRAS\\");
  EXPECT_EQ(state->directoryLabel, "OBRAS");
  EXPECT_TRUE(g_writes.empty());
}

TEST_F(DeviceErrorTest, AnErrorWithoutARowEndsWithItsDescription) {
  injectFault(FileOp::Write, 1, EACCES);  // on a write: no number of its own
  const EndProgram end = run(writeOneRecord);
  const std::string expected = "ERROR " + std::to_string(1000 + EACCES) + " " + std::strerror(EACCES);
  EXPECT_EQ(end.exitStatus, 1);
  EXPECT_EQ(end.message, expected);
  EXPECT_EQ(text(24, 10, static_cast<int>(expected.size())), expected) << dump();
  EXPECT_EQ(text(24, 1, 9), std::string(9, ' '));
  EXPECT_TRUE(g_writes.empty());
  std::ostringstream err;
  EXPECT_EQ(reportProgramEnd(end, err), 1);
  EXPECT_EQ(err.str(), expected + "\n");
}

// The count of timeouts belongs to one write: a printer that is slow once on
// every line never brings the message. An extra ask would take a key of the
// fourth choice and leave the script unfinished.
TEST_F(DeviceErrorTest, PrinterTimeoutsAreRetriedSilently20TimesPerWriteThenAskedAbout) {
  struct Case {
    const char* name;
    int lines;
    std::vector<int> failingCalls;  // the write calls that time out
    bool asks;
  };
  std::vector<int> first20, first21, onEachOf21;
  for (int k = 1; k <= 21; ++k) {
    if (k <= 20) first20.push_back(k);
    first21.push_back(k);
    onEachOf21.push_back(2 * k - 1);  // line k: call 2k-1 fails, its retry 2k goes out
  }
  const Case cases[] = {
      {"20 on one write", 1, first20, false},
      {"21 on one write", 1, first21, true},
      {"one on each of 21 writes", 21, onEachOf21, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir start;
    startCase(start);
    g_lines = c.lines;
    if (c.asks) console.type("k");
    chooseEnd();
    for (int call : c.failingCalls) injectPrinterFault(PrinterOp::Write, call, ETIMEDOUT);
    const EndProgram end = run(printLines);
    clearPrinterFaults();
    EXPECT_EQ(end.exitStatus, 0);
    EXPECT_TRUE(console.script.empty());
    EXPECT_EQ(g_writes.size(), 1u);
    std::string lines;
    for (int k = 0; k < c.lines; ++k) lines += "LINEA\r\n";
    EXPECT_EQ(start.read("C/OBRAS/INFORMES.PRN"), lines);
    EXPECT_EQ(console.beeps(), 0);
  }
}

TEST_F(DeviceErrorTest, TheTimeoutCountStartsAgainAfterTheMessage) {
  Ui& u = ui;
  DeviceErrorHandler handler{u, *state};
  console.script.clear();
  console.type("kk");
  for (int round = 0; round < 2; ++round) {
    for (int k = 0; k < kSilentTimeoutRetries; ++k) ASSERT_EQ(handler(24, "timeout"), ErrorAction::Retry);
    EXPECT_EQ(console.script.size(), 2u - round);
    EXPECT_EQ(handler(24, "timeout"), ErrorAction::Retry);  // the one that asks
    EXPECT_EQ(console.script.size(), 1u - round);
  }
  EXPECT_EQ(text(24, 30, 22), "COMPRUEBE SU IMPRESORA");
}

// The system's description arrives as UTF-8 (strerror in the user's
// language): the screen holds it as CP850, standard error gets UTF-8 back, and
// a description too long for row 24 is cut at column 80 on the screen only.
TEST_F(DeviceErrorTest, TheDescriptionIsShownInCp850AndWrittenInUtf8) {
  struct Case {
    const char* description;
    const char* onScreen;  // columns 10 to 80 of row 24, trailing blanks dropped
  };
  const std::string longOne(80, 'x');
  const Case cases[] = {
      {"Operación no permitida", "ERROR 1001 Operación no permitida"},
      // "ERROR 1001 " is 11 characters: 71 - 11 = 60 of the description fit.
      {longOne.c_str(), nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    ui.screen = Screen{};
    DeviceErrorHandler handler{ui, *state};
    const std::string utf8 = std::string("ERROR 1001 ") + c.description;
    try {
      handler(1001, c.description);
      ADD_FAILURE() << "no EndProgram";
    } catch (const EndProgram& end) {
      EXPECT_EQ(end.exitStatus, 1);
      EXPECT_EQ(end.message, cp850::fromUtf8(utf8));
      std::ostringstream err;
      EXPECT_EQ(reportProgramEnd(end, err), 1);
      EXPECT_EQ(err.str(), utf8 + "\n");
    }
    const std::string shown = c.onScreen ? std::string(c.onScreen) : "ERROR 1001 " + std::string(60, 'x');
    const std::string rest = text(24, 10, 71);
    EXPECT_EQ(rest.substr(0, rest.find_last_not_of(' ') + 1), shown) << dump();
    EXPECT_EQ(row(25), std::string(80, ' '));
  }
  // ó is byte 0xA2 in CP850; "ERROR 1001 Operaci" is 18 characters: column 28.
  ui.screen = Screen{};
  EXPECT_THROW((DeviceErrorHandler{ui, *state}(1001, "Operación")), EndProgram);
  EXPECT_EQ(cellAt(ui.screen, 24, 28).ch, 0xA2);
}

namespace {
// Choice 1 stands for the structural step of a stretch of two profiles
// (0+000, 0+100) with a point at 0+030 and one at 0+060: STRUCTAL.DAT, gathered
// and written out as the step ends. What row 24 showed, and what the file
// held, when the handler gave the step up are noted.
std::string g_row24, g_structuralWhenGivenUp;
void structuralActivity(Ui& ui, ProgramState& state, int choice) {
  if (choice != 1) return;
  const IndexArray profiles = {{keyOf(0, 0), 1}, {keyOf(0, 100), 2}};
  const IndexArray points = {{keyOf(0, 30), 1}, {keyOf(0, 60), 2}};
  try {
    FileScope files(state.openScopes, state.workingDirectory);
    structuralStep(files, profiles, points);
  } catch (const RestartAtMainMenu&) {
    g_row24 = cp850::toUtf8(rowText(ui.screen, 24));
    std::ifstream in(hostPath(state.workingDirectory + "STRUCTAL.DAT"), std::ios::binary);
    g_structuralWhenGivenUp.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    throw;
  }
}

std::string thicknessBytes(const ProfileKey& key, float wearing) {
  ThicknessRecord t;
  t.profileKey = key;
  t.thicknessWearing = wearing;
  std::uint8_t bytes[ThicknessRecord::length];
  encodeRecord(t, bytes);
  return std::string(reinterpret_cast<const char*>(bytes), sizeof bytes);
}
}  // namespace

// A full disk while a step writes out what it gathered: the handler's message
// on row 24, the main menu after a key, the file as it was; the next pass runs
// the step again and writes the whole file.
TEST_F(DeviceErrorTest, AFullDiskWhileAStepWritesItsFileOutSendsItToTheMainMenuAndTheNextPassRedoesIt) {
  const std::string stale = thicknessBytes(keyOf(9, 0), 1);
  dir.write("C/OBRAS/THICKNES.DAT", thicknessBytes(keyOf(0, 100), 80) + thicknessBytes(keyOf(0, 0), 50));
  dir.write("C/OBRAS/STRUCTAL.DAT", stale);
  console.type("k");
  console.enter();  // choice 1 again, back at the main menu
  chooseEnd();
  injectFault(FileOp::Write, 1, ENOSPC, 10);  // the first write of the run is the write-out
  g_row24.clear();
  g_structuralWhenGivenUp.clear();
  const EndProgram end = run(structuralActivity);
  EXPECT_EQ(end.exitStatus, 0);
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(g_row24, "  EL DISCO NO TIENE CAPACIDAD.  Sustitúyalo y vuelva nuevamente a comenzar." +
                         std::string(80 - 75, ' '));
  EXPECT_EQ(g_structuralWhenGivenUp, stale);
  // The profiles first, then the points; both points lie before the last
  // profile and take the origin's design, the last profile takes its own.
  EXPECT_EQ(onDisk("STRUCTAL.DAT"), thicknessBytes(keyOf(0, 0), 50) + thicknessBytes(keyOf(0, 100), 80) +
                                        thicknessBytes(keyOf(0, 30), 50) + thicknessBytes(keyOf(0, 60), 50));
}

// A retried operation goes on with the cursor and the colour where the
// activity had them, though the message stays on rows 24 and 25: a form whose
// next line is the row below the cursor must not be sent past the screen.
TEST_F(DeviceErrorTest, ARetriedOperationGoesOnWhereTheCursorWas) {
  const struct {
    int number;
    const char* key;
    const char* message;
  } cases[] = {{71, "c", "DISCO NO PREPARADO"}, {25, "k", "CONECTE  SU  IMPRESORA"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.number);
    moveCursor(ui.screen, 7, 12);
    ui.screen.colour = attr::Reverse;
    ui.screen.cursorVisible = false;
    console.script.clear();
    console.type(c.key);
    EXPECT_EQ((DeviceErrorHandler{ui, *state}(c.number, "")), ErrorAction::Retry);
    EXPECT_EQ(ui.screen.cursorRow, 7);
    EXPECT_EQ(ui.screen.cursorCol, 12);
    EXPECT_EQ(ui.screen.colour, attr::Reverse);
    EXPECT_FALSE(ui.screen.cursorVisible);
    EXPECT_NE(rowText(ui.screen, 24).find(c.message), std::string::npos);
  }
}
