// The real program holds its working folder: while it stands at its main
// menu the tools that would write the folder are refused and change nothing,
// the program goes on and its records reach the disk; once it has ended the
// batch runs. What the program changed leaves the results not current, and
// its view of a computed file says so.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>

#include "app/earlier_run.h"
#include "store/file_names.h"
#include "support/pty_keys.h"
#include "support/temp_dir.h"

namespace {

using namespace std::chrono_literals;

constexpr int kQuietMs = 80;

struct Tool {
  int status = -1;
  std::string err;
};

Tool runTool(const TempDir& scratch, const std::string& command) {
  const std::string err = scratch.path + "/err.txt";
  const int raw = std::system((command + " >/dev/null 2>" + err).c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, scratch.read("err.txt")};
}

TEST(FolderHeld, TheProgramHoldsItsFolderUntilItEnds) {
  TempDir start, scratch;
  ASSERT_NO_FATAL_FAILURE(runEarlierRun(start.path, workedStretch()));
  ASSERT_EQ(start.read("C/OBRA/ESTADO.TXT").rfind("RESULTADOS=ACTUALES\n", 0), 0u);
  scratch.write("LEVELING.csv", "profileKey\n");
  scratch.write("SURVEY.csv", "profileKey\n");
  const std::string folder = start.path + "/C/OBRA";

  PtyProgram program(start.path);
  KeyScript enter;
  enter.line("c:\\obra");
  enter.yes();
  enter.awaiting("   F  I  N  A  L  I  Z  A  R    ");
  ASSERT_NO_FATAL_FAILURE(typeInto(program, enter, kQuietMs));
  ASSERT_TRUE(program.waitUntil([&] { return onScreen(program, "   F  I  N  A  L  I  Z  A  R    "); }));

  const auto before = folderFiles(start);
  const std::string held = folder + " is in use by capavial (process " + std::to_string(program.pid) + ") since ";
  const struct {
    const char* name;
    std::string command;
  } tools[] = {
      {"capavial-batch", std::string(CAPAVIAL_BATCH_BINARY) + " " + folder},
      {"capavial-csv", std::string(CAPAVIAL_CSV_BINARY) + " import " + folder + " " + scratch.path + "/LEVELING.csv"},
      {"capavial-csv", std::string(CAPAVIAL_CSV_BINARY) + " survey " + folder + " " + scratch.path + "/SURVEY.csv"},
  };
  for (const auto& t : tools) {
    SCOPED_TRACE(t.command);
    const Tool r = runTool(scratch, t.command);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err.rfind(std::string(t.name) + ": " + held, 0), 0u) << r.err;
    EXPECT_EQ(folderFiles(start), before);
  }

  // The program goes on: a change of geometry at 13+040 typed in step 2.
  KeyScript s;
  s.awaiting("   F  I  N  A  L  I  Z  A  R    ");
  s.enter();
  s.awaiting("INDICE  DE  LOS  PERFILES  TRANVERSALES");
  s.anyKey();
  s.leaveBrowser();
  s.awaiting("QUEDA  COMPLETA  LA  INTRODUCCION  DE  DATOS");
  s.no();
  s.awaiting("CAMBIOS  EN  LA  GEOMETRIA  DE  LOS  PERFILES");
  s.anyKey();
  s.ins();
  s.key("13", "40");
  s.form({"3", "3", "1", "1", "-2", "-2"});
  s.leaveBrowser();
  s.awaiting("QUEDA  COMPLETA  LA  INTRODUCCION  DE  DATOS");
  s.no();
  s.awaiting("CAMBIOS  DEL  DIMENSIONAMIENTO  ESTRUCTURAL");
  s.anyKey();
  s.leaveBrowser();
  s.awaiting("QUEDA  COMPLETA  LA  INTRODUCCION  DE  DATOS");
  s.no();
  // The view of INTERPLA.DAT, computed by the earlier run.
  s.awaiting("   F  I  N  A  L  I  Z  A  R    ");
  s.down();
  s.enter();
  s.awaiting("VISUALIZACION  DE  LOS  FICHEROS");
  s.enter();
  s.awaiting("Datos Geométricos entre Perfiles");
  s.down();
  s.enter();
  ASSERT_NO_FATAL_FAILURE(typeInto(program, s, kQuietMs));
  ASSERT_TRUE(program.waitUntil([&] { return program.screen.text(1).find(" NO ACTUALES ") != std::string::npos; }))
      << program.dump();
  EXPECT_EQ(program.screen.text(1).substr(66, 13), " NO ACTUALES ");

