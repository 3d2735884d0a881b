// Panels of records from damaged or foreign files: NaN, infinities and
// numbers no picture holds show as the pictures show an overflow, and a
// panel never spills past its row, so the browser's screen stays in place.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "forms/panel_size.h"
#include "platform/scripted_console.h"
#include "screen/primitives.h"
#include "support/file_kinds.h"
#include "view/panel_drawing.h"

namespace {

// Every number of the record set to value, the key as given.
template <class Record>
Record filledWith(float value, std::string_view key) {
  std::vector<std::uint8_t> bytes(Record::length);
  for (std::size_t i = 0; i < 11; ++i) bytes[i] = static_cast<std::uint8_t>(key[i]);
  const auto bits = std::bit_cast<std::uint32_t>(value);
  for (std::size_t at = 11; at < bytes.size(); at += 4)
    for (std::size_t k = 0; k < 4; ++k) bytes[at + k] = static_cast<std::uint8_t>(bits >> (8 * k));
  Record r;
  decodeRecord(bytes.data(), r);
  return r;
}

struct Panel {
  std::string_view tag;
  std::function<void(Ui&, float, std::string_view)> draw;
};

template <class Record>
Panel panelOf(std::string_view tag, void (*draw)(Ui&, const FileKind&, const Record&)) {
  return {tag, [tag, draw](Ui& ui, float value, std::string_view key) {
            draw(ui, kindOf(tag), filledWith<Record>(value, key));
          }};
}

}  // namespace

TEST(BadValuePanels, ShowOverflowsAndStayOnTheirRows) {
  const std::vector<Panel> panels = {
      panelOf<GeometryRecord>("GeometricMedium", drawGeometryPanel),
      panelOf<LevellingRecord>("Levelling", drawLevellingPanel),
      panelOf<AxisLevelRecord>("LevellingShort", drawAxisLevelPanel),
      panelOf<RegularizationRecord>("RegularizeLong", drawRegularizationPanel),
      panelOf<IntermediateRegularizationRecord>("RegularizeShort", drawIntermediateRegularizationPanel),
      panelOf<LongitudinalRecord>("LongitudinalShort", drawLongitudinalPanel),
      panelOf<LongitudinalRecord>("LongitudinalMedium", drawLongitudinalPanel),
      panelOf<LongitudinalRecord>("LongitudinalLong", drawLongitudinalPanel),
      panelOf<ThicknessRecord>("Structural", drawThicknessPanel),
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float values[] = {std::numeric_limits<float>::quiet_NaN(), inf, -inf, 3e38f, -3e38f, -1.234567e20f};
  const std::string_view keys[] = {" 12+ 980.00", "\x1b[2J\x07\x00\xff\x9b+ 0"};
  for (const Panel& panel : panels)
    for (float value : values)
      for (std::string_view key : keys) {
        SCOPED_TRACE(std::string(panel.tag) + " " + std::to_string(value));
        ScriptedConsole console;
        Ui ui{console};
        writeAt(ui, 1, 1, "MARK");
        // The lowest a panel goes: its bottom border on row 25 (the browser
        // keeps a row more for an axis point levelled at the left edge).
        const int top = 25 - panelSize(kindOf(panel.tag)).rows - 1 - (panel.tag == "LevellingShort" ? 1 : 0);
        moveCursor(ui.screen, top, 1);
        panel.draw(ui, value, key);
        EXPECT_EQ(rowText(ui.screen, 1).substr(0, 4), "MARK") << screenDump(ui.screen);  // nothing scrolled
        for (int r = 2; r < top; ++r) EXPECT_EQ(rowText(ui.screen, r), std::string(80, ' ')) << r;
        // Nothing wrapped from the end of a row to the start of the next.
        for (int r = top; r <= 25; ++r) EXPECT_EQ(rowText(ui.screen, r).substr(0, 3), "   ") << screenDump(ui.screen);
        bool overflowShown = false;
        for (int r = top; r <= 25; ++r) overflowShown = overflowShown || rowText(ui.screen, r).find('%') != std::string::npos;
        // The thickness panel and the geometry widths use plain forms; the rest show "%".
        if (panel.tag != "Structural") {
          EXPECT_TRUE(overflowShown) << screenDump(ui.screen);
        }
      }
}
