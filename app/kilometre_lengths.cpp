#include "app/kilometre_lengths.h"

#include <cstdio>
#include <map>
#include <optional>

#include "screen/field_editor.h"
#include "screen/menus.h"
#include "store/folder_state.h"
#include "store/numeric_picture.h"
#include "screen/primitives.h"

namespace {

void drawLengthsScreen(Ui& ui) {
  Screen& s = ui.screen;
  clearWholeScreen(s);
  drawBox(ui, 78, 1, 1, 1, 2);
  drawBox(ui, 78, 23, 1, 1, 2);
  showCentred(ui, "INTRODUCCION  DE  LA  LONGITUD  REAL  DE  LOS  KILOMETROS"_cp, 3, 2);
  setWindow(s, 4, Screen::Rows);
}

// The length of a kilometre as its field would hold it, if the folder
// remembers one that the field takes.
std::optional<Text> rememberedLength(const std::map<int, double>* remembered, int km) {
  if (remembered == nullptr) return std::nullopt;
  const auto at = remembered->find(km);
  if (at == remembered->end()) return std::nullopt;
  char typed[32];
  std::snprintf(typed, sizeof typed, "%.2f", at->second);
  return shapeFieldText(typed, shapes::KilometreLength);
}

// One line; a remembered length is shown in its box instead of asked.
double typeLength(Ui& ui, int km, const std::optional<Text>& remembered) {
  Screen& s = ui.screen;
  moveCursor(s, s.cursorRow, 3);
  writeText(s, "Distancia (en m), entre el Hito Kilométrico"_cp);
  writeText(s, formatPlain(km));
  writeText(s, "y el Hito"_cp);
  writeText(s, formatPlain(km + 1));
  Text typed;
  if (remembered) {
    typed = *remembered;
    showNumber(ui, FieldEnd::SameLine, "", typed);
  } else {
    typed = readNumber(ui, FieldEnd::SameLine, "", shapes::KilometreLength);
  }
  writeText(s, " m");
  newLine(s);
  return fieldValue(typed);
}

KmLengthTable typeLengths(Ui& ui, int km1, int kmN, double lastMetres, const std::map<int, double>* remembered) {
  moveCursor(ui.screen, 5, 1);
  KmLengthTable table;
  table.firstKm = km1;
  for (int k = km1; k < kmN; ++k)
    table.entries.push_back(KmLengthEntry{static_cast<std::int16_t>(k), typeLength(ui, k, rememberedLength(remembered, k))});
  table.entries.push_back(KmLengthEntry{static_cast<std::int16_t>(kmN), lastMetres});
  return table;
}

void askAgain(Ui& ui) { clearArea(ui, 76, 20, 5, 2); }

// A length that leaves two consecutive profiles at no positive distance is
// told, blinking on row 24, and every length is asked again.
bool lengthsFitTheProfiles(Ui& ui, const KmLengthTable& table, const IndexArray& profiles) {
  const std::optional<int> km = shortKilometre(table, profiles);
  if (!km) return true;
  showCentred(ui, Text("LONGITUD INSUFICIENTE DEL KILOMETRO"_cp) + formatPlain(*km), 1, 24);
  waitAnyKey(ui, 25);
  blankAt(ui, 24, 1, Screen::Cols);
  blankAt(ui, 25, 1, Screen::Cols);
  return false;
}

// The lengths the folder remembers are offered the first time only: a no
// types every one, as ever.
KmLengthTable confirmedLengths(Ui& ui, int km1, int kmN, double lastMetres, const IndexArray& profiles,
                               const std::map<int, double>& remembered = {}) {
  drawLengthsScreen(ui);
  const std::map<int, double>* offered = &remembered;
  for (;;) {
    KmLengthTable table = typeLengths(ui, km1, kmN, lastMetres, offered);
    offered = nullptr;
    if (askYesNo(ui, "SON CORRECTOS TODOS LOS DATOS"_cp, 2, 25) != 0 && lengthsFitTheProfiles(ui, table, profiles)) {
      setWindow(ui.screen, 1, Screen::Rows);
      return table;
    }
    askAgain(ui);
  }
}

}  // namespace

KmLengthTable enterKilometreLengths(Ui& ui, int km1, int kmN, double lastMetres) {
  return confirmedLengths(ui, km1, kmN, lastMetres, IndexArray{});
}

bool runKilometrePart(Ui& ui, ProgramState& state, DataFile& platform) {
  loadIndex(platform, state.profileIndex);
  if (state.profileIndex.empty()) return false;
  const ProfileKey first = state.profileIndex.front().key;
  const ProfileKey last = state.profileIndex.back().key;
  const int km1 = keyKilometre(first);
  const int kmN = keyKilometre(last);
  state.kmLengths = KmLengthTable{};
  if (km1 < kmN)
    state.kmLengths = confirmedLengths(ui, km1, kmN, keyMetres(last), state.profileIndex,
                                       readFolderState(state.workingDirectory).kmLengths);
  state.stretchBounds = StretchBounds{first, last};
  return true;
}
