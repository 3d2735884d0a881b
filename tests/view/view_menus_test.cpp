#include "view/view_menus.h"

#include <gtest/gtest.h>

#include "support/file_kinds.h"
#include "store/file_scope.h"

#include <filesystem>
#include <vector>

#include "platform/drives.h"
#include "platform/scripted_console.h"
#include "store/data_file.h"
#include "support/temp_dir.h"
#include "view/browser_layout.h"
#include "view/record_panel.h"

#include "browser_fixture.h"

namespace {

std::string trimmed(const Screen& screen, int row) {
  std::string text = rowText(screen, row);
  const auto first = text.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

const ProfileKey P1 = makeKey("  0+ 000.00");
const ProfileKey P2 = makeKey("  0+ 020.00");

struct ViewableCase {
  int group;  // item of the group menu
  int file;   // item of the file menu; 0 for the longitudinal profiles
  const char* name;
  int recordLength;
  const char* title;  // of the browser
  const char* tag;
};

const ViewableCase kCases[] = {
    {1, 1, "PLATFORM.DAT", 35, "GEOMETRIA DE LOS PERFILES TRANSVERSALES", "GeometricMedium"},
    {1, 2, "INTERPLA.DAT", 35, "DATOS GEOMETRICOS ENTRE PERFILES", "GeometricMedium"},
    {1, 3, "PERALTES.DAT", 35, "FICHERO DE CAMBIOS EN LA GEOMETRIA", "GeometricMedium"},
    {2, 1, "LEVELING.DAT", 79, "NIVELACION EN LOS PERFILES TRANSVERSALES", "Levelling"},
    {2, 2, "INTERLEV.DAT", 27, "NIVELACIONES DEL EJE ENTRE PERFILES", "LevellingShort"},
    {3, 1, "THICKNES.DAT", 27, "FICHERO DE CAMBIOS EN LOS ESPESORES", "Structural"},
    {4, 1, "REGTRANS.DAT", 67, "ESPESORES DE REGULARIZACION DE LOS PERFILES", "RegularizeLong"},
    {4, 2, "INTERREG.DAT", 39, "ESPESORES DE REGULARIZACION ENTRE PERFILES", "RegularizeShort"},
    {5, 0, "LONREGUL.DAT", 51, "PERFILES LONGITUDINALES", "LongitudinalLong"},
};

const char* const kGroupTitles[] = {"GEOMETRIA DE LA NUEVA PLATAFORMA", "NIVELACION DE LA CALZADA EXISTENTE",
                                    "ESPESORES ESTRUCTURALES EN REFUERZO", "ESPESORES DE REGULARIZACION DEFINITIVOS"};

struct ViewMenus : ::testing::Test {
  TempDir dir;
  ProgramState state;
  RecordingConsole console;
  Ui ui{console};

  void SetUp() override {
    setStartDirectory(dir.path);
    dir.write("C/OBRA/.keep", "");
    state.workingDirectory = "C:\\OBRA\\";
  }

  void down(int n) {
    for (int i = 0; i < n; ++i) console.pressExtended(keys::Down);
  }
  void up() { console.pressExtended(keys::Up); }
  // Into the file, then keys, then out by the return items to the main menu.
  void scriptView(const ViewableCase& c, const std::vector<Key>& inside) {
    down(c.group - 1);
    console.enter();
    if (c.file > 0) {
      down(c.file - 1);
      console.enter();
    }
    for (Key k : inside) console.press(k);
    if (c.file > 0) {
      up();  // "Volver al Menu Anterior", the last item
      console.enter();
    }
    up();  // "Volver al Menu Principal"
    console.enter();
  }
  // Two records of the file's length: keys P2 then P1, every number 0.
  void writeTwoRecords(const ViewableCase& c) {
    std::string bytes;
    for (const ProfileKey& k : {P2, P1}) bytes += std::string(k.text()) + std::string(c.recordLength - 11, '\0');
    dir.write(std::string("C/OBRA/") + c.name, bytes);
  }
  std::vector<std::string> dataFiles() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path + "/C/OBRA"))
      if (entry.path().extension() == ".DAT") names.push_back(entry.path().filename().string());
    return names;
  }
  void removeDataFiles() const {
    for (const auto& name : dataFiles()) std::filesystem::remove(dir.path + "/C/OBRA/" + name);
  }
  // The browser's panel band holds the kind's own panel of the first profile
  // in road order (P1, record 2): the view browsed the file as that kind.
  void expectPanelOfKind(const Screen& browser, const std::string& name, int recordLength, const FileKind& kind) {
    DataFile file;
    openDataFile(file, "C:\\OBRA\\" + name, recordLength);
    ui.screen = Screen{};
    const int top = browserLayout(kind).panelTop;
    moveCursor(ui.screen, top, 1);
    showRecordPanel(ui, state, kind, file, 2);
    closeDataFile(file);
    for (int row = top; row <= 25; ++row)
      EXPECT_EQ(rowText(browser, row), rowText(ui.screen, row)) << "row " << row << "\n" << screenDump(browser);
  }
  // Index of the first screen shown with this text on row 1, or -1.
  int browserScreen(const std::string& title) const {
    for (std::size_t i = 0; i < console.shown.size(); ++i)
      if (trimmed(console.shown[i], 1).ends_with(title)) return static_cast<int>(i);
    return -1;
  }
};

