/*
 * Shows the explanatory screens from tables of placed lines. Each screen is cleared, its table
 * written, a drawing added where the step has one, and the titled frame drawn last. Rows and
 * columns are absolute, so the tables, the drawings and the frame have to agree on which rows are
 * free.
 */
#include "forms/help_screens.h"

#include <span>
#include <string_view>

#include "forms/help_screens_drawings.h"
#include "screen/primitives.h"

namespace {

// One screen line at a fixed place. Nothing wraps, so a changed wording has to be broken and
// hyphenated again by hand.
struct PlacedText {
  int row;
  int col;
  std::string_view text;
  // Left at 0 by the entries that name no style.
  TextStyle style = 0;
};

void writeTexts(Ui& ui, std::span<const PlacedText> texts) {
  for (const PlacedText& t : texts) {
    // The style applies to this one line; the colour goes back to Normal after it, so a reversed
    // line does not colour what is written next.
    ui.screen.colour = styleAttribute(t.style);
    writeAt(ui, t.row, t.col, t.text);
    ui.screen.colour = attr::Normal;
  }
}

// A double frame of the full width with a title band on its first inner row:
// the second frame's sides overwrite the first one's bottom corners, so its
// bottom line joins them.
void drawTitledFrame(Ui& ui, const Text& title, int topRow, int innerRows) {
  // One inner row makes this box three rows high: from topRow 1 it takes rows 1 to 3, with the
  // title on row 2 and text possible from row 4.
  drawBox(ui, 78, 1, topRow, 1, 2);
  drawBox(ui, 78, innerRows, topRow, 1, 2);
  showCentred(ui, title, 3, topRow + 1);
}

// Rows 1 to 25; its bottom line ends in the last cell of the screen.
void drawFullScreenFrame(Ui& ui, const Text& title) { drawTitledFrame(ui, title, 1, 23); }

constexpr TextStyle kReverse = 2;

// Row 20 is padded with blanks to 60 characters, so its reversed bar runs from column 11 to 70,
// centred on 80 columns.
constexpr PlacedText kIndexOfProfiles[] = {
    {7, 10, "El sistema de refencia adoptado supone que se han replanteado ya"_cp},
    {8, 7, "sobre el terreno, los puntos del eje (eventualmente corregido y geo-"_cp},
    {9, 7, "metrizado) correspondientes a unos Perfiles Transversales de Proyec-"_cp},
    {10, 7, "to, situados a intervalos regulares. Cada Perfil queda identificado"_cp},
    {11, 7, "por: el Hito kilométrico inmediatamente anterior y por la distancia "_cp},
    {12, 7, "entre este Perfil y dicho Hito."_cp},
    {14, 10, "La completa introducción de este Indice de Perfiles, incluídos el"_cp},
    {15, 7, "Origen y Final del tramo, es necesaria para el resto de la ejecución"_cp},
    {16, 7, "del programa. En caso negativo, sólo continuará un bucle de introduc-"_cp},
    {17, 7, "ciones de datos."_cp},
    {20, 11, "    Las teclas activas aparecen en la línea de comandos.    "_cp, kReverse},
};

// The text stops at row 19 because drawSignConvention uses rows 20 to 23. Rows 18 and 19 are both
// padded to 60 characters so that the reversed block has a straight right edge.
constexpr PlacedText kGeometryChanges[] = {
    {5, 9, "La plataforma de la carretera regularizada (y eventualmente reforza-"_cp},
    {6, 6, "da) se define por sus anchos y pendientes transversales."_cp},
    {8, 9, "Incluídos el Origen y Final del tramo, introduzca un perfil por cada"_cp},
    {9, 6, "punto del tramo en que se produzca un cambio en la geometría de la sec-"_cp},
    {10, 6, "ción, aun cuando dichos puntos no coincidan con los Perfiles Transversa-"_cp},
    {11, 6, "les del proyecto:"_cp},
    {12, 9, "-Comienzo y final de transiciones al peralte y sus desvanecimientos."_cp},
    {13, 9, "-Posibles cambios del ancho en calzada o arcenes."_cp},
    {15, 9, "Para las pendientes transversales de calzada y arcenes, rige el si-"_cp},
    {16, 6, "guiente CONVENIO de SIGNOS: "_cp},
    {18, 11, "   -NEGATIVAS si su caída va dirigida hacia el exterior y   "_cp, kReverse},
    {19, 11, "   -POSITIVAS si su caída va dirigida hacia el eje.         "_cp, kReverse},
};

// Rows 7 to 16 are left without text: drawLevellingScheme fills rows 8 to 15. The two reversed
// lines are both 72 characters long, blanks included, and form one even block.
constexpr PlacedText kProfileLevelling[] = {
    {5, 8, "La nivelación habrá sido realizada en todos los Perfiles Transversales"_cp},
    {6, 5, "del Proyecto, según el esquema de localización transversal siguiente:"_cp},
    {17, 5, "debiendo introducirse en primer lugar la nivelación de los bordes del pa-"_cp},
    {18, 5, "vimento existente y sus respectivas distancias al eje nuevo."_cp},
    {20, 5, " La distancia se considera NEGATIVA si el punto considerado está situa- "_cp, kReverse},
    {21, 5, " do a la izquierda del Nuevo Eje y POSITIVA cuando queda a su derecha.  "_cp, kReverse},
};

// Lies inside the smaller frame of helpAxisLevelling, whose inner rows are 6 to 17 with the title
// band's lower line on row 7.
constexpr PlacedText kAxisLevelling[] = {
    {10, 13, "Para completar la información, a efectos de la Regularización"_cp},
    {11, 10, "Longitudinal, se deberán intercalar DOS lecturas del nivel en el"_cp},
    {12, 10, "Nuevo Eje (NO NECESARIAMENTE EQUIDISTANTES), entre cada dos Per-"_cp},
    {13, 10, "files Transversales del Proyecto. Si el Nuevo Eje queda fuera de"_cp},
    {14, 10, "la calzada existente, se introducirá la lectura de mira colocada"_cp},
    {15, 10, "en su Borde Izquierdo."_cp},
};

// The four layers stand in the order in which thicknessForm asks for them.
constexpr PlacedText kStructuralChanges[] = {
    {6, 9, "Para completar la introducción de datos necesarios para la regulari-"_cp},
    {7, 6, "zación, han de conocerse los espesores de las distintas capas en el re-"_cp},
    {8, 6, "fuerzo, así como los cambios del espesor total debidos a variaciones de"_cp},
    {9, 6, "dimensionamiento estructural."_cp},
    {11, 9, "Se ha previsto la posibilidad de utilización de hasta cuatro capas de"_cp},
    {12, 6, "mezclas bituminosas en el refuerzo:"_cp},
    {14, 29, "- Capa de Rodadura"_cp},
    {15, 29, "- Capa Intermedia"_cp},
    {16, 29, "- Capa de Base 1"_cp},
    {17, 29, "- Capa de Base 2"_cp},
    {19, 9, "Incluídos el Origen y Final del tramo, introduzca un perfil por cada"_cp},
    {20, 6, "punto del tramo en que se produzca un cambio en el dimensionamiento es-"_cp},
    {21, 6, "tructural, aun cuando dichos puntos no coincidan con los Perfiles Trans-"_cp},
    {22, 6, "versales del proyecto."_cp},
};

}  // namespace

