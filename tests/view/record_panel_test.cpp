/*
 * Checks the text that the record panels put on the screen and, for records kept in a file, that
 * the requested record is the one read and shown. Small builder functions return one filled record
 * of each type. A table test varies copies of them, draws each on a blank screen and compares the
 * result with a picture of the rows. The drawing functions take their top row from the cursor, so
 * the cursor has to be moved there before each draw. The last tests write records to a file in a
 * temporary directory and call showRecordPanel, which fills the working record in ProgramState
 * before it draws.
 */
#include "view/record_panel.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "forms/expected_screen.h"
#include "platform/drives.h"
#include "platform/scripted_console.h"
#include "support/temp_dir.h"
#include "view/panel_drawing.h"

namespace {

// The key text is eleven characters long with a leading blank. That blank is part of the key,
// which is why the headings in the pictures show two spaces between "PERFIL :" and "12+1234.00".
const ProfileKey kKey = makeKey(" 12+1234.00");

// GoogleTest builds a new fixture for each test, so every test starts with its own console and its
// own screen.
struct Panels : ::testing::Test {
  ScriptedConsole console;
  // Holds on to the console declared above it, so the console has to stay the earlier member:
  // members are constructed in the order of declaration.
  Ui ui{console};

  // Cursor at the panel's top row, column 1, as the browser leaves it.
  void placeAt(int top) { moveCursor(ui.screen, top, 1); }
};

// A blank means that no value was recorded, which is not the same as zero: a blank thickness is
// left out of the panel, while a thickness of 0 is printed as "0 mm".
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

// No two readings are equal, so a value drawn in the wrong place changes the picture. The edge
// offsets -3.9 and 3.8 differ in size for the same reason: left and right cannot be swapped
// unnoticed.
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
  // 9.000 occurs in none of the expected pictures, so a panel that drew a usable reading in place
  // of an edge reading would fail the comparison. The usable offsets of 3.5 likewise differ from
  // the edge offsets that are shown.
  r.usableLeftReading = 9.0f;
  r.usableRightOffset = 3.5f;
  r.usableRightReading = 9.0f;
  return r;
}

// The sign of axisReading says where the staff stood. A positive value is the reading at the axis
// itself; a reading r at the left edge is stored as -(r + 1). Because of the added 1, even a
// reading of 0 gives a negative number, -1, and stays distinct from a reading at the axis.
AxisLevelRecord axisLevel(float axisReading) {
  AxisLevelRecord r;
  r.profileKey = kKey;
  r.referenceLevel = 835.2f;
  r.referenceReading = 1.5f;
  r.axisReading = axisReading;
  // Filled in for both uses of this record, though only the left-edge panel prints it. The case
  // with a positive reading thus also shows that the distance line depends on the sign of the
  // reading and not on whether an offset is present.
  r.leftEdgeOffset = -3.5f;
  return r;
}

// The figures agree with each other: 834.17 - 834.10 = 0.07 m, which is the 70 mm at the axis. The
// two levels and the area appear in no picture, so a panel that printed them would fail.
RegularizationRecord regularization() {
  RegularizationRecord r;
  r.profileKey = kKey;
  r.existingAxisLevel = 834.1f;
  r.regularizedAxisLevel = 834.17f;
  r.thicknessAxis = 70;
  r.usableLeftOffset = -3.5f;
  r.thicknessUsableLeft = 12;
  // With both 3.75 m thicknesses blank, the left row has to begin with its 2.50 m value and the
  // right row has to end after its own.
  r.thicknessLeft375 = blankValue();
  r.thicknessLeft250 = 20;
  r.thicknessLeft125 = 45;
  r.usableRightOffset = 3.6f;
  // A real thickness of zero, which the panel must print as "0 mm". A test for blank that also
  // caught zero would drop it.
  r.thicknessUsableRight = 0;
  r.thicknessRight125 = 45;
  r.thicknessRight250 = 20;
  r.thicknessRight375 = blankValue();
  r.regularizationArea = 0.3f;
  return r;
}

// The same axis and edge figures as in regularization(), so the two pictures agree in their edge
// rows and differ only in the rows for the points in between.
IntermediateRegularizationRecord intermediate() {
  IntermediateRegularizationRecord r;
  r.profileKey = kKey;
  r.thicknessAxis = 70;
  r.usableLeftOffset = -3.5f;
  r.thicknessUsableLeft = 12;
  r.usableRightOffset = 3.6f;
  r.thicknessUsableRight = 0;
  return r;
}

