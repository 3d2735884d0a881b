#pragma once
// The staff-reading points of one profile, put in order across the road.

#include <array>
#include <vector>

#include "store/records.h"

struct OffsetPoint {
  float offset = 0;
  float value = 0;
};

// The simple exchange sort: points with equal offsets are never exchanged.
// For the few points of one levelling, in the order the form takes them.
void sortPointsByOffset(std::vector<OffsetPoint>& points);
// In n log n for any number of points (a survey's): by offset, then by
// value, so that points at one offset come out together whatever their order.
void sortByOffset(std::vector<OffsetPoint>& points);

// The fixed offsets across the road, left to right, with the reading and the
// regularization thickness each has in its record.
inline constexpr std::array<float, 7> kFixedOffsets = {-3.75f, -2.50f, -1.25f, 0.0f, 1.25f, 2.50f, 3.75f};
inline constexpr std::array<float LevellingRecord::*, 7> kFixedReadings = {
    &LevellingRecord::readingLeft375,  &LevellingRecord::readingLeft250,  &LevellingRecord::readingLeft125,
    &LevellingRecord::axisReading,     &LevellingRecord::readingRight125, &LevellingRecord::readingRight250,
    &LevellingRecord::readingRight375};
inline constexpr std::array<float RegularizationRecord::*, 7> kFixedThicknesses = {
    &RegularizationRecord::thicknessLeft375,  &RegularizationRecord::thicknessLeft250,
    &RegularizationRecord::thicknessLeft125,  &RegularizationRecord::thicknessAxis,
    &RegularizationRecord::thicknessRight125, &RegularizationRecord::thicknessRight250,
    &RegularizationRecord::thicknessRight375};

// The levelled points of a profile: both edges and every fixed offset read,
// a blank reading and a repeat of a point already taken left out, sorted
// across the road.
std::vector<OffsetPoint> levelledPoints(const LevellingRecord& l);
