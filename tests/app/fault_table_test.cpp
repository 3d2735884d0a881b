// Disk faults in every step that writes, one scripted pass each, with the
// program's own error handler: a full disk, a damaged one, a disk taken out
// and put back, a working directory that turns read-only, and one that
// vanishes (moved away, as a network share or a removable disk that goes).
// Each fault strikes at a screen the user sees (a step's first screen, or
// the question just before a rewrite) on the next call of one operation.
// The handler's message stands on row 24; afterwards every input file is
// whole, as it was when the fault struck or with whole records added.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "support/pty_keys.h"
#include "support/temp_dir.h"
#include "app/earlier_run.h"

namespace {

// The files the user typed, and the length of what each record holds of it.
const std::map<std::string, std::size_t> kInputFiles = {
    {"PLATFORM.DAT", 11}, {"PERALTES.DAT", GeometryRecord::length},
    {"LEVELING.DAT", LevellingRecord::length}, {"INTERLEV.DAT", AxisLevelRecord::length},
    {"THICKNES.DAT", ThicknessRecord::length}};

// The run the fault strikes: a first run typing the whole worked stretch, or
// a later run on its files (with the change at 13+050 to delete in step 2,
// the stray levelling step 4 drops, the axis points step 5 rebuilds).
enum class Run { First, Later };
// What the user does once the message shows: nothing (the program ends with
// the description), a key (the main menu comes back; the user then ends the
// program), or C once the disk is back (the run goes on to its end).
enum class Then { Ends, KeyThenMainMenu, DiskBack };

struct FaultCase {
  const char* name;
  Run run;
  const char* moment;  // a text of the screen where the fault strikes
  FileOp op;
  int nth;         // the call of op from that screen on
  int errnoValue;  // 0: the working directory vanishes instead
  int column;      // where row 24's message begins
  const char* message;
  Then then;
};

const char* const kFull = "  EL DISCO NO TIENE CAPACIDAD.  Sustitúyalo y vuelva nuevamente a comenzar.";
const char* const kStep1 = "INDICE  DE  LOS  PERFILES  TRANVERSALES";
const char* const kStep2 = "CAMBIOS  EN  LA  GEOMETRIA  DE  LOS  PERFILES";
const char* const kStep3 = "CALCULO DE LA GEOMETRIA DE CADA PERFIL TRANSVERSAL";
const char* const kStep4 = "NIVELACION  EN  LOS  PERFILES  TRANSVERSALES";
const char* const kStep5 = "NIVELACION  DEL  EJE  ENTRE  PERFILES  TRANSVERSALES";
const char* const kStep6 = "CAMBIOS  DEL  DIMENSIONAMIENTO  ESTRUCTURAL";
const char* const kStep7 = "CALCULO DE ESPESORES ESTRUCTURALES DE CADA PERFIL TRANSVERSAL";
const char* const kDeletion = "SEGURO  QUE  DESEA  BORRAR  ESTE  PERFIL";

const FaultCase kCases[] = {
    // A full disk: the record or the file being written is not, the main menu comes back.
    {"step 1, a profile's key", Run::First, kStep1, FileOp::Write, 1, ENOSPC, 1, kFull, Then::KeyThenMainMenu},
    {"step 2, a change of geometry", Run::First, kStep2, FileOp::Write, 1, ENOSPC, 1, kFull, Then::KeyThenMainMenu},
    {"step 3, a profile's geometry", Run::First, kStep3, FileOp::Write, 1, ENOSPC, 1, kFull, Then::KeyThenMainMenu},
    {"step 4, a levelling", Run::First, kStep4, FileOp::Write, 1, ENOSPC, 1, kFull, Then::KeyThenMainMenu},
    // The second write of step 4: the levelling is on disk, its regularization is not.
    {"step 4, a regularization", Run::First, kStep4, FileOp::Write, 2, ENOSPC, 1, kFull, Then::KeyThenMainMenu},
    {"step 5, an axis point", Run::First, kStep5, FileOp::Write, 1, ENOSPC, 1, kFull, Then::KeyThenMainMenu},
    {"step 6, a structural change", Run::First, kStep6, FileOp::Write, 1, ENOSPC, 1, kFull, Then::KeyThenMainMenu},
    {"steps 7-8, STRUCTAL.DAT", Run::First, kStep7, FileOp::Write, 1, ENOSPC, 1, kFull, Then::KeyThenMainMenu},
    {"step 9, INTERPLA.DAT", Run::First, "CALCULO DE DATOS GEOMETRICOS ENTRE PERFILES", FileOp::Write, 1, ENOSPC, 1,
     kFull, Then::KeyThenMainMenu},
    {"step 10, INTERREG.DAT", Run::First, "CALCULO DE ESPESORES DE REGULARIZACION EN PUNTOS INTERMEDIOS",
     FileOp::Write, 1, ENOSPC, 1, kFull, Then::KeyThenMainMenu},
    {"step 11, LONREGUL.DAT", Run::First, "PREPARACION PARA LA REGULARIZACION LONGITUDINAL", FileOp::Write, 1, ENOSPC,
     1, kFull, Then::KeyThenMainMenu},
    {"step 13, the regularized axis", Run::First, "REGULARIZACION    LONGITUDINAL", FileOp::Write, 1, ENOSPC, 1, kFull,
     Then::KeyThenMainMenu},
    {"step 2, the rewrite after a deletion", Run::Later, kDeletion, FileOp::Write, 1, ENOSPC, 1, kFull,
     Then::KeyThenMainMenu},
    {"step 2, flushing the rewrite", Run::Later, kDeletion, FileOp::Flush, 1, ENOSPC, 1, kFull, Then::KeyThenMainMenu},
    // Step 4 rewrites LEVELING.DAT without the stray levelling before it
    // shows anything; step 3 before it flushes nothing.
    {"step 4, flushing the rewrite", Run::Later, kStep3, FileOp::Flush, 1, ENOSPC, 1, kFull, Then::KeyThenMainMenu},
    {"step 5, rebuilding the axis points", Run::Later, kStep5, FileOp::Write, 1, ENOSPC, 1, kFull,
     Then::KeyThenMainMenu},
    // A damaged disk, and one taken out and put back.
    {"step 10, reading a damaged disk", Run::First, "CALCULO DE ESPESORES DE REGULARIZACION EN PUNTOS INTERMEDIOS",
     FileOp::Read, 1, EIO, 1, " SUSTITUYA  DISCO  DEFECTUOSO. ", Then::KeyThenMainMenu},
    {"step 5, the disk out and back", Run::Later, kStep5, FileOp::Write, 1, ENOMEDIUM, 3,
     "DISCO NO PREPARADO : Pulse [C] = Continuar, [R] = Reiniciar, [F] = Finalizar", Then::DiskBack},
    // A read-only working directory: the program ends, naming why.
    {"step 1, read-only, a key", Run::First, kStep1, FileOp::Write, 1, EROFS, 10, "ERROR 1030 Read-only file system",
     Then::Ends},
    {"step 2, read-only, the rewrite's scratch file", Run::Later, kDeletion, FileOp::Open, 1, EROFS, 10,
     "ERROR 1030 Read-only file system", Then::Ends},
    {"step 5, read-only, the rebuilt file renamed", Run::Later, kStep5, FileOp::Rename, 1, EROFS, 10,
     "ERROR 1030 Read-only file system", Then::Ends},
    {"steps 7-8, no permission to create STRUCTAL.DAT", Run::First, kStep7, FileOp::Open, 1, EACCES, 10,
     "ERROR 1013 Permission denied", Then::Ends},
    // The working directory vanishes; what was open goes with it.
    {"step 2, vanished before the rewrite", Run::Later, kDeletion, FileOp::Open, 1, 0, 10,
     "ERROR 1002 No such file or directory", Then::Ends},
    {"step 4, vanished while levelling", Run::First, kStep4, FileOp::Open, 1, 0, 10,
     "ERROR 1002 No such file or directory", Then::Ends},
    {"steps 7-8, vanished", Run::First, kStep7, FileOp::Open, 1, 0, 10, "ERROR 1002 No such file or directory",
     Then::Ends},
};

struct FaultTable : ::testing::TestWithParam<FaultCase> {};

// What the user typed in each input file: PLATFORM.DAT's keys only, since
// step 3 computes the geometry in its records.
std::map<std::string, std::string> inputsIn(const std::string& dir) {
  std::map<std::string, std::string> out;
  for (const auto& [name, length] : kInputFiles) out[name] = fileBytes(dir + name);
  std::string& platform = out["PLATFORM.DAT"];
  std::string keys;
  for (std::size_t at = 0; at + GeometryRecord::length <= platform.size(); at += GeometryRecord::length)
    keys += platform.substr(at, 11);
  platform = keys;
  return out;
}

TEST_P(FaultTable, TheHandlersMessageAndNoInputFileLost) {
  const FaultCase& c = GetParam();
  TempDir start;
  const std::string work = start.path + "/C/OBRA/", gone = start.path + "/C/OBRA.IDA/";
  const StretchTyping stretch = workedStretch();
  if (c.run == Run::Later) {
    ASSERT_NO_FATAL_FAILURE(runEarlierRun(start.path, withChangeToDelete()));
    addStrayLevelling(work);
  }
  ScriptedRun r(start.path, [&](KeyScript& s) {
    if (c.run == Run::Later) {
      typeLaterRun(s, stretch, true);
      return;
    }
    typeStartUp(s, "c:\\obra");
    typeWholeStretch(s, stretch);
    typeProgramEnd(s);
  });

  std::map<std::string, std::string> whenStruck;
  bool struck = false;
  std::string row24;
  std::size_t messageScreen = 0;
  r.console.onPresent = [&] {
    const Screen& s = r.console.lastPresented;
    if (!struck && showing(s, c.moment)) {
      struck = true;
      whenStruck = inputsIn(work);
      if (c.errnoValue != 0) {
        injectFault(c.op, c.nth, c.errnoValue);
      } else {
        std::filesystem::rename(work, gone);
      }
    } else if (struck && row24.empty() && showing(s, c.message)) {
      row24 = rowText(s, 24);
      messageScreen = r.console.shown.size();
      if (c.then == Then::KeyThenMainMenu) {
        r.console.script.clear();
        KeyScript end(r.console);
        end.anyKey();
        typeProgramEnd(end);
      } else if (c.then == Then::DiskBack) {
        r.console.script.push_front(keys::character('c'));
      }
    }
  };
  const EndProgram end = r.run();
  clearFaults();
  ASSERT_TRUE(struck) << c.moment;
  ASSERT_FALSE(row24.empty()) << "no message; the program ended with \"" << end.message << "\", the last screen:\n"
                              << cp850::toUtf8(screenDump(r.console.lastPresented));
  const std::string message = cp850::fromUtf8(c.message);
  EXPECT_EQ(cp850::toUtf8(row24.substr(static_cast<std::size_t>(c.column - 1), message.size())), c.message)
      << cp850::toUtf8(row24);

  switch (c.then) {
    case Then::Ends:
      EXPECT_EQ(end.exitStatus, 1);
      EXPECT_EQ(end.message, c.message);
      break;
    case Then::KeyThenMainMenu: {
      EXPECT_EQ(end.exitStatus, 0);
      EXPECT_TRUE(r.console.script.empty());
      bool menu = false;
      for (std::size_t i = messageScreen; i < r.console.shown.size(); ++i)
        menu = menu || showing(r.console.shown[i], "   F  I  N  A  L  I  Z  A  R    ");
      EXPECT_TRUE(menu) << "the main menu after the key";
      break;
    }
    case Then::DiskBack:
      EXPECT_EQ(end.exitStatus, 0);
      EXPECT_TRUE(r.console.script.empty());
      expectWorkedStretchFiles(work);
      break;
  }

  // Whole: what the file held when the fault struck, or that and whole records more.
  const auto now = inputsIn(c.errnoValue == 0 ? gone : work);
  for (const auto& [name, length] : kInputFiles) {
    SCOPED_TRACE(name);
    const std::string& before = whenStruck.at(name);
    const std::string& after = now.at(name);
    ASSERT_GE(after.size(), before.size());
    EXPECT_EQ(after.substr(0, before.size()), before);
    EXPECT_EQ((after.size() - before.size()) % length, 0u);
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTable, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FaultCase>& info) {
                           std::string name;
                           for (char ch : std::string(info.param.name))
                             if (std::isalnum(static_cast<unsigned char>(ch))) name += ch;
                           return name;
                         });

}  // namespace

