/*
 * Looks up the panel size for each kind of file by its tag and compares width and rows with a
 * table.
 */
#include "forms/panel_size.h"

#include <gtest/gtest.h>

#include "support/file_kinds.h"

namespace {

TEST(PanelSize, EveryTagInTheOrderOfItsTests) {
  const struct {
    const char* tag;
    int width, rows;
  } cases[] = {
      {"LevellingShort", 58, 5},     {"Levelling", 72, 13},         {"GeometricShort", 70, 1},
      {"GeometricMedium", 70, 7},    {"RegularizeShort", 72, 6},    {"RegularizeLong", 72, 10},
      {"Regularize", 72, 0},         {"LongitudinalShort", 54, 4},  {"LongitudinalMedium", 54, 4},
      {"Structural", 54, 6},         {"", 0, 0},
      // A fifth inner row holds the long panel's fourth value line.
      {"LongitudinalLong", 54, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tag);
    // The empty tag does not go through kindOf: it stands for a default FileKind, which must give
    // 0 by 0.
    const PanelSize size = panelSize(*c.tag == '\0' ? FileKind{} : kindOf(c.tag));
    EXPECT_EQ(size.width, c.width);
    EXPECT_EQ(size.rows, c.rows);
  }
}

}  // namespace
