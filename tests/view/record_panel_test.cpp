#include "view/record_panel.h"

#include <gtest/gtest.h>

#include "support/file_kinds.h"

#include <vector>

#include "forms/expected_screen.h"
#include "platform/drives.h"
#include "platform/scripted_console.h"
#include "support/temp_dir.h"
#include "view/panel_drawing.h"

namespace {

const ProfileKey kKey = makeKey(" 12+1234.00");
constexpr std::string_view kKeyText = " 12+1234.00";

struct Piece {
  int rowOffset;  // from the box's top row
  int col;
  std::string_view text;
};

struct Panels : ::testing::Test {
  ScriptedConsole console;
  Ui ui{console};

  // Cursor at the panel's top row, column 1, as the browser leaves it.
  void placeAt(int top) { moveCursor(ui.screen, top, 1); }

  ExpectedScreen boxWith(int top, int left, int width, int rows, const std::vector<Piece>& pieces) {
    ExpectedScreen e;
    e.box(top, left, width, rows);
    e.title(top + 1, kKeyText);
    for (const Piece& p : pieces) e.put(top + p.rowOffset, p.col, p.text);
    return e;
  }
};

float blank() { return blankValue(); }

GeometryRecord geometry() {
  GeometryRecord r;
  r.profileKey = kKey;
  r.carriagewayWidthLeft = 3.5f;
  r.carriagewayWidthRight = 3.5f;
  r.shoulderWidthLeft = 0.5f;
  r.shoulderWidthRight = 1.0f;
  r.crossSlopeLeft = -2.0f;
  r.crossSlopeRight = 2.0f;
  return r;
}

TEST_F(Panels, GeometryPanelShowsWidthsPlainAndSlopesInPercent) {
  placeAt(17);
  drawGeometryPanel(ui, kindOf("GeometricMedium"), geometry());
  // Box 70 x 7 centred: columns (80 - 70) div 2 = 5 to 76, rows 17 to 25.
  // Plain widths: " 3.5 ", " .5 " (no leading zero), " 1 "; slopes in "+##.##_ %".
  EXPECT_TRUE(sameScreen(ui.screen, boxWith(17, 5, 70, 7,
                                            {{2, 8, "ANCHURA  DE  LA  CALZADA :"},
                                             {3, 14, "Izquierda =  3.5 m"},
                                             {3, 43, "Derecha =  3.5 m"},
                                             {4, 8, "ANCHURA  DE  LOS  ARCENES :"},
                                             {5, 14, "Izquierdo =  .5 m"},
                                             {5, 43, "Derecho =  1 m"},
                                             {6, 8, "PENDIENTE  TRANSVERSAL  DE  LA  CALZADA :"},
                                             {7, 14, "Izquierda =  -2.00 %"},
                                             {7, 43, "Derecha =  +2.00 %"}})));
  EXPECT_EQ(ui.screen.cursorRow, 17);
  EXPECT_EQ(ui.screen.cursorCol, 1);
}

TEST_F(Panels, GeometricShortDrawsNothing) {
  placeAt(23);
  drawGeometryPanel(ui, kindOf("GeometricShort"), geometry());
  ExpectedScreen blankScreen;
  EXPECT_TRUE(sameScreen(ui.screen, blankScreen));
}

LevellingRecord levelling() {
  LevellingRecord r;
  r.profileKey = kKey;
  r.referenceLevel = 835.2f;
  r.referenceReading = 1.5f;
  r.axisReading = 1.25f;
  r.leftEdgeOffset = -3.9f;
  r.leftEdgeReading = 1.1f;
  r.rightEdgeOffset = 3.8f;
  r.rightEdgeReading = 1.2f;
  r.readingLeft375 = 1.3f;
  r.readingLeft250 = 1.4f;
  r.readingLeft125 = 1.45f;
  r.readingRight125 = 1.6f;
  r.readingRight250 = 1.7f;
  r.readingRight375 = 1.8f;
  // Computed fields are never shown.
  r.usableLeftOffset = -3.5f;
  r.usableLeftReading = 9.0f;
  r.usableRightOffset = 3.5f;
  r.usableRightReading = 9.0f;
  return r;
}

// Rows 2 to 8 of every levelling panel of the record above.
std::vector<Piece> levellingHead() {
  return {{2, 7, "REFERENCIA  DE  NIVELACION :"},
          {3, 11, "Cota de la última Referencia = 835.200 m"},
          {4, 11, "Lectura de Mira en la Referencia = 1.500 m"},
          {5, 7, "BORDE IZQUIERDO DE LA CALZADA EXISTENTE :"},
          {6, 11, "Distancia al Nuevo Eje =  -3.90 m"},
          {6, 48, "Lectura de Mira = 1.100 m"},
          {7, 7, "BORDE DERECHO DE LA CALZADA EXISTENTE :"},
          {8, 11, "Distancia al Nuevo Eje =  +3.80 m"},
          {8, 48, "Lectura de Mira = 1.200 m"}};
}

constexpr std::string_view kLeftHeading = "Lecturas de Mira en CALZADA EXISTENTE, a la IZQUIERDA DEL NUEVO EJE :";
constexpr std::string_view kRightHeading = "Lecturas de Mira en CALZADA EXISTENTE, a la DERECHA DEL NUEVO EJE :";
constexpr std::string_view kAxisLine = "Lectura de Mira EN EL NUEVO EJE = 1.250 m";
const std::vector<Piece> kRightLines = {{0, 7, kRightHeading},
                                        {1, 11, "A 1.25 m = 1.600 m  ;"},
                                        {1, 33, "a 2.50 m = 1.700 m  ;"},
                                        {1, 55, "a 3.75 m = 1.800 m"}};

TEST_F(Panels, LevellingPanelLinesAndTheirConditions) {
  struct Case {
    const char* name;
    void (*change)(LevellingRecord&);
    std::vector<Piece> middle;  // rows 9 on
    int rightFrom;              // row of the right heading
  };
  const Case cases[] = {
      {"full record",
       [](LevellingRecord&) {},
       {{9, 7, kLeftHeading},
        {10, 11, "A 3.75 m = 1.300 m  ;"},
        {10, 33, "a 2.50 m = 1.400 m  ;"},
        {10, 55, "a 1.25 m = 1.450 m"},
        {11, 7, kAxisLine}},
       12},
      // An empty row stands for the left heading; the axis line comes one row higher.
      {"all left readings blank",
       [](LevellingRecord& r) { r.readingLeft375 = r.readingLeft250 = r.readingLeft125 = blank(); },
       {{10, 7, kAxisLine}},
       11},
      {"left 1.25 blank",
       [](LevellingRecord& r) { r.readingLeft125 = blank(); },
       {{9, 7, kLeftHeading}, {10, 11, "A 3.75 m = 1.300 m  ;"}, {10, 33, "a 2.50 m = 1.400 m  ;"}, {11, 7, kAxisLine}},
       12},
      {"only left 1.25",
       [](LevellingRecord& r) { r.readingLeft375 = r.readingLeft250 = blank(); },
       {{9, 7, kLeftHeading}, {10, 11, "a 1.25 m = 1.450 m"}, {11, 7, kAxisLine}},
       12},
      {"axis blank",
       [](LevellingRecord& r) { r.axisReading = blank(); },
       {{9, 7, kLeftHeading},
        {10, 11, "A 3.75 m = 1.300 m  ;"},
        {10, 33, "a 2.50 m = 1.400 m  ;"},
        {10, 55, "a 1.25 m = 1.450 m"}},
       11},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Ui fresh{console};
    LevellingRecord r = levelling();
    c.change(r);
    moveCursor(fresh.screen, 11, 1);
    drawLevellingPanel(fresh, kinds::Levelling, r);
    std::vector<Piece> pieces = levellingHead();
    pieces.insert(pieces.end(), c.middle.begin(), c.middle.end());
    for (Piece p : kRightLines) pieces.push_back({p.rowOffset + c.rightFrom, p.col, p.text});
    // Box 72 x 13: columns 4 to 77, rows 11 to 25.
    EXPECT_TRUE(sameScreen(fresh.screen, boxWith(11, 4, 72, 13, pieces)));
    EXPECT_EQ(fresh.screen.cursorRow, 11);
  }
}

TEST_F(Panels, LevellingPanelWithoutRightReadingsEndsAfterTheAxisLine) {
  LevellingRecord r = levelling();
  r.readingRight125 = r.readingRight250 = r.readingRight375 = blank();
  placeAt(11);
  drawLevellingPanel(ui, kindOf("Levelling"), r);
  std::vector<Piece> pieces = levellingHead();
  pieces.push_back({9, 7, kLeftHeading});
  pieces.push_back({10, 11, "A 3.75 m = 1.300 m  ;"});
  pieces.push_back({10, 33, "a 2.50 m = 1.400 m  ;"});
  pieces.push_back({10, 55, "a 1.25 m = 1.450 m"});
  pieces.push_back({11, 7, kAxisLine});
  EXPECT_TRUE(sameScreen(ui.screen, boxWith(11, 4, 72, 13, pieces)));
}

AxisLevelRecord axisLevel(float axisReading) {
  AxisLevelRecord r;
  r.profileKey = kKey;
  r.referenceLevel = 835.2f;
  r.referenceReading = 1.5f;
  r.axisReading = axisReading;
  r.leftEdgeOffset = -3.5f;
  return r;
}

TEST_F(Panels, AxisLevelPanelAtTheAxis) {
  placeAt(18);
  drawAxisLevelPanel(ui, kindOf("LevellingShort"), axisLevel(1.234f));
  // Box 58 x 5: columns (80 - 58) div 2 = 11 to 70, rows 18 to 24.
  ExpectedScreen e = boxWith(18, 11, 58, 5,
                             {{2, 15, "REFERENCIA  DE  NIVELACION :"},
                              {3, 19, "Cota de la última Referencia = 835.200 m"},
                              {4, 19, "Lectura de Mira en la Referencia = 1.500 m"},
                              {5, 15, "LECTURA DE MIRA EN EL NUEVO EJE = 1.234 m"}});
  EXPECT_TRUE(sameScreen(ui.screen, e));
  // This panel leaves the cursor after its last line.
  EXPECT_EQ(ui.screen.cursorRow, 24);
  EXPECT_EQ(ui.screen.cursorCol, 1);
}

TEST_F(Panels, AxisLevelPanelAtTheLeftEdgeGrowsBySixthRow) {
  placeAt(18);
  // -1.5 stands for a reading of 0.5 at the left edge: -(-1.5 + 1).
  drawAxisLevelPanel(ui, kindOf("LevellingShort"), axisLevel(-1.5f));
  ExpectedScreen e = boxWith(18, 11, 58, 6,
                             {{2, 15, "REFERENCIA  DE  NIVELACION :"},
                              {3, 19, "Cota de la última Referencia = 835.200 m"},
                              {4, 19, "Lectura de Mira en la Referencia = 1.500 m"},
                              {5, 15, "LECTURA DE MIRA EN EL BORDE IZQUIERDO = 0.500 m"},
                              {6, 19, "Distancia al nuevo eje = -3.50 m"}});
  EXPECT_TRUE(sameScreen(ui.screen, e));
  EXPECT_EQ(ui.screen.cursorRow, 25);
}

RegularizationRecord regularization() {
  RegularizationRecord r;
  r.profileKey = kKey;
  r.existingAxisLevel = 834.1f;
  r.regularizedAxisLevel = 834.17f;
  r.thicknessAxis = 70;
  r.usableLeftOffset = -3.5f;
  r.thicknessUsableLeft = 12;
  r.thicknessLeft375 = blankValue();
  r.thicknessLeft250 = 20;
  r.thicknessLeft125 = 45;
  r.usableRightOffset = 3.6f;
  r.thicknessUsableRight = 0;
  r.thicknessRight125 = 45;
  r.thicknessRight250 = 20;
  r.thicknessRight375 = blankValue();
  r.regularizationArea = 0.3f;
  return r;
}

const std::vector<Piece> kUsableEdges = {
    {2, 7, "BORDE IZQUIERDO DE LA PARTE APROVECHABLE DE CALZADA EXISTENTE :"},
    {3, 11, "Distancia al Nuevo Eje =  -3.50 m"},
    {3, 52, "Espesor =   12 mm"},
    {4, 7, "BORDE DERECHO DE LA PARTE APROVECHABLE DE CALZADA EXISTENTE :"},
    {5, 11, "Distancia al Nuevo Eje =  +3.60 m"},
    {5, 52, "Espesor =    0 mm"}};

TEST_F(Panels, RegularizationPanelSkipsBlankThicknesses) {
  placeAt(14);
  drawRegularizationPanel(ui, kindOf("RegularizeLong"), regularization());
  std::vector<Piece> pieces = kUsableEdges;
  const std::vector<Piece> rest = {{6, 7, "Espesores de Regularización, a la IZQUIERDA DEL NUEVO EJE :"},
                                   {7, 11, "a 2.50 m =   20 mm ;"},
                                   {7, 33, "a 1.25 m =   45 mm"},
                                   {8, 7, "ESPESOR DE REGULARIZACION EN EL NUEVO EJE =   70 mm"},
                                   {9, 7, "Espesores de Regularización, a la DERECHA DEL NUEVO EJE :"},
                                   {10, 11, "A 1.25 m =   45 mm ;"},
                                   {10, 33, "a 2.50 m =   20 mm ;"}};
  pieces.insert(pieces.end(), rest.begin(), rest.end());
  // Box 72 x 10: columns 4 to 77, rows 14 to 25.
  EXPECT_TRUE(sameScreen(ui.screen, boxWith(14, 4, 72, 10, pieces)));
}

TEST_F(Panels, RegularizationPanelWithoutLeftThicknessesLeavesAnEmptyRow) {
  RegularizationRecord r = regularization();
  r.thicknessLeft250 = r.thicknessLeft125 = blankValue();
  r.thicknessAxis = blankValue();
  placeAt(14);
  drawRegularizationPanel(ui, kindOf("RegularizeLong"), r);
  std::vector<Piece> pieces = kUsableEdges;
  const std::vector<Piece> rest = {{7, 7, "Espesores de Regularización, a la DERECHA DEL NUEVO EJE :"},
                                   {8, 11, "A 1.25 m =   45 mm ;"},
                                   {8, 33, "a 2.50 m =   20 mm ;"}};
  pieces.insert(pieces.end(), rest.begin(), rest.end());
  EXPECT_TRUE(sameScreen(ui.screen, boxWith(14, 4, 72, 10, pieces)));
}

TEST_F(Panels, IntermediateRegularizationPanel) {
  IntermediateRegularizationRecord r;
  r.profileKey = kKey;
  r.thicknessAxis = 70;
  r.usableLeftOffset = -3.5f;
  r.thicknessUsableLeft = 12;
  r.usableRightOffset = 3.6f;
  r.thicknessUsableRight = 0;
  for (bool axisBlank : {false, true}) {
    SCOPED_TRACE(axisBlank ? "axis blank" : "axis present");
    Ui fresh{console};
    if (axisBlank) r.thicknessAxis = blankValue();
    moveCursor(fresh.screen, 18, 1);
    drawIntermediateRegularizationPanel(fresh, kinds::RegularizeShort, r);
    std::vector<Piece> pieces = kUsableEdges;
    if (!axisBlank) pieces.push_back({6, 7, "ESPESOR DE REGULARIZACION EN EL NUEVO EJE =   70 mm"});
    // Box 72 x 6: rows 18 to 25.
    EXPECT_TRUE(sameScreen(fresh.screen, boxWith(18, 4, 72, 6, pieces)));
  }
}

TEST_F(Panels, LongitudinalPanelLinesByTag) {
  LongitudinalRecord r;
  r.profileKey = kKey;
  r.usableWidth = 7;
  r.existingAxisLevel = 99.87f;
  r.axisLevelBefore = 100.5f;
  r.finalAxisLevel = 101.234f;
  r.axisSlope = 0.0125f;         // shown as 1.25 %
  r.slopeDifference = -0.005f;   // shown as -0.500 %
  constexpr std::string_view kFinal = "Cota Definitiva del Eje Regularizado = 101.234 m";
  constexpr std::string_view kBefore = "Cota del Eje antes de Regularización = 100.500 m";
  constexpr std::string_view kExisting = "Cota de la Calzada Existente en el Eje  =  99.870 m";
  const struct {
    const char* tag;
    bool existingBlank;
    int rows;
    std::vector<Piece> lines;
  } cases[] = {
      // The long panel has a fifth inner row for its four value lines.
      {"LongitudinalLong",
       false,
       5,
       {{2, 16, kFinal},
        {3, 16, kBefore},
        {4, 16, "Pendiente Longitudinal del Eje =   1.25 %"},
        {5, 16, "Diferencia de Pendientes =  -0.500 %"}}},
      {"LongitudinalMedium", false, 4, {{2, 16, kFinal}, {3, 16, kExisting}}},
      {"LongitudinalShort", false, 4, {{2, 16, kBefore}, {3, 16, kExisting}}},
      {"LongitudinalShort", true, 4, {{2, 16, kBefore}, {3, 16, "Cota de la Calzada Existente en el Eje  = "}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + (c.existingBlank ? ", existing level blank" : ""));
    Ui fresh{console};
    LongitudinalRecord shown = r;
    if (c.existingBlank) shown.existingAxisLevel = blankValue();
    moveCursor(fresh.screen, 19, 1);
    drawLongitudinalPanel(fresh, kindOf(c.tag), shown);
    // Box 54 wide: columns (80 - 54) div 2 = 13 to 68.
    EXPECT_TRUE(sameScreen(fresh.screen, boxWith(19, 13, 54, c.rows, c.lines)));
    EXPECT_EQ(fresh.screen.cursorRow, 19);
  }
}

TEST_F(Panels, SlopePastTheSingleRangeInPercentShowsAsAnOverflow) {
  LongitudinalRecord r;
  r.profileKey = kKey;
  // 1e38 x 100 = 1e40 percent, beyond the largest single (3.4e38): written as
  // seven significant digits after "%" (41 digits need more than 4 extra places).
  r.axisSlope = 1e38f;
  r.slopeDifference = -1e38f;
  placeAt(19);
  drawLongitudinalPanel(ui, kindOf("LongitudinalLong"), r);
  EXPECT_EQ(cellsOf(ui.screen, 23, 16, 48), Text("Pendiente Longitudinal del Eje = %1.000000E+40 %"));
  EXPECT_EQ(cellsOf(ui.screen, 24, 16, 43), Text("Diferencia de Pendientes = %-1.000000E+40 %"));
}

ThicknessRecord thickness() {
  ThicknessRecord r;
  r.profileKey = kKey;
  r.thicknessWearing = 40;
  r.thicknessIntermediate = 60;
  return r;
}

TEST_F(Panels, ThicknessPanelShowsPlainMillimetres) {
  placeAt(18);
  drawThicknessPanel(ui, kindOf("Structural"), thickness());
  EXPECT_TRUE(sameScreen(ui.screen, boxWith(18, 13, 54, 6,
                                            {{2, 19, "ESPESORES DE MEZCLA BITUMINOSA EN REFUERZO :"},
                                             {3, 27, "Capa de Rodadura =  40 mm"},
                                             {4, 27, "Capa Intermedia =  60 mm"},
                                             {5, 27, "Capa de Base 1 =  0 mm"},
                                             {6, 27, "Capa de Base 2 =  0 mm"}})));
}

// Through a data file: the record is read into the working record of the tag's kind.
struct PanelsFromFile : Panels {
  TempDir dir;
  DataFile file;
  ProgramState state;
  void SetUp() override { setStartDirectory(dir.path); }
  void TearDown() override { closeDataFile(file); }
};

TEST_F(PanelsFromFile, ReadsIntoTheWorkingRecordAndDraws) {
  openDataFile(file, "THICKNES.DAT", ThicknessRecord::length);
  ThicknessRecord other = thickness();
  other.profileKey = makeKey("  0+ 000.00");
  writeRecord(file, 1, other);
  writeRecord(file, 2, thickness());
  placeAt(18);
  showRecordPanel(ui, state, kinds::Structural, file, 2);
  EXPECT_EQ(state.thickness.profileKey, kKey);
  EXPECT_EQ(state.thickness.thicknessIntermediate, 60);
  EXPECT_EQ(cellsOf(ui.screen, 19, 27, 28), Text("<<< PERFIL :  12+1234.00 >>>"));
  EXPECT_EQ(cellsOf(ui.screen, 22, 27, 24), Text("Capa Intermedia =  60 mm"));
}

TEST_F(PanelsFromFile, GeometricShortReadsButDrawsNothing) {
  openDataFile(file, "PLATFORM.DAT", GeometryRecord::length);
  writeRecord(file, 1, geometry());
  placeAt(23);
  showRecordPanel(ui, state, kinds::GeometricShort, file, 1);
  EXPECT_EQ(state.geometry.profileKey, kKey);
  EXPECT_TRUE(sameScreen(ui.screen, ExpectedScreen{}));
}

TEST_F(PanelsFromFile, KindWithoutPanelDrawsNothing) {
  openDataFile(file, "PLATFORM.DAT", GeometryRecord::length);
  writeRecord(file, 1, geometry());
  placeAt(20);
  showRecordPanel(ui, state, FileKind{}, file, 1);
  EXPECT_TRUE(sameScreen(ui.screen, ExpectedScreen{}));
}

}  // namespace