TEST_F(ViewMenus, AnEmptyDirectoryShowsEveryFileAsWithoutRecords) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    console.shown.clear();
    scriptView(c, {keys::character('x')});
    viewFiles(ui, state);
    EXPECT_TRUE(console.script.empty());
    // The missing file was created empty, and no other.
    EXPECT_EQ(dataFiles(), std::vector<std::string>{c.name});
    EXPECT_EQ(dir.read(std::string("C/OBRA/") + c.name), "");

    const Screen* empty = nullptr;
    for (const auto& screen : console.shown)
      if (trimmed(screen, 24) == "*** FICHERO  SIN  REGISTROS ***") empty = &screen;
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(cellAt(*empty, 24, 25).attr, attr::BlinkBright);
    EXPECT_EQ(trimmed(*empty, 25), "Pulse cualquier tecla...");
    for (const auto& screen : console.shown)
      EXPECT_FALSE(rowText(screen, 1).starts_with(" Pagina")) << "the browser is never reached";
    removeDataFiles();
  }
}

TEST_F(ViewMenus, GroupAndFileMenusStandWhereTheyBelong) {
  const ViewableCase& interlev = kCases[4];
  writeTwoRecords(interlev);
  scriptView(interlev, {keys::character(keys::Esc)});
  viewFiles(ui, state);
  ASSERT_GE(console.shown.size(), 4u);

  // The group menu at row 3, column 11, titled; six items.
  const Screen& groups = console.shown[0];
  EXPECT_EQ(cellAt(groups, 3, 11).ch, static_cast<std::uint8_t>("╔"_cp[0])) << screenDump(groups);
  EXPECT_NE(trimmed(groups, 4).find("VISUALIZACION  DE  LOS  FICHEROS"), std::string::npos);
  EXPECT_NE(trimmed(groups, 6).find("Geometría de la Nueva Plataforma"_cp), std::string::npos);
  EXPECT_NE(trimmed(groups, 11).find("Volver al Menu Principal"), std::string::npos);
  // The levelling file menu below it at row 13, column 28, titled with the group in capitals.
  const Screen& files = console.shown[2];
  EXPECT_EQ(cellAt(files, 13, 28).ch, static_cast<std::uint8_t>("╔"_cp[0])) << screenDump(files);
  EXPECT_NE(trimmed(files, 14).find("NIVELACION DE LA CALZADA EXISTENTE"), std::string::npos);
  EXPECT_EQ(cellAt(files, 3, 11).ch, static_cast<std::uint8_t>("╔"_cp[0])) << "drawn below the group menu";
  // After the view the file menu stands alone on a cleared screen.
  const int browser = browserScreen("NIVELACIONES DEL EJE ENTRE PERFILES");
  ASSERT_GE(browser, 0);
  const Screen& again = console.shown[static_cast<std::size_t>(browser) + 1];
  EXPECT_EQ(cellAt(again, 13, 28).ch, static_cast<std::uint8_t>("╔"_cp[0])) << screenDump(again);
  for (int row = 1; row <= 12; ++row) EXPECT_EQ(trimmed(again, row), "") << screenDump(again);
  // "Volver al Menu Anterior" shows the group menu again, alone.
  const Screen& back = console.shown[static_cast<std::size_t>(browser) + 3];
  EXPECT_EQ(cellAt(back, 3, 11).ch, static_cast<std::uint8_t>("╔"_cp[0])) << screenDump(back);
  for (int row = 13; row <= 25; ++row) EXPECT_EQ(trimmed(back, row), "") << screenDump(back);
}