  const std::string changes = start.read("C/OBRA/PERALTES.DAT");
  EXPECT_EQ(changes.size(), 3u * GeometryRecord::length) << "the record typed is on disk";
  EXPECT_NE(changes.find(" 13+ 040.00"), std::string::npos);
  EXPECT_EQ(start.read("C/OBRA/ESTADO.TXT"),
            "RESULTADOS=NO ACTUALES\nKILOMETROS=12=1002.50\nPENDIENTE ENTRADA=0.50\nPENDIENTE SALIDA=-0.50\n");

  kill(program.pid, SIGTERM);
  const std::optional<int> status = program.waitFor(10s);
  ASSERT_TRUE(status.has_value());
  program.pid = -1;

  // Ended: the batch runs on what the folder remembers and clears the mark.
  const Tool batch = runTool(scratch, std::string(CAPAVIAL_BATCH_BINARY) + " " + folder);
  EXPECT_EQ(batch.status, 0) << batch.err;
  EXPECT_EQ(start.read("C/OBRA/ESTADO.TXT"),
            "RESULTADOS=ACTUALES\nKILOMETROS=12=1002.50\nPENDIENTE ENTRADA=0.50\nPENDIENTE SALIDA=-0.50\n");
}

}  // namespace

namespace {

// A second pass stopped at the slopes, once steps 3 to 10 have rewritten
// their files: the results are not current, and the tools that show them
// refuse until a run is finished.
TEST(FolderHeld, APassStoppedBeforeTheMeasurementsLeavesTheResultsNotCurrent) {
  TempDir start, scratch;
  const StretchTyping stretch = workedStretch();
  ASSERT_NO_FATAL_FAILURE(runEarlierRun(start.path, stretch));
  const std::string folder = start.path + "/C/OBRA";
  {
    PtyProgram program(start.path);
    KeyScript s;
    typeStartUp(s, "c:\\obra");
    typeIndexStepKept(s, stretch);
    typeChangesKept(s, "CAMBIOS  EN  LA  GEOMETRIA  DE  LOS  PERFILES");
    typeLevellingsFrom(s, stretch, stretch.levellings.size());
    typeAxisPointsKept(s, stretch);
    typeChangesKept(s, "CAMBIOS  DEL  DIMENSIONAMIENTO  ESTRUCTURAL");
    ASSERT_NO_FATAL_FAILURE(typeInto(program, s, kQuietMs));
    ASSERT_TRUE(program.waitUntil([&] { return onScreen(program, "PENDIENTE DEL EJE (%) A LA ENTRADA DEL TRAMO"); }))
        << program.dump();
    kill(program.pid, SIGKILL);
    program.wait();
    program.pid = -1;
  }
  EXPECT_EQ(start.read("C/OBRA/ESTADO.TXT"),
            "RESULTADOS=NO ACTUALES\nKILOMETROS=12=1002.50\nPENDIENTE ENTRADA=0.50\nPENDIENTE SALIDA=-0.50\n");
  const Tool drawn = runTool(scratch, std::string(CAPAVIAL_DRAW_BINARY) + " " + folder + " --out " + scratch.path + "/d.pdf");
  EXPECT_EQ(drawn.status, 1);
  EXPECT_NE(drawn.err.find("are not current"), std::string::npos) << drawn.err;
  EXPECT_EQ(runTool(scratch, std::string(CAPAVIAL_BATCH_BINARY) + " " + folder).status, 0);
  EXPECT_EQ(start.read("C/OBRA/ESTADO.TXT").rfind("RESULTADOS=ACTUALES\n", 0), 0u);
}

}  // namespace
