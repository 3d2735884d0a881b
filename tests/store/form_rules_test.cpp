/*
 * Checks the rules that decide, from the two edge offsets of a levelling, where the reading at
 * each fixed offset and at the axis comes from: asked of the user, taken from an edge, or left
 * blank. The chosen source is then turned into a reading. A separate table of pairs covers which
 * cross slopes are accepted together.
 */
#include "store/form_rules.h"

#include <gtest/gtest.h>

namespace {

// The two readings differ, so a test can tell which edge a value was taken from.
LevellingRecord edges(float left, float right) {
  LevellingRecord l;
  l.leftEdgeOffset = left;
  l.leftEdgeReading = 1.5f;
  l.rightEdgeOffset = right;
  l.rightEdgeReading = 1.7f;
  return l;
}

using S = ReadingSource;

// The cases of the levelling form's edges.
TEST(FormRules, WhatTheLevellingFormAsks) {
  // An offset beyond an edge is blank, one on an edge takes that edge's reading, one between is
  // asked: with the left edge at -3.50, -3.75 is blank and -2.50 asked. With both edges at 0 the
  // right one supplies the axis.
  const struct {
    float left, right;
    S l375, l250, l125, axis, r125, r250, r375;
  } cases[] = {
      {-3.50f, 3.60f, S::Blank, S::Asked, S::Asked, S::Asked, S::Asked, S::Asked, S::Blank},
      {-3.75f, 3.75f, S::LeftEdge, S::Asked, S::Asked, S::Asked, S::Asked, S::Asked, S::RightEdge},
      {0.0f, 4.00f, S::Blank, S::Blank, S::Blank, S::LeftEdge, S::Asked, S::Asked, S::Asked},
      {-4.0f, 0.0f, S::Asked, S::Asked, S::Asked, S::RightEdge, S::Blank, S::Blank, S::Blank},
      {0.0f, 0.0f, S::Blank, S::Blank, S::Blank, S::RightEdge, S::Blank, S::Blank, S::Blank},
      {0.50f, 7.00f, S::Blank, S::Blank, S::Blank, S::Blank, S::Asked, S::Asked, S::Asked},
      {-7.0f, -0.5f, S::Asked, S::Asked, S::Asked, S::Blank, S::Blank, S::Blank, S::Blank},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.left) + " " + std::to_string(c.right));
    const LevellingRecord l = edges(c.left, c.right);
    EXPECT_EQ(fixedOffsetSource(-3.75f, l), c.l375);
    EXPECT_EQ(fixedOffsetSource(-2.50f, l), c.l250);
    EXPECT_EQ(fixedOffsetSource(-1.25f, l), c.l125);
    EXPECT_EQ(axisReadingSource(l), c.axis);
    EXPECT_EQ(fixedOffsetSource(1.25f, l), c.r125);
    EXPECT_EQ(fixedOffsetSource(2.50f, l), c.r250);
    EXPECT_EQ(fixedOffsetSource(3.75f, l), c.r375);
  }
  const LevellingRecord l = edges(-3.75f, 3.75f);
  EXPECT_EQ(readingOfSource(S::LeftEdge, l), 1.5f);
  EXPECT_EQ(readingOfSource(S::RightEdge, l), 1.7f);
  EXPECT_TRUE(isBlank(readingOfSource(S::Blank, l)));
}

// One zero slope is accepted beside a slope of either sign, and negative zero counts as zero; two
// zeros or two positive slopes are refused.
TEST(FormRules, CrossSlopesOfARoad) {
  EXPECT_TRUE(slopePairAccepted(-2, -2));
  EXPECT_TRUE(slopePairAccepted(-2, 2));
  EXPECT_TRUE(slopePairAccepted(6, -6));
  EXPECT_TRUE(slopePairAccepted(0, -2));
  EXPECT_TRUE(slopePairAccepted(-0.0f, 2));
  EXPECT_FALSE(slopePairAccepted(0, 0));
  EXPECT_FALSE(slopePairAccepted(1, 1));
}

}  // namespace
