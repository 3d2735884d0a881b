/*
 * Calls the help functions with a title and compares the screen they draw with a picture typed out
 * row by row. A picture is UTF-8 text; fromPicture turns it into an ExpectedScreen and then lays
 * the coloured spans over it. The fixture gives each test a scripted console and a Ui whose screen
 * SetUp has dirtied, so the functions must clear and reset it themselves. Four full-page screens
 * go through one table and must draw without reading a key; the axis levelling screen has its own
 * tests because it waits for one.
 */
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string_view>

#include "forms/expected_screen.h"
#include "forms/help_screens.h"
#include "platform/scripted_console.h"

namespace {

// The 25 rows of a screen as the user sees them, 80 characters each.
using Picture = std::array<std::string_view, Screen::Rows>;

// Cells drawn in a colour other than normal.
struct Span {
  // Rows and columns count from 1, as in cellAt and put: the top left cell is (1, 1) and the
  // bottom right one (25, 80).
  int row;
  int col;
  // Cells to the right of col, with col itself included: {2, 21, 39} colours columns 21 to 59 of
  // row 2. A span does not wrap to the next row.
  int count;
  std::uint8_t attribute;
};

// Works in two passes, the text of all rows first and the colours second, so that nothing the text
// pass writes can undo a span. Where two spans overlap, the later one in the list wins.
ExpectedScreen fromPicture(const Picture& rows, std::initializer_list<Span> coloured) {
  ExpectedScreen e;
  for (int r = 1; r <= Screen::Rows; ++r) {
    // Screen rows count from 1 and the array from 0, so row 25 is rows[24].
    const std::string_view row = rows[static_cast<std::size_t>(r - 1)];
    // The length is taken after conversion because UTF-8 bytes are not cells: the top border has
    // 80 characters but 240 bytes. This has to be an EXPECT, since the ASSERT macros return
    // without a value and would not compile in a function that returns one. A row of the wrong
    // length is therefore reported by number and the building goes on.
    EXPECT_EQ(cp850::fromUtf8(row).size(), 80u) << "picture row " << r;
    e.put(r, 1, row);
  }
  // The end column is exclusive: {20, 11, 60} stops before 71, so the last cell coloured is column
  // 70. Only the attribute changes; the character put there by the first pass stays.
  for (const Span& s : coloured)
    for (int c = s.col; c < s.col + s.count; ++c) cellAt(e.screen, s.row, c).attr = s.attribute;
  return e;
}

// The title, 39 characters, from column (80 - 39) div 2 + 1 = 21.
constexpr Picture kIndexOfProfiles = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                   INDICE  DE  LOS  PERFILES  TRANVERSALES                    ║",
    "║══════════════════════════════════════════════════════════════════════════════║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║        El sistema de refencia adoptado supone que se han replanteado ya      ║",
    "║     sobre el terreno, los puntos del eje (eventualmente corregido y geo-     ║",
    "║     metrizado) correspondientes a unos Perfiles Transversales de Proyec-     ║",
    "║     to, situados a intervalos regulares. Cada Perfil queda identificado      ║",
    "║     por: el Hito kilométrico inmediatamente anterior y por la distancia      ║",
    "║     entre este Perfil y dicho Hito.                                          ║",
    "║                                                                              ║",
    "║        La completa introducción de este Indice de Perfiles, incluídos el     ║",
    "║     Origen y Final del tramo, es necesaria para el resto de la ejecución     ║",
    "║     del programa. En caso negativo, sólo continuará un bucle de introduc-    ║",
    "║     ciones de datos.                                                         ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║             Las teclas activas aparecen en la línea de comandos.             ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};

// The title, 45 characters, from column 18. Rows 20 to 23: the sign convention, its axis at column 40.
constexpr Picture kGeometryChanges = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                CAMBIOS  EN  LA  GEOMETRIA  DE  LOS  PERFILES                 ║",
    "║══════════════════════════════════════════════════════════════════════════════║",
    "║                                                                              ║",
    "║       La plataforma de la carretera regularizada (y eventualmente reforza-   ║",
    "║    da) se define por sus anchos y pendientes transversales.                  ║",
    "║                                                                              ║",
    "║       Incluídos el Origen y Final del tramo, introduzca un perfil por cada   ║",
    "║    punto del tramo en que se produzca un cambio en la geometría de la sec-   ║",
    "║    ción, aun cuando dichos puntos no coincidan con los Perfiles Transversa-  ║",
    "║    les del proyecto:                                                         ║",
    "║       -Comienzo y final de transiciones al peralte y sus desvanecimientos.   ║",
    "║       -Posibles cambios del ancho en calzada o arcenes.                      ║",
    "║                                                                              ║",
    "║       Para las pendientes transversales de calzada y arcenes, rige el si-    ║",
    "║    guiente CONVENIO de SIGNOS:                                               ║",
    "║                                                                              ║",
    "║            -NEGATIVAS si su caída va dirigida hacia el exterior y            ║",
    "║            -POSITIVAS si su caída va dirigida hacia el eje.                  ║",
    "║                                     EJE                                      ║",
    "║                                  +   │   +                                   ║",
    "║                             ─────────┼────────►                              ║",
    "║                                  -   │   -                                   ║",
    "║                                                                              ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};

// The title, 44 characters, from column 19. Rows 8 to 15: the levelling scheme, a crossing every 9
// columns from 13 to 67 (-3.75 to 3.75 m), the new axis at 40.
constexpr Picture kProfileLevelling = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                 NIVELACION  EN  LOS  PERFILES  TRANSVERSALES                 ║",
    "║══════════════════════════════════════════════════════════════════════════════║",
    "║                                                                              ║",
    "║      La nivelación habrá sido realizada en todos los Perfiles Transversales  ║",
    "║   del Proyecto, según el esquema de localización transversal siguiente:      ║",
    "║                                                                              ║",
    "║             IZQUIERDA            NUEVO EJE             DERECHA               ║",
    "║           ├────────── 3.75 ──────────┤                                       ║",
    "║           │        ├────── 2.5 ──────┤                                       ║",
    "║           │        │        ├─ 1.25 ─┤                                       ║",
    "║           ╠════════╬════════╬════════╬════════╬════════╬════════╣            ║",
    "║                                      ├─ 1.25 ─┤        │        │            ║",
    "║                                      ├────── 2.5 ──────┤        │            ║",
    "║                                      ├────────── 3.75 ──────────┤            ║",
    "║                                                                              ║",
    "║   debiendo introducirse en primer lugar la nivelación de los bordes del pa-  ║",
    "║   vimento existente y sus respectivas distancias al eje nuevo.               ║",
    "║                                                                              ║",
    "║    La distancia se considera NEGATIVA si el punto considerado está situa-    ║",
    "║    do a la izquierda del Nuevo Eje y POSITIVA cuando queda a su derecha.     ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};

// Frame on rows 5 to 18; the title, 52 characters, from column 15 on row 6; the wait message,
// 24 characters, from column 29 on row 24.
constexpr Picture kAxisLevelling = {
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║             NIVELACION  DEL  EJE  ENTRE  PERFILES  TRANSVERSALES             ║",
    "║══════════════════════════════════════════════════════════════════════════════║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║           Para completar la información, a efectos de la Regularización      ║",
    "║        Longitudinal, se deberán intercalar DOS lecturas del nivel en el      ║",
    "║        Nuevo Eje (NO NECESARIAMENTE EQUIDISTANTES), entre cada dos Per-      ║",
    "║        files Transversales del Proyecto. Si el Nuevo Eje queda fuera de      ║",
    "║        la calzada existente, se introducirá la lectura de mira colocada      ║",
    "║        en su Borde Izquierdo.                                                ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                                                                                ",
    "                            Pulse cualquier tecla...                            ",
    "                                                                                ",
};

// The title, 43 characters, from column 19.
constexpr Picture kStructuralChanges = {
    "╔══════════════════════════════════════════════════════════════════════════════╗",
    "║                 CAMBIOS  DEL  DIMENSIONAMIENTO  ESTRUCTURAL                  ║",
    "║══════════════════════════════════════════════════════════════════════════════║",
    "║                                                                              ║",
    "║                                                                              ║",
    "║       Para completar la introducción de datos necesarios para la regulari-   ║",
    "║    zación, han de conocerse los espesores de las distintas capas en el re-   ║",
    "║    fuerzo, así como los cambios del espesor total debidos a variaciones de   ║",
    "║    dimensionamiento estructural.                                             ║",
    "║                                                                              ║",
    "║       Se ha previsto la posibilidad de utilización de hasta cuatro capas de  ║",
    "║    mezclas bituminosas en el refuerzo:                                       ║",
    "║                                                                              ║",
    "║                           - Capa de Rodadura                                 ║",
    "║                           - Capa Intermedia                                  ║",
    "║                           - Capa de Base 1                                   ║",
    "║                           - Capa de Base 2                                   ║",
    "║                                                                              ║",
    "║       Incluídos el Origen y Final del tramo, introduzca un perfil por cada   ║",
    "║    punto del tramo en que se produzca un cambio en el dimensionamiento es-   ║",
    "║    tructural, aun cuando dichos puntos no coincidan con los Perfiles Trans-  ║",
    "║    versales del proyecto.                                                    ║",
    "║                                                                              ║",
    "║                                                                              ║",
    "╚══════════════════════════════════════════════════════════════════════════════╝",
};

// The titles are handed to the help functions, so each one must match row 2 of its picture (row 6
// for the axis screen) letter for letter, with the double blanks between words. The length also
// fixes the start column: a change of one word moves the title in the picture and alters its
// Bright span too.
const Text kIndexTitle = Text("INDICE  DE  LOS  PERFILES  TRANVERSALES"_cp);
// An odd length leaves the spare blank on the right: (80 - 45) div 2 = 17 cells before the title,
// and 80 - 17 - 45 = 18 after it, the frame included on both sides.
const Text kGeometryTitle = Text("CAMBIOS  EN  LA  GEOMETRIA  DE  LOS  PERFILES"_cp);
const Text kLevellingTitle = Text("NIVELACION  EN  LOS  PERFILES  TRANSVERSALES"_cp);
// The longest title: (80 - 52) div 2 + 1 = 15, so it runs from column 15 to column 66.
const Text kAxisTitle = Text("NIVELACION  DEL  EJE  ENTRE  PERFILES  TRANSVERSALES"_cp);
// One character shorter than the levelling title, yet both start at column 19: 37 div 2 and 36 div
// 2 are both 18.
const Text kStructuralTitle = Text("CAMBIOS  DEL  DIMENSIONAMIENTO  ESTRUCTURAL"_cp);

// Shared by all the tests of the help screens. They look at ui.screen for what was drawn and at
// console for what was presented and which keys were consumed.
struct HelpScreen : ::testing::Test {
  // Must be declared before ui, which is built on it: members are initialised in the order of
  // their declaration.
  ScriptedConsole console;
  Ui ui{console};

