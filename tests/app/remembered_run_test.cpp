// A second run of the program over a finished folder: the kilometre lengths
// and the slopes the folder remembers are offered, taken by a yes and by
// Enter, and the run leaves the files and the state of the first.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include "app/earlier_run.h"
#include "platform/folder_lock.h"
#include "store/file_names.h"
#include "store/folder_state.h"
#include "support/temp_dir.h"

namespace {

bool anyShown(const RecordingConsole& console, std::string_view utf8) {
  for (const Screen& s : console.shown)
    if (showing(s, utf8)) return true;
  return false;
}

TEST(RememberedRun, TheSecondRunIsOfferedWhatTheFirstWasGiven) {
  TempDir start;
  const StretchTyping stretch = workedStretch();
  ASSERT_NO_FATAL_FAILURE(runEarlierRun(start.path, stretch));
  // Typed: kilometre 12 of 1002.5 m, slopes 0.5 and -0.5, as their fields keep them.
  EXPECT_EQ(start.read("C/OBRA/ESTADO.TXT"),
            "RESULTADOS=ACTUALES\nKILOMETROS=12=1002.50\nPENDIENTE ENTRADA=0.50\nPENDIENTE SALIDA=-0.50\n");
  const auto first = folderFiles(start);

  ScriptedRun later(start.path, [&](KeyScript& s) {
    typeStartUp(s, "c:\\obra");
    s.awaiting("INDICE  DE  LOS  PERFILES  TRANVERSALES");
    s.anyKey();
    s.leaveBrowser();
    s.awaiting("QUEDA  COMPLETA  LA  INTRODUCCION  DE  DATOS");
    s.yes();
    // The lengths are in their boxes: yes at once.
    s.awaiting("SON CORRECTOS TODOS LOS DATOS");
    s.yes();
    typeChangesKept(s, "CAMBIOS  EN  LA  GEOMETRIA  DE  LOS  PERFILES");
    typeLevellingsFrom(s, stretch, stretch.levellings.size());
    typeAxisPointsKept(s, stretch);
    typeChangesKept(s, "CAMBIOS  DEL  DIMENSIONAMIENTO  ESTRUCTURAL");
    // Both slopes kept by Enter.
    s.awaiting("PENDIENTE DEL EJE (%) A LA ENTRADA DEL TRAMO");
    s.enter();
    s.enter();
    s.awaiting("[PgDn] ║    [Esc]");
    s.esc();
    typeCheckOfPreviousActivities(s, false);
    typeRegularizedPavement(s);
    s.awaiting("DESEA  MEDICIONES  ENTRE  PERFILES  DETERMINADOS");
    s.no();
    typeProgramEnd(s);
  });
  const EndProgram end = later.run();
  ASSERT_EQ(end.exitStatus, 0) << end.message;
  EXPECT_TRUE(later.console.script.empty());
  EXPECT_TRUE(anyShown(later.console, "Distancia (en m), entre el Hito Kilométrico 12 y el Hito 13  = 1002.50 m"));
  EXPECT_TRUE(anyShown(later.console, "PENDIENTE DEL EJE (%) A LA ENTRADA DEL TRAMO = 0.50"));
  EXPECT_TRUE(anyShown(later.console, "PENDIENTE DEL EJE (%) A LA SALIDA DEL TRAMO = -0.50"));
  EXPECT_EQ(folderFiles(start), first);
}

TEST(RememberedRun, AnyOtherKeyStartsANewSlope) {
  TempDir start;
  StretchTyping stretch = workedStretch();
  ASSERT_NO_FATAL_FAILURE(runEarlierRun(start.path, stretch));
  ScriptedRun later(start.path, [&](KeyScript& s) {
    stretch.entrySlope = "0.8";  // typed over the offered 0.50
    typeRunOnEarlierFiles(s, "c:\\obra", stretch);
  });
  ASSERT_EQ(later.run().exitStatus, 0);
  EXPECT_EQ(start.read("C/OBRA/ESTADO.TXT"),
            "RESULTADOS=ACTUALES\nKILOMETROS=12=1002.50\nPENDIENTE ENTRADA=0.80\nPENDIENTE SALIDA=-0.50\n");
}

}  // namespace

namespace {

// The working directory another program holds: named on row 19 of the
// start-up screen, and asked again; another directory is taken.
TEST(HeldAtStartUp, TheHolderIsNamedAndTheDirectoryAskedAgain) {
  TempDir start;
  start.write("C/OBRA/.keep", "");
  FolderLock other;
  ASSERT_TRUE(lockFolder(other, start.path + "/C/OBRA", FolderAccess::Write, "capavial-batch").taken);
  const FolderHolder holder{"capavial-batch", std::to_string(::getpid()), ""};
  std::string row19;
  ScriptedRun run(start.path, [&](KeyScript& s) {
    s.line("c:\\obra");
    s.yes();
    s.awaiting("DIRECTORIO EN USO POR capavial-batch");
    s.line("c:\\otra");
    s.yes();
    typeProgramEnd(s);
  });
  run.console.onPresent = [&] {
    const std::string text = rowText(run.ui.screen, 19);
    if (text.find("EN USO") != std::string::npos) row19 = text;
  };
  const EndProgram end = run.run();
  ASSERT_EQ(end.exitStatus, 0) << end.message;
  // " DIRECTORIO EN USO POR capavial-batch (PROCESO n) DESDE yyyy-mm-dd hh:mm:ss ", centred.
  const std::string since = start.read("C/OBRA/CAPAVIAL.LCK").substr(std::string("capavial-batch ").size() +
                                                                      holder.pid.size() + 1, 19);
  const std::string line =
      " DIRECTORIO EN USO POR capavial-batch (PROCESO " + holder.pid + ") DESDE " + since + " ";
  EXPECT_EQ(row19, std::string((80 - line.size()) / 2, ' ') + line +
                       std::string(80 - (80 - line.size()) / 2 - line.size(), ' '));
  EXPECT_TRUE(start.exists("C/OTRA")) << "the other directory was entered";
}

}  // namespace

namespace {

TEST(GuidedRunModes, RewrittenFilesKeepTheirMode) {
  TempDir start;
  const StretchTyping stretch = workedStretch();
  ASSERT_NO_FATAL_FAILURE(runEarlierRun(start.path, stretch));
  const std::string folder = start.path + "/C/OBRA/";
  for (const DataFileSpec& f : kDataFiles)
    if (start.exists("C/OBRA/" + std::string(f.name))) ::chmod((folder + std::string(f.name)).c_str(), 0600);
  ScriptedRun later(start.path, [&](KeyScript& s) { typeRunOnEarlierFiles(s, "c:\\obra", stretch); });
  ASSERT_EQ(later.run().exitStatus, 0);
  int checked = 0;
  for (const DataFileSpec& f : kDataFiles) {
    if (!start.exists("C/OBRA/" + std::string(f.name))) continue;
    SCOPED_TRACE(f.name);
    struct stat st {};
    ASSERT_EQ(::stat((folder + std::string(f.name)).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t{0600});
    ++checked;
  }
  EXPECT_EQ(checked, 9);  // every data file but STRUCTAL.DAT, deleted once read
}

}  // namespace
