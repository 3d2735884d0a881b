// Typing a profile key: kilometre and metres in a small frame.
#include <algorithm>

#include "screen/field_editor.h"
#include "screen/primitives.h"

namespace {

constexpr int kKmCol = 26;
constexpr int kMetresCol = 67;

Text withoutLeading(std::string_view text, std::string_view characters) {
  const auto first = text.find_first_not_of(characters);
  return Text(first == std::string_view::npos ? std::string_view{} : text.substr(first));
}

// Leading zeros typed in either part are dropped: "005" and "5" must name the
// same profile, or the key would sort out of road order and never be found.
Text kilometrePart(const Text& km) {
  if (fieldValue(km) == 0.0f) return "  0";
  Text digits = withoutLeading(km, " 0");
  return Text(3 - std::min<std::size_t>(3, digits.size()), ' ') + digits;
}

Text metresPart(const Text& dist) {
  if (fieldValue(dist) == 0.0f) return " 000.00";
  Text m = withoutLeading(std::string_view(dist).substr(0, 4), " 0");
  if (m.size() < 3) m.insert(0, 3 - m.size(), '0');
  if (m.size() < 4) m.insert(0, " ");
  return m + "." + dist.substr(dist.size() - 2);
}

}  // namespace

bool keyInRange(const ProfileKey& key, std::string_view mode, const StretchBounds& bounds) {
  if (mode == "C") return key >= bounds.low && key <= bounds.high;
  if (mode == "O") return key > bounds.low && key < bounds.high;
  return true;
}

std::optional<ProfileKey> typedProfileKey(std::string_view typed) {
  const std::size_t plus = typed.find('+');
  if (plus == std::string_view::npos) return std::nullopt;
  const std::optional<Text> km = shapeFieldText(typed.substr(0, plus), 3, 0);
  const std::optional<Text> dist = shapeFieldText(typed.substr(plus + 1), 4, 2);
  if (!km || !dist) return std::nullopt;
  return makeKey(kilometrePart(*km) + "+" + metresPart(*dist));
}

ProfileKey readProfileKey(Ui& ui, std::string_view mode, const StretchBounds& bounds) {
  Screen& s = ui.screen;
  const int row = s.cursorRow;
  for (;;) {
    drawBox(ui, 76, 1, row, 2, 1);
    moveCursor(s, row + 1, 7);
    const Text km = kilometrePart(readNumber(ui, ";", "HITO KILOMETRICO", 3, 0));
    blankAt(ui, row + 1, kKmCol, 3);
    writeText(s, withoutLeading(km, " "));

    moveCursor(s, row + 1, 31);
    const Text dist = readNumber(ui, ";", ">>>  DISTANCIA AL HITO, en metros", 4, 2);
    blankAt(ui, row + 1, kMetresCol, static_cast<int>(dist.size()));

    const ProfileKey key = makeKey(km + "+" + metresPart(dist));
    clearArea(ui, 78, 3, row, 2);
    if (keyInRange(key, mode, bounds)) return key;
    errorBeep(ui);
  }
}
