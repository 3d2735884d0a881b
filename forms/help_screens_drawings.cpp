#include "forms/help_screens_drawings.h"

#include <string>

#include "platform/cp850.h"
#include "screen/primitives.h"

namespace {

Text repeated(std::string_view piece, int times) {
  Text out;
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

// ├, the dashes, the offset, the dashes again, ┤.
Text offsetBracket(int dashes, std::string_view label) {
  const Text line = repeated("─"_cp, dashes);
  return Text("├"_cp) + line + Text(label) + line + Text("┤"_cp);
}

}  // namespace

void drawSignConvention(Ui& ui) {
  writeAt(ui, 20, 39, "EJE"_cp);
  writeAt(ui, 21, 36, "+   │   +"_cp);
  writeAt(ui, 22, 31, repeated("─"_cp, 9) + Text("┼"_cp) + repeated("─"_cp, 8) + Text("►"_cp));
  writeAt(ui, 23, 36, "-   │   -"_cp);
}

void drawLevellingScheme(Ui& ui) {
  const Text near = offsetBracket(1, " 1.25 "_cp);
  const Text middle = offsetBracket(6, " 2.5 "_cp);
  const Text far = offsetBracket(10, " 3.75 "_cp);
  // Nine columns for 1.25 m: the crossings at 13, 22, ... 67 are -3.75 to 3.75.
  // CP850 has no ╞, ╪ or ╡ (codes 198, 216 and 181 show ã, Ï and Á there), so
  // the line ends in ╠ and ╣ and crosses with ╬.
  const Text run = repeated("═"_cp, 8);
  const Text levellingLine = Text("╠"_cp) + repeated(run + Text("╬"_cp), 5) + run + Text("╣"_cp);
  const Text side = Text("│"_cp);

  writeAt(ui, 8, 15, "IZQUIERDA"_cp);
  writeAt(ui, 8, 36, "NUEVO EJE"_cp);
  writeAt(ui, 8, 58, "DERECHA"_cp);
  writeAt(ui, 9, 13, far);
  writeAt(ui, 10, 13, side);
  writeAt(ui, 10, 22, middle);
  writeAt(ui, 11, 13, side);
  writeAt(ui, 11, 22, side);
  writeAt(ui, 11, 31, near);
  writeAt(ui, 12, 13, levellingLine);
  writeAt(ui, 13, 40, near);
  writeAt(ui, 13, 58, side);
  writeAt(ui, 13, 67, side);
  writeAt(ui, 14, 40, middle);
  writeAt(ui, 14, 67, side);
  writeAt(ui, 15, 40, far);
}