TEST_F(ViewMenus, EveryFileWithRecordsIsBrowsedWithItsTitleAndKind) {
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    console.shown.clear();
    writeTwoRecords(c);
    if (std::string(c.name) == "PLATFORM.DAT") {
      // The first profile's geometry computed: shown with its panel.
      DataFile file;
      openDataFile(file, "C:\\OBRA\\PLATFORM.DAT", 35);
      writeRecord(file, 2, GeometryRecord{P1, 3.5f, 3.5f, 1, 1, -2, 2});
      closeDataFile(file);
    }
    scriptView(c, {keys::character(keys::Esc)});
    viewFiles(ui, state);
    EXPECT_TRUE(console.script.empty());
    const int index = browserScreen(c.title);
    ASSERT_GE(index, 0);
    const Screen& browser = console.shown[static_cast<std::size_t>(index)];
    expectPanelOfKind(browser, c.name, c.recordLength, kindOf(c.tag));
    const int titleColumn = (80 - static_cast<int>(std::string(c.title).size())) / 2 + 1;
    EXPECT_EQ(rowText(browser, 1).substr(static_cast<std::size_t>(titleColumn - 1), std::string(c.title).size()),
              c.title)
        << screenDump(browser);
    EXPECT_EQ(cellAt(browser, 1, titleColumn).attr, attr::Bright);
    // Both records, in road order; view only.
    EXPECT_EQ(rowText(browser, 3).substr(2, 11), std::string(P1.text()));
    EXPECT_EQ(rowText(browser, 4).substr(2, 11), std::string(P2.text()));
    // The list and its key line stand where the kind's panel leaves room.
    const int keyLineRow = browserLayout(kindOf(c.tag)).keyLineRow;
    EXPECT_EQ(rowText(browser, keyLineRow).substr(0, 8), "  [Home]") << screenDump(browser);
    EXPECT_EQ(rowText(browser, keyLineRow).find("[Ins]"), std::string::npos);
    if (c.file > 0) {
      EXPECT_NE(trimmed(console.shown[static_cast<std::size_t>(index) + 1], 14).find(kGroupTitles[c.group - 1]),
                std::string::npos);
    }
    removeDataFiles();
  }
}

TEST_F(ViewMenus, PlatformIsShownWithItsGeometryOnlyWhenTheFirstProfileHasBothSlopes) {
  const struct {
    const char* name;
    float firstLeft, firstRight;
    const char* tag;
    int keyLineRow;
  } cases[] = {
      {"both slopes", -2.0f, 2.0f, "GeometricMedium", 16},
      {"left slope 0", 0.0f, 2.0f, "GeometricShort", 22},
      {"right slope 0", -2.0f, 0.0f, "GeometricShort", 22},
      {"no geometry yet", 0.0f, 0.0f, "GeometricShort", 22},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DataFile file;
    openDataFile(file, "C:\\OBRA\\PLATFORM.DAT", 35);
    // The later profile is stored first and always has its geometry: the
    // first profile in road order decides.
    writeRecord(file, 1, GeometryRecord{P2, 3.5f, 3.5f, 1, 1, -2, 2});
    writeRecord(file, 2, GeometryRecord{P1, 3.5f, 3.5f, 1, 1, c.firstLeft, c.firstRight});
    closeDataFile(file);
    console.press(keys::character(keys::Esc));
    viewFile(ui, state, dataFile("PLATFORM.DAT"), kinds::GeometricShort, "GEOMETRIA");
    EXPECT_TRUE(console.script.empty());
    EXPECT_EQ(rowText(console.lastPresented, c.keyLineRow).substr(0, 8), "  [Home]")
        << screenDump(console.lastPresented);
    EXPECT_EQ(currentFile(state.openScopes), nullptr);
    // The view leaves a cleared screen.
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(trimmed(ui.screen, row), "");
    expectPanelOfKind(console.lastPresented, "PLATFORM.DAT", 35, kindOf(c.tag));
  }
}

}  // namespace