void helpIndexOfProfiles(Ui& ui, const Text& title) {
  clearWholeScreen(ui.screen);
  writeTexts(ui, kIndexOfProfiles);
  drawFullScreenFrame(ui, title);
}

void helpGeometryChanges(Ui& ui, const Text& title) {
  clearWholeScreen(ui.screen);
  writeTexts(ui, kGeometryChanges);
  drawSignConvention(ui);
  drawFullScreenFrame(ui, title);
}

void helpProfileLevelling(Ui& ui, const Text& title) {
  clearWholeScreen(ui.screen);
  writeTexts(ui, kProfileLevelling);
  drawLevellingScheme(ui);
  drawFullScreenFrame(ui, title);
}

void helpAxisLevelling(Ui& ui, const Text& title) {
  clearWholeScreen(ui.screen);
  writeTexts(ui, kAxisLevelling);
  // Top border on row 5 and 12 inner rows put the bottom border on row 18, which leaves row 24
  // free below it for the key prompt.
  drawTitledFrame(ui, title, 5, 12);
  waitAnyKey(ui, 24);
}

void helpStructuralChanges(Ui& ui, const Text& title) {
  clearWholeScreen(ui.screen);
  writeTexts(ui, kStructuralChanges);
  drawFullScreenFrame(ui, title);
}