namespace {

// A small tmpfs mounted as the drive C: of a start directory, for as long as
// it lives; mounting needs root (CAP_SYS_ADMIN), without it nothing is mounted.
struct SmallDisk {
  std::string path;
  bool mounted = false;
  explicit SmallDisk(std::string at) : path(std::move(at)) {
    std::filesystem::create_directories(path);
    mounted = mount("tmpfs", path.c_str(), "tmpfs", 0, "size=256k") == 0;
  }
  ~SmallDisk() {
    if (mounted) umount2(path.c_str(), MNT_DETACH);
  }
  // Writes a filler file until the disk takes no more.
  void fill() const {
    const int fd = open((path + "/RELLENO").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    ASSERT_GE(fd, 0);
    const std::string block(4096, 'x');
    while (write(fd, block.data(), block.size()) > 0) {
    }
    EXPECT_EQ(errno, ENOSPC);
    close(fd);
  }
  void makeRoom() const { std::filesystem::remove(path + "/RELLENO"); }
};

}  // namespace

// The real program on a real full disk: the working directory on a small
// tmpfs, filled up while step 5's explanatory screen waits. The first point
// confirmed cannot go into TEMPORAL.DAT: the handler's message, a key, the
// main menu, and INTERLEV.DAT as it was. Room made again, the next pass
// begins at step 5 and the run ends with the worked files.
TEST(FullDisk, StepFiveOnARealFullDisk) {
  TempDir start;
  const SmallDisk disk(start.path + "/C");
  if (!disk.mounted) GTEST_SKIP() << "mounting a tmpfs needs root; the fault table injects the full disk instead";
  const StretchTyping stretch = workedStretch();
  ASSERT_NO_FATAL_FAILURE(runEarlierRun(start.path, stretch));
  const std::string work = start.path + "/C/OBRA/";
  const std::string interlev = fileBytes(work + "INTERLEV.DAT");

  PtyProgram program(start.path);
  KeyScript s;
  typeStartUp(s, "c:\\obra");
  typeIndexStepKept(s, stretch);
  typeChangesKept(s, kStep2);
  typeLevellingsFrom(s, stretch, stretch.levellings.size());
  s.awaiting(kStep5);
  ASSERT_NO_FATAL_FAILURE(typeInto(program, s));
  ASSERT_TRUE(program.waitUntil([&] { return onScreen(program, "Pulse cualquier tecla"); })) << program.dump();
  program.drain(120);
  ASSERT_NO_FATAL_FAILURE(disk.fill());

  KeyScript toFull;
  toFull.anyKey();
  toFull.awaiting("SON  CORRECTOS  ESTOS  DATOS");
  toFull.yes();
  toFull.awaiting("EL DISCO NO TIENE CAPACIDAD");
  ASSERT_NO_FATAL_FAILURE(typeInto(program, toFull));
  ASSERT_TRUE(program.waitUntil([&] { return onScreen(program, "EL DISCO NO TIENE CAPACIDAD"); })) << program.dump();
  EXPECT_EQ(program.screen.text(24).substr(0, 31), "  EL DISCO NO TIENE CAPACIDAD. ");
  EXPECT_EQ(fileBytes(work + "INTERLEV.DAT"), interlev);
  disk.makeRoom();

  KeyScript again;
  again.anyKey();
  again.awaiting("   F  I  N  A  L  I  Z  A  R    ");
  again.enter();
  typeAxisPointsKept(again, stretch);
  typeChangesKept(again, kStep6);
  typeCalculationSteps(again, stretch);
  typeProgramEnd(again);
  ASSERT_NO_FATAL_FAILURE(typeInto(program, again));
  EXPECT_EQ(program.wait(), 0) << program.dump();
  expectWorkedStretchFiles(work);
}