  // What an earlier screen left: every cell written, blinking, and a text
  // window narrowed to the lower rows. None of it may show through.
  void SetUp() override {
    // No expected cell has this attribute, so a cell that a help function fails to write shows up
    // as a difference even where the picture itself holds an x or where only blanks are expected.
    for (auto& row : ui.screen.cells) row.fill(Cell{'x', attr::BlinkBright});
    // Rows 1 to 9 lie outside this window. A function that cleared or wrote only within the window
    // it found would leave the x cells there.
    setWindow(ui.screen, 10, 25);
    // Neither of the positions the tests expect at the end, (1, 1) and (5, 1), so those checks
    // cannot pass just because the cursor was never moved.
    moveCursor(ui.screen, 17, 33);
  }
};

// One table serves the four screens because their functions share a signature and the same end
// state: cursor at (1, 1), normal colour, nothing presented. The axis screen ends differently and
// is tested apart.
TEST_F(HelpScreen, FullScreensAsLaidOut) {
  const struct {
    const char* name;
    // A plain function pointer is enough, as the help functions keep nothing between calls that
    // the test would have to pass in; all they get is the Ui and the title.
    void (*show)(Ui&, const Text&);
    const Text& title;
    const Picture& picture;
    // The spans are given by hand and not derived from the text, because a bar can be wider than
    // its words. On row 20 of the index screen the sentence fills columns 15 to 66, while {20, 11,
    // 60} reaches from 11 to 70, with four coloured blanks at each side.
    std::initializer_list<Span> coloured;
  } cases[] = {
      {"index of profiles", helpIndexOfProfiles, kIndexTitle, kIndexOfProfiles,
       {{2, 21, 39, attr::Bright}, {20, 11, 60, attr::Reverse}}},
      {"changes in geometry", helpGeometryChanges, kGeometryTitle, kGeometryChanges,
       {{2, 18, 45, attr::Bright}, {18, 11, 60, attr::Reverse}, {19, 11, 60, attr::Reverse}}},
      {"levelling at the profiles", helpProfileLevelling, kLevellingTitle, kProfileLevelling,
       {{2, 19, 44, attr::Bright}, {20, 5, 72, attr::Reverse}, {21, 5, 72, attr::Reverse}}},
      {"changes in the structural design", helpStructuralChanges, kStructuralTitle, kStructuralChanges,
       {{2, 19, 43, attr::Bright}}},
  };
  for (const auto& c : cases) {
    // The checks below are the same lines for every case; the trace adds the name of the screen to
    // a failure.
    SCOPED_TRACE(c.name);
    // The framework has already run SetUp once before the body, but from the second case on the
    // screen would hold the previous help page with its window and cursor already reset. Dirtying
    // it again makes each case prove its own clearing. The console is not renewed, so its script
    // and its count of presents carry over.
    SetUp();
    // No key in the script: waiting for one would fail the call.
    ASSERT_NO_THROW(c.show(ui, c.title));
    // Covers text and colours together; the checks after it single out the corners and the state
    // that is not part of the picture.
    EXPECT_TRUE(sameScreen(ui.screen, fromPicture(c.picture, c.coloured)));
    // The bottom line ended in the last cell of row 25: had that scrolled, the
    // title band would be on row 1.
    EXPECT_EQ(rowText(ui.screen, 1), Text("╔"_cp) + Text(78, "═"_cp[0]) + Text("╗"_cp));
    // The cast is needed where char is signed: the corner is byte 188 in code page 850, which as a
    // signed char is -68 and would not equal the unsigned value in the cell.
    EXPECT_EQ(cellAt(ui.screen, 25, 80).ch, static_cast<std::uint8_t>("╝"_cp[0]));
    // The last frame leaves the cursor at its top left; the title puts it back there.
    EXPECT_EQ(ui.screen.cursorRow, 1);
    EXPECT_EQ(ui.screen.cursorCol, 1);
    // The title and the bars were written in other colours. If one of them stayed set, whatever
    // the caller writes next would take it over.
    EXPECT_EQ(ui.screen.colour, attr::Normal);
    // These functions only fill ui.screen and leave showing it to their caller. The count is never
    // reset in the loop, so zero here holds for this case and all those before it.
    EXPECT_EQ(console.presents, 0);
  }
}

// Checks the picture at two moments, while the function waits and after it has returned. The
// script has to be filled before the call, because the function reads the key before it comes
// back.
TEST_F(HelpScreen, AxisLevellingWaitsForAnyKey) {
  // A function key and not a letter, to show that the wait accepts keys that carry no character as
  // well.
  console.pressExtended(keys::F1);
  helpAxisLevelling(ui, kAxisTitle);
  // The key must be used up completely. A remainder left in the script would be taken as an answer
  // by whatever reads the console next.
  EXPECT_TRUE(console.script.empty());
  // The only span is the title, columns 15 to 66 of row 6. The wait message on row 24 has none, so
  // it is expected in the normal colour.
  const ExpectedScreen e = fromPicture(kAxisLevelling, {{6, 15, 52, attr::Bright}});
  // Shown whole while it waited, and left as it was.
  EXPECT_TRUE(sameScreen(console.lastPresented, e));
  // The frame covers rows 5 to 18 only, but the picture asks for blanks above and below it, so the
  // whole screen has to be cleared and not just the part that is framed. The wait message must
  // also still be there after the key.
  EXPECT_TRUE(sameScreen(ui.screen, e));
  // The top left corner of this frame, which starts on row 5. Writing the wait message on row 24
  // must not leave the cursor down there.
  EXPECT_EQ(ui.screen.cursorRow, 5);
  EXPECT_EQ(ui.screen.cursorCol, 1);
  // Also holds after the wait: neither the title nor the message may leave a colour behind.
  EXPECT_EQ(ui.screen.colour, attr::Normal);
}

// The counterpart of the test before it: with no key in the script, the attempt to read one
// throws. A function that drew its screen and returned at once would fail here.
TEST_F(HelpScreen, AxisLevellingDoesNotGoOnWithoutAKey) {
  // The exception has to pass through the help function unhandled; catching it inside would hide
  // the wait from this test.
  EXPECT_THROW(helpAxisLevelling(ui, kAxisTitle), ScriptExhausted);
}

}  // namespace