// The three levels are all different because each kind prints its own pair: the long panel the
// final level and the one before, the medium panel the final and the existing one, the short panel
// the one before and the existing one. The usable width is set but is printed by none of them.
LongitudinalRecord longitudinal() {
  LongitudinalRecord r;
  r.profileKey = kKey;
  r.usableWidth = 7;
  r.existingAxisLevel = 99.87f;
  r.axisLevelBefore = 100.5f;
  r.finalAxisLevel = 101.234f;
  // Slopes are held as plain ratios and multiplied by 100 for display. The slope is printed with
  // two decimals and the difference with three, so the two lines need separate formats.
  r.axisSlope = 0.0125f;
  r.slopeDifference = -0.005f;
  return r;
}

// The two base layers are not set here. The picture expects "0 mm" for both, so the test also
// relies on a new ThicknessRecord starting with zeros and not with blanks.
ThicknessRecord thickness() {
  ThicknessRecord r;
  r.profileKey = kKey;
  r.thicknessWearing = 40;
  r.thicknessIntermediate = 60;
  return r;
}


// Each panel drawn with the cursor at its top row, as the user sees it: the
// rows of the picture from that row down, the rest of the screen blank.
TEST_F(Panels, EachPanelAsTheUserSeesIt) {
  // Each row gives the panel's top row, the function that draws it and the picture expected from
  // that row down. Rows that leave out the cursor fields get 0 for them from the default member
  // initialisers, and the loop then skips those checks.
  const struct {
    const char* name;
    int top;
    // A plain function pointer, which only a lambda without captures converts to. For this reason
    // every case builds and alters its record inside its own lambda instead of using one from
    // outside.
    void (*draw)(Ui&);
    // The views point at string literals, which live as long as the program, so nothing has to
    // keep the text alive.
    std::vector<std::string_view> picture;
    int cursorRow = 0;  // where the panel leaves the cursor; 0 where it does not matter
    int cursorCol = 0;
  } cases[] = {
      // Box 70 x 7 centred: columns (80 - 70) div 2 = 5 to 76. Plain widths:
      // " 3.5 ", " .5 " (no leading zero), " 1 "; slopes in "+##.##_ %".
      {"geometry",
       17,
       [](Ui& ui) { drawGeometryPanel(ui, kinds::GeometricMedium, geometry()); },
       {
           "    ┌──────────────────────────────────────────────────────────────────────┐    ",
           "    │                     <<< PERFIL :  12+1234.00 >>>                     │    ",
           "    │  ANCHURA  DE  LA  CALZADA :                                          │    ",
           "    │        Izquierda =  3.5 m           Derecha =  3.5 m                 │    ",
           "    │  ANCHURA  DE  LOS  ARCENES :                                         │    ",
           "    │        Izquierdo =  .5 m            Derecho =  1 m                   │    ",
           "    │  PENDIENTE  TRANSVERSAL  DE  LA  CALZADA :                           │    ",
           "    │        Izquierda =  -2.00 %         Derecha =  +2.00 %               │    ",
           "    └──────────────────────────────────────────────────────────────────────┘    ",
       },
       17, 1},
      // Nothing at all.
      {"geometry of the index of profiles",
       23,
       [](Ui& ui) { drawGeometryPanel(ui, kinds::GeometricShort, geometry()); },
       {}},
      // Box 72 x 13: columns 4 to 77, rows 11 to 25.
      {"levelling, full record",
       11,
       [](Ui& ui) { drawLevellingPanel(ui, kinds::Levelling, levelling()); },
       {
           "   ┌────────────────────────────────────────────────────────────────────────┐   ",
           "   │                      <<< PERFIL :  12+1234.00 >>>                      │   ",
           "   │  REFERENCIA  DE  NIVELACION :                                          │   ",
           "   │      Cota de la última Referencia = 835.200 m                          │   ",
           "   │      Lectura de Mira en la Referencia = 1.500 m                        │   ",
           "   │  BORDE IZQUIERDO DE LA CALZADA EXISTENTE :                             │   ",
           "   │      Distancia al Nuevo Eje =  -3.90 m    Lectura de Mira = 1.100 m    │   ",
           "   │  BORDE DERECHO DE LA CALZADA EXISTENTE :                               │   ",
           "   │      Distancia al Nuevo Eje =  +3.80 m    Lectura de Mira = 1.200 m    │   ",
           "   │  Lecturas de Mira en CALZADA EXISTENTE, a la IZQUIERDA DEL NUEVO EJE : │   ",
           "   │      A 3.75 m = 1.300 m  ; a 2.50 m = 1.400 m  ; a 1.25 m = 1.450 m    │   ",
           "   │  Lectura de Mira EN EL NUEVO EJE = 1.250 m                             │   ",
           "   │  Lecturas de Mira en CALZADA EXISTENTE, a la DERECHA DEL NUEVO EJE :   │   ",
           "   │      A 1.25 m = 1.600 m  ; a 2.50 m = 1.700 m  ; a 3.75 m = 1.800 m    │   ",
           "   └────────────────────────────────────────────────────────────────────────┘   ",
       },
       11, 0},
      // An empty row stands for the left heading; the axis line comes one row higher.
      {"levelling, all left readings blank",
       11,
       [](Ui& ui) {
         // The box keeps its fifteen rows whatever is missing. The left heading and its values
         // normally fill rows 20 and 21; here row 20 is empty, the axis line moves from row 22 to
         // 21, the right-hand rows follow it, and row 24 is left empty at the bottom.
         LevellingRecord r = levelling();
         r.readingLeft375 = r.readingLeft250 = r.readingLeft125 = blank();
         drawLevellingPanel(ui, kinds::Levelling, r);
       },
       {
           "   ┌────────────────────────────────────────────────────────────────────────┐   ",
           "   │                      <<< PERFIL :  12+1234.00 >>>                      │   ",
           "   │  REFERENCIA  DE  NIVELACION :                                          │   ",
           "   │      Cota de la última Referencia = 835.200 m                          │   ",
           "   │      Lectura de Mira en la Referencia = 1.500 m                        │   ",
           "   │  BORDE IZQUIERDO DE LA CALZADA EXISTENTE :                             │   ",
           "   │      Distancia al Nuevo Eje =  -3.90 m    Lectura de Mira = 1.100 m    │   ",
           "   │  BORDE DERECHO DE LA CALZADA EXISTENTE :                               │   ",
           "   │      Distancia al Nuevo Eje =  +3.80 m    Lectura de Mira = 1.200 m    │   ",
           "   │                                                                        │   ",
           "   │  Lectura de Mira EN EL NUEVO EJE = 1.250 m                             │   ",
           "   │  Lecturas de Mira en CALZADA EXISTENTE, a la DERECHA DEL NUEVO EJE :   │   ",
           "   │      A 1.25 m = 1.600 m  ; a 2.50 m = 1.700 m  ; a 3.75 m = 1.800 m    │   ",
           "   │                                                                        │   ",
           "   └────────────────────────────────────────────────────────────────────────┘   ",
       },
       11, 0},
      {"levelling, left 1.25 blank",
       11,
       [](Ui& ui) {
         // The separator belongs to the value before it, not to the one after. With the 1.25 m
         // reading missing, the row therefore still ends in ";" after the 2.50 m value.
         LevellingRecord r = levelling();
         r.readingLeft125 = blank();
         drawLevellingPanel(ui, kinds::Levelling, r);
       },
       {
           "   ┌────────────────────────────────────────────────────────────────────────┐   ",
           "   │                      <<< PERFIL :  12+1234.00 >>>                      │   ",
           "   │  REFERENCIA  DE  NIVELACION :                                          │   ",
           "   │      Cota de la última Referencia = 835.200 m                          │   ",
           "   │      Lectura de Mira en la Referencia = 1.500 m                        │   ",
           "   │  BORDE IZQUIERDO DE LA CALZADA EXISTENTE :                             │   ",
           "   │      Distancia al Nuevo Eje =  -3.90 m    Lectura de Mira = 1.100 m    │   ",
           "   │  BORDE DERECHO DE LA CALZADA EXISTENTE :                               │   ",
           "   │      Distancia al Nuevo Eje =  +3.80 m    Lectura de Mira = 1.200 m    │   ",
           "   │  Lecturas de Mira en CALZADA EXISTENTE, a la IZQUIERDA DEL NUEVO EJE : │   ",
           "   │      A 3.75 m = 1.300 m  ; a 2.50 m = 1.400 m  ;                       │   ",
           "   │  Lectura de Mira EN EL NUEVO EJE = 1.250 m                             │   ",
           "   │  Lecturas de Mira en CALZADA EXISTENTE, a la DERECHA DEL NUEVO EJE :   │   ",
           "   │      A 1.25 m = 1.600 m  ; a 2.50 m = 1.700 m  ; a 3.75 m = 1.800 m    │   ",
           "   └────────────────────────────────────────────────────────────────────────┘   ",
       },
       11, 0},
      {"levelling, only left 1.25",
       11,
       [](Ui& ui) {
         // One reading is enough to keep the heading. The values are written one after another and
         // not in fixed columns, so the 1.25 m reading moves to the start of the row. It keeps its
         // small "a", because the capital belongs to the text of the 3.75 m reading.
         LevellingRecord r = levelling();
         r.readingLeft375 = r.readingLeft250 = blank();
         drawLevellingPanel(ui, kinds::Levelling, r);
       },
       {
           "   ┌────────────────────────────────────────────────────────────────────────┐   ",
           "   │                      <<< PERFIL :  12+1234.00 >>>                      │   ",
           "   │  REFERENCIA  DE  NIVELACION :                                          │   ",
           "   │      Cota de la última Referencia = 835.200 m                          │   ",
           "   │      Lectura de Mira en la Referencia = 1.500 m                        │   ",
           "   │  BORDE IZQUIERDO DE LA CALZADA EXISTENTE :                             │   ",
           "   │      Distancia al Nuevo Eje =  -3.90 m    Lectura de Mira = 1.100 m    │   ",
           "   │  BORDE DERECHO DE LA CALZADA EXISTENTE :                               │   ",
           "   │      Distancia al Nuevo Eje =  +3.80 m    Lectura de Mira = 1.200 m    │   ",
           "   │  Lecturas de Mira en CALZADA EXISTENTE, a la IZQUIERDA DEL NUEVO EJE : │   ",
           "   │      a 1.25 m = 1.450 m                                                │   ",
           "   │  Lectura de Mira EN EL NUEVO EJE = 1.250 m                             │   ",
           "   │  Lecturas de Mira en CALZADA EXISTENTE, a la DERECHA DEL NUEVO EJE :   │   ",
           "   │      A 1.25 m = 1.600 m  ; a 2.50 m = 1.700 m  ; a 3.75 m = 1.800 m    │   ",
           "   └────────────────────────────────────────────────────────────────────────┘   ",
       },
       11, 0},
      {"levelling, axis blank",
       11,
       [](Ui& ui) {
         // A missing axis reading takes its whole row away and leaves no gap, unlike missing left
         // readings. The right heading moves from row 23 up to 22 and its values to 23, so the
         // empty row comes at the bottom, in row 24.
         LevellingRecord r = levelling();
         r.axisReading = blank();
         drawLevellingPanel(ui, kinds::Levelling, r);
       },
       {
           "   ┌────────────────────────────────────────────────────────────────────────┐   ",
           "   │                      <<< PERFIL :  12+1234.00 >>>                      │   ",
           "   │  REFERENCIA  DE  NIVELACION :                                          │   ",
           "   │      Cota de la última Referencia = 835.200 m                          │   ",
           "   │      Lectura de Mira en la Referencia = 1.500 m                        │   ",
           "   │  BORDE IZQUIERDO DE LA CALZADA EXISTENTE :                             │   ",
           "   │      Distancia al Nuevo Eje =  -3.90 m    Lectura de Mira = 1.100 m    │   ",
           "   │  BORDE DERECHO DE LA CALZADA EXISTENTE :                               │   ",
           "   │      Distancia al Nuevo Eje =  +3.80 m    Lectura de Mira = 1.200 m    │   ",
           "   │  Lecturas de Mira en CALZADA EXISTENTE, a la IZQUIERDA DEL NUEVO EJE : │   ",
           "   │      A 3.75 m = 1.300 m  ; a 2.50 m = 1.400 m  ; a 1.25 m = 1.450 m    │   ",
           "   │  Lecturas de Mira en CALZADA EXISTENTE, a la DERECHA DEL NUEVO EJE :   │   ",
           "   │      A 1.25 m = 1.600 m  ; a 2.50 m = 1.700 m  ; a 3.75 m = 1.800 m    │   ",
           "   │                                                                        │   ",
           "   └────────────────────────────────────────────────────────────────────────┘   ",
       },
       11, 0},
      // It ends after the axis line.
      {"levelling without right readings",
       11,
       [](Ui& ui) {
         // With nothing to print on the right, the heading goes too. The axis line stays in row
         // 22, and rows 23 and 24 are empty inside a box of unchanged height.
         LevellingRecord r = levelling();
         r.readingRight125 = r.readingRight250 = r.readingRight375 = blank();
         drawLevellingPanel(ui, kinds::Levelling, r);
       },
       {
           "   ┌────────────────────────────────────────────────────────────────────────┐   ",
           "   │                      <<< PERFIL :  12+1234.00 >>>                      │   ",
           "   │  REFERENCIA  DE  NIVELACION :                                          │   ",
           "   │      Cota de la última Referencia = 835.200 m                          │   ",
           "   │      Lectura de Mira en la Referencia = 1.500 m                        │   ",
           "   │  BORDE IZQUIERDO DE LA CALZADA EXISTENTE :                             │   ",
           "   │      Distancia al Nuevo Eje =  -3.90 m    Lectura de Mira = 1.100 m    │   ",
           "   │  BORDE DERECHO DE LA CALZADA EXISTENTE :                               │   ",
           "   │      Distancia al Nuevo Eje =  +3.80 m    Lectura de Mira = 1.200 m    │   ",
           "   │  Lecturas de Mira en CALZADA EXISTENTE, a la IZQUIERDA DEL NUEVO EJE : │   ",
           "   │      A 3.75 m = 1.300 m  ; a 2.50 m = 1.400 m  ; a 1.25 m = 1.450 m    │   ",
           "   │  Lectura de Mira EN EL NUEVO EJE = 1.250 m                             │   ",
           "   │                                                                        │   ",
           "   │                                                                        │   ",
           "   └────────────────────────────────────────────────────────────────────────┘   ",
       }},
      // Box 58 x 5: columns (80 - 58) div 2 = 11 to 70. This panel leaves the cursor
      // after its last line.
      {"axis point at the axis",
       18,
       [](Ui& ui) { drawAxisLevelPanel(ui, kinds::LevellingShort, axisLevel(1.234f)); },
       {
           "          ┌──────────────────────────────────────────────────────────┐          ",
           "          │               <<< PERFIL :  12+1234.00 >>>               │          ",
           "          │   REFERENCIA  DE  NIVELACION :                           │          ",
           "          │       Cota de la última Referencia = 835.200 m           │          ",
           "          │       Lectura de Mira en la Referencia = 1.500 m         │          ",
           "          │   LECTURA DE MIRA EN EL NUEVO EJE = 1.234 m              │          ",
           "          └──────────────────────────────────────────────────────────┘          ",
       },
       24, 1},
      // -1.5 stands for a reading of 0.5 at the left edge: -(-1.5 + 1); a sixth row.
      {"axis point at the left edge",
       18,
       [](Ui& ui) { drawAxisLevelPanel(ui, kinds::LevellingShort, axisLevel(-1.5f)); },
       {
           "          ┌──────────────────────────────────────────────────────────┐          ",
           "          │               <<< PERFIL :  12+1234.00 >>>               │          ",
           "          │   REFERENCIA  DE  NIVELACION :                           │          ",
           "          │       Cota de la última Referencia = 835.200 m           │          ",
           "          │       Lectura de Mira en la Referencia = 1.500 m         │          ",
           "          │   LECTURA DE MIRA EN EL BORDE IZQUIERDO = 0.500 m        │          ",
           "          │       Distancia al nuevo eje = -3.50 m                   │          ",
           "          └──────────────────────────────────────────────────────────┘          ",
       },
       25, 0},
      // Box 72 x 10: columns 4 to 77; blank thicknesses are skipped.
      {"regularization",
       14,
       [](Ui& ui) { drawRegularizationPanel(ui, kinds::RegularizeLong, regularization()); },
       {
           "   ┌────────────────────────────────────────────────────────────────────────┐   ",
           "   │                      <<< PERFIL :  12+1234.00 >>>                      │   ",
           "   │  BORDE IZQUIERDO DE LA PARTE APROVECHABLE DE CALZADA EXISTENTE :       │   ",
           "   │      Distancia al Nuevo Eje =  -3.50 m        Espesor =   12 mm        │   ",
           "   │  BORDE DERECHO DE LA PARTE APROVECHABLE DE CALZADA EXISTENTE :         │   ",
           "   │      Distancia al Nuevo Eje =  +3.60 m        Espesor =    0 mm        │   ",
           "   │  Espesores de Regularización, a la IZQUIERDA DEL NUEVO EJE :           │   ",
           "   │      a 2.50 m =   20 mm ;  a 1.25 m =   45 mm                          │   ",
           "   │  ESPESOR DE REGULARIZACION EN EL NUEVO EJE =   70 mm                   │   ",
           "   │  Espesores de Regularización, a la DERECHA DEL NUEVO EJE :             │   ",
           "   │      A 1.25 m =   45 mm ;  a 2.50 m =   20 mm ;                        │   ",
           "   └────────────────────────────────────────────────────────────────────────┘   ",
       }},
      // An empty row where the left heading was.
      {"regularization without left thicknesses",
       14,
       [](Ui& ui) {
         // The builder already leaves the 3.75 m thickness blank, so blanking these two empties
         // the whole left side, and the axis goes as well. Row 20 stays empty in place of the left
         // heading, while the value row and the axis row close up: the right heading moves from
         // row 23 to 21, and rows 23 and 24 are empty.
         RegularizationRecord r = regularization();
         r.thicknessLeft250 = r.thicknessLeft125 = r.thicknessAxis = blank();
         drawRegularizationPanel(ui, kinds::RegularizeLong, r);
       },
       {
           "   ┌────────────────────────────────────────────────────────────────────────┐   ",
           "   │                      <<< PERFIL :  12+1234.00 >>>                      │   ",
           "   │  BORDE IZQUIERDO DE LA PARTE APROVECHABLE DE CALZADA EXISTENTE :       │   ",
           "   │      Distancia al Nuevo Eje =  -3.50 m        Espesor =   12 mm        │   ",
           "   │  BORDE DERECHO DE LA PARTE APROVECHABLE DE CALZADA EXISTENTE :         │   ",
           "   │      Distancia al Nuevo Eje =  +3.60 m        Espesor =    0 mm        │   ",
           "   │                                                                        │   ",
           "   │  Espesores de Regularización, a la DERECHA DEL NUEVO EJE :             │   ",
           "   │      A 1.25 m =   45 mm ;  a 2.50 m =   20 mm ;                        │   ",
           "   │                                                                        │   ",
           "   │                                                                        │   ",
           "   └────────────────────────────────────────────────────────────────────────┘   ",
       }},
      // Box 72 x 6.
      {"intermediate regularization",
       18,
       [](Ui& ui) { drawIntermediateRegularizationPanel(ui, kinds::RegularizeShort, intermediate()); },
       {
           "   ┌────────────────────────────────────────────────────────────────────────┐   ",
           "   │                      <<< PERFIL :  12+1234.00 >>>                      │   ",
           "   │  BORDE IZQUIERDO DE LA PARTE APROVECHABLE DE CALZADA EXISTENTE :       │   ",
           "   │      Distancia al Nuevo Eje =  -3.50 m        Espesor =   12 mm        │   ",
           "   │  BORDE DERECHO DE LA PARTE APROVECHABLE DE CALZADA EXISTENTE :         │   ",
           "   │      Distancia al Nuevo Eje =  +3.60 m        Espesor =    0 mm        │   ",
           "   │  ESPESOR DE REGULARIZACION EN EL NUEVO EJE =   70 mm                   │   ",
           "   └────────────────────────────────────────────────────────────────────────┘   ",
       }},
      {"intermediate regularization, axis blank",
       18,
       [](Ui& ui) {
         // The axis line is the last one inside this box, so without its value row 24 is simply
         // empty. The label goes together with the number.
         IntermediateRegularizationRecord r = intermediate();
         r.thicknessAxis = blank();
         drawIntermediateRegularizationPanel(ui, kinds::RegularizeShort, r);
       },
       {
           "   ┌────────────────────────────────────────────────────────────────────────┐   ",
           "   │                      <<< PERFIL :  12+1234.00 >>>                      │   ",
           "   │  BORDE IZQUIERDO DE LA PARTE APROVECHABLE DE CALZADA EXISTENTE :       │   ",
           "   │      Distancia al Nuevo Eje =  -3.50 m        Espesor =   12 mm        │   ",
           "   │  BORDE DERECHO DE LA PARTE APROVECHABLE DE CALZADA EXISTENTE :         │   ",
           "   │      Distancia al Nuevo Eje =  +3.60 m        Espesor =    0 mm        │   ",
           "   │                                                                        │   ",
           "   └────────────────────────────────────────────────────────────────────────┘   ",
       }},
      // Box 54 wide: columns (80 - 54) div 2 = 13 to 68. The long panel has a fifth
      // inner row for its four value lines; 0.0125 shows as 1.25 %, -0.005 as -0.500 %.
      {"LongitudinalLong",
       19,
       [](Ui& ui) { drawLongitudinalPanel(ui, kinds::LongitudinalLong, longitudinal()); },
       {
           "            ┌──────────────────────────────────────────────────────┐            ",
           "            │             <<< PERFIL :  12+1234.00 >>>             │            ",
           "            │  Cota Definitiva del Eje Regularizado = 101.234 m    │            ",
           "            │  Cota del Eje antes de Regularización = 100.500 m    │            ",
           "            │  Pendiente Longitudinal del Eje =   1.25 %           │            ",
           "            │  Diferencia de Pendientes =  -0.500 %                │            ",
           "            └──────────────────────────────────────────────────────┘            ",
       },
       19, 0},
      {"LongitudinalMedium",
       19,
       [](Ui& ui) { drawLongitudinalPanel(ui, kinds::LongitudinalMedium, longitudinal()); },
       {
           "            ┌──────────────────────────────────────────────────────┐            ",
           "            │             <<< PERFIL :  12+1234.00 >>>             │            ",
           "            │  Cota Definitiva del Eje Regularizado = 101.234 m    │            ",
           "            │  Cota de la Calzada Existente en el Eje  =  99.870 m │            ",
           "            │                                                      │            ",
           "            └──────────────────────────────────────────────────────┘            ",
       },
       19, 0},
      {"LongitudinalShort",
       19,
       [](Ui& ui) { drawLongitudinalPanel(ui, kinds::LongitudinalShort, longitudinal()); },
       {
           "            ┌──────────────────────────────────────────────────────┐            ",
           "            │             <<< PERFIL :  12+1234.00 >>>             │            ",
           "            │  Cota del Eje antes de Regularización = 100.500 m    │            ",
           "            │  Cota de la Calzada Existente en el Eje  =  99.870 m │            ",
           "            │                                                      │            ",
           "            └──────────────────────────────────────────────────────┘            ",
       },
       19, 0},
      {"LongitudinalShort, existing level blank",
       19,
       [](Ui& ui) {
         // Here the label stays and only the number and its unit are dropped, so row 22 ends after
         // the equals sign. The regularization panels differ: they drop the label along with a
         // blank axis thickness.
         LongitudinalRecord r = longitudinal();
         r.existingAxisLevel = blank();
         drawLongitudinalPanel(ui, kinds::LongitudinalShort, r);
       },
       {
           "            ┌──────────────────────────────────────────────────────┐            ",
           "            │             <<< PERFIL :  12+1234.00 >>>             │            ",
           "            │  Cota del Eje antes de Regularización = 100.500 m    │            ",
           "            │  Cota de la Calzada Existente en el Eje  =           │            ",
           "            │                                                      │            ",
           "            └──────────────────────────────────────────────────────┘            ",
       },
       19, 0},
      // Plain millimetres.
      {"thickness",
       18,
       [](Ui& ui) { drawThicknessPanel(ui, kinds::Structural, thickness()); },
       {
           "            ┌──────────────────────────────────────────────────────┐            ",
           "            │             <<< PERFIL :  12+1234.00 >>>             │            ",
           "            │     ESPESORES DE MEZCLA BITUMINOSA EN REFUERZO :     │            ",
           "            │             Capa de Rodadura =  40 mm                │            ",
           "            │             Capa Intermedia =  60 mm                 │            ",
           "            │             Capa de Base 1 =  0 mm                   │            ",
           "            │             Capa de Base 2 =  0 mm                   │            ",
           "            └──────────────────────────────────────────────────────┘            ",
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Ui for each case gives it an empty screen. On the fixture's shared one, rows of a
    // taller panel would remain around the next, and the comparison would fail on them.
    Ui fresh{console};
    // Sets the position on the new screen directly, because placeAt moves the cursor of the
    // fixture's own ui, which this test does not draw on.
    moveCursor(fresh.screen, c.top, 1);
    c.draw(fresh);
    // The whole screen is compared, so stray output outside the box also fails. An empty picture,
    // as for the index of profiles, demands a screen with nothing on it. A mismatch does not stop
    // the loop, and the trace names the case that failed.
    EXPECT_TRUE(sameScreen(fresh.screen, pictureAt(c.top, c.picture)));
    if (c.cursorRow != 0) {
      EXPECT_EQ(fresh.screen.cursorRow, c.cursorRow);
    }
    // Checked apart from the row, since many cases fix only the row: the levelling panel must end
    // in row 11, for example, with its column left open by a 0.
    if (c.cursorCol != 0) {
      EXPECT_EQ(fresh.screen.cursorCol, c.cursorCol);
    }
  }
}

// Only the two slopes and the key matter here, so the level lines keep their default values and
// are not compared. The expected exponent of 40 also shows that the product must not be kept in a
// single, where it would become infinity before it was written.
TEST_F(Panels, SlopePastTheSingleRangeInPercentShowsAsAnOverflow) {
  LongitudinalRecord r;
  r.profileKey = kKey;
  // 1e38 x 100 = 1e40 percent, beyond the largest single (3.4e38): written as
  // seven significant digits after "%" (41 digits need more than 4 extra places).
  r.axisSlope = 1e38f;
  // The negative twin shows where the sign goes: after the overflow mark "%" and before the
  // digits.
  r.slopeDifference = -1e38f;
  // With the top in row 19 the heading is in row 20 and the two levels in 21 and 22, so the slopes
  // come in rows 23 and 24. Their text starts in column 16: the border in column 13 and two
  // blanks.
  placeAt(19);
  drawLongitudinalPanel(ui, kinds::LongitudinalLong, r);
  EXPECT_EQ(cellsOf(ui.screen, 23, 16, 48), Text("Pendiente Longitudinal del Eje = %1.000000E+40 %"));
  EXPECT_EQ(cellsOf(ui.screen, 24, 16, 43), Text("Diferencia de Pendientes = %-1.000000E+40 %"));
}

// Through a data file: the record is read into the working record of the tag's kind.
struct PanelsFromFile : Panels {
  // Each test gets a directory of its own, so a data file written by one test is not found by
  // another that uses the same name.
  TempDir dir;
  DataFile file;
  // Holds a working record for each type of data; showRecordPanel reads into the one that belongs
  // to the kind, and the tests look there for what was read.
  ProgramState state;
  // Runs before the test body, so that the bare file names opened there refer to the temporary
  // directory.
  void SetUp() override { setStartDirectory(dir.path); }
  // GoogleTest calls this before the fixture's members are destroyed, and also after a failed
  // check, so the file is closed before its directory goes.
  void TearDown() override { closeDataFile(file); }
};

TEST_F(PanelsFromFile, ReadsIntoTheWorkingRecordAndDraws) {
  openDataFile(file, "THICKNES.DAT", ThicknessRecord::length);
  // Record 1 differs from record 2 in its key alone. The thickness checks below would pass with
  // either record; the key is what proves that the requested number was read.
  ThicknessRecord other = thickness();
  other.profileKey = makeKey("  0+ 000.00");
  writeRecord(file, 1, other);
  writeRecord(file, 2, thickness());
  placeAt(18);
  // Asks for the second record, so a read that ignored the number and took the first would bring
  // back key "  0+ 000.00" and fail.
  showRecordPanel(ui, state, kinds::Structural, file, 2);
  EXPECT_EQ(state.thickness.profileKey, kKey);
  EXPECT_EQ(state.thickness.thicknessIntermediate, 60);
  // The 28 characters are centred in the 54 inside the box: (54 - 28) / 2 = 13 blanks after the
  // border in column 13, which gives column 27.
  EXPECT_EQ(cellsOf(ui.screen, 19, 27, 28), Text("<<< PERFIL :  12+1234.00 >>>"));
  EXPECT_EQ(cellsOf(ui.screen, 22, 27, 24), Text("Capa Intermedia =  60 mm"));
}

// A kind without a panel must still have its record read. If showRecordPanel skipped the read
// because there was nothing to draw, the blank screen would look right and only the check on
// state.geometry would fail.
TEST_F(PanelsFromFile, GeometricShortReadsButDrawsNothing) {
  openDataFile(file, "PLATFORM.DAT", GeometryRecord::length);
  writeRecord(file, 1, geometry());
  placeAt(23);
  showRecordPanel(ui, state, kinds::GeometricShort, file, 1);
  EXPECT_EQ(state.geometry.profileKey, kKey);
  EXPECT_TRUE(sameScreen(ui.screen, ExpectedScreen{}));
}

// A default FileKind names no kind of record, and the call must then leave the screen blank. The
// file does hold a readable record, so the blank screen comes from the kind and not from missing
// data.
TEST_F(PanelsFromFile, KindWithoutPanelDrawsNothing) {
  openDataFile(file, "PLATFORM.DAT", GeometryRecord::length);
  writeRecord(file, 1, geometry());
  placeAt(20);
  showRecordPanel(ui, state, FileKind{}, file, 1);
  EXPECT_TRUE(sameScreen(ui.screen, ExpectedScreen{}));
}

}  // namespace
