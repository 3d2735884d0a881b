#pragma once
// The record kinds of the data files. In memory a record is a plain struct;
// it is encoded field by field at the file boundary (little-endian singles at
// fixed offsets). A missing number is BlankValue: the four bytes 0x20, tested
// by its bytes, never by its value.

#include <bit>
#include <cstdint>

#include "store/profile_key.h"

inline constexpr std::uint32_t kBlankBits = 0x20202020u;
inline float blankValue() { return std::bit_cast<float>(kBlankBits); }
inline bool isBlank(float field) { return std::bit_cast<std::uint32_t>(field) == kBlankBits; }

struct GeometryRecord {
  static constexpr int length = 35;
  ProfileKey profileKey;
  float carriagewayWidthLeft = 0, carriagewayWidthRight = 0;
  float shoulderWidthLeft = 0, shoulderWidthRight = 0;
  float crossSlopeLeft = 0, crossSlopeRight = 0;
};

struct LevellingRecord {
  static constexpr int length = 79;
  ProfileKey profileKey;
  float referenceLevel = 0, referenceReading = 0;
  float axisReading = 0;
  float leftEdgeOffset = 0, leftEdgeReading = 0;
  float usableLeftOffset = 0, usableLeftReading = 0;
  float readingLeft375 = 0, readingLeft250 = 0, readingLeft125 = 0;
  float rightEdgeOffset = 0, rightEdgeReading = 0;
  float usableRightOffset = 0, usableRightReading = 0;
  float readingRight125 = 0, readingRight250 = 0, readingRight375 = 0;
};

struct AxisLevelRecord {
  static constexpr int length = 27;
  ProfileKey profileKey;
  float referenceLevel = 0, referenceReading = 0;
  float axisReading = 0;
  float leftEdgeOffset = 0;
};

// An axis point levelled at the existing carriageway's left edge, because the
// axis could not be read, holds -(edge reading + 1) as its axis reading.
inline bool readAtLeftEdge(const AxisLevelRecord& r) { return r.axisReading < 0; }
inline double leftEdgeReading(const AxisLevelRecord& r) { return -(static_cast<double>(r.axisReading) + 1.0); }
inline float storedLeftEdgeReading(float edgeReading) { return static_cast<float>(-1.0 - edgeReading); }

struct RegularizationRecord {
  static constexpr int length = 67;
  ProfileKey profileKey;
  float existingAxisLevel = 0, regularizedAxisLevel = 0;
  float thicknessAxis = 0;
  float usableLeftOffset = 0, thicknessUsableLeft = 0;
  float thicknessLeft375 = 0, thicknessLeft250 = 0, thicknessLeft125 = 0;
  float usableRightOffset = 0, thicknessUsableRight = 0;
  float thicknessRight125 = 0, thicknessRight250 = 0, thicknessRight375 = 0;
  float regularizationArea = 0;
};

struct IntermediateRegularizationRecord {
  static constexpr int length = 39;
  ProfileKey profileKey;
  float existingAxisLevel = 0, regularizedAxisLevel = 0;
  float thicknessAxis = 0;
  float usableLeftOffset = 0, thicknessUsableLeft = 0;
  float usableRightOffset = 0, thicknessUsableRight = 0;
};

struct LongitudinalRecord {
  static constexpr int length = 51;
  ProfileKey profileKey;
  float usableWidth = 0, existingAxisLevel = 0;
  float axisLevelBefore = 0, finalAxisLevel = 0;
  float axisSlope = 0, slopeDifference = 0;
  float thicknessWearing = 0, thicknessIntermediate = 0, thicknessBase1 = 0, thicknessBase2 = 0;
};

struct ThicknessRecord {
  static constexpr int length = 27;
  ProfileKey profileKey;
  float thicknessWearing = 0, thicknessIntermediate = 0, thicknessBase1 = 0, thicknessBase2 = 0;
};

// Byte images. encode writes exactly T::length bytes; decode reads them.
void encodeRecord(const GeometryRecord& r, std::uint8_t* out);
void encodeRecord(const LevellingRecord& r, std::uint8_t* out);
void encodeRecord(const AxisLevelRecord& r, std::uint8_t* out);
void encodeRecord(const RegularizationRecord& r, std::uint8_t* out);
void encodeRecord(const IntermediateRegularizationRecord& r, std::uint8_t* out);
void encodeRecord(const LongitudinalRecord& r, std::uint8_t* out);
void encodeRecord(const ThicknessRecord& r, std::uint8_t* out);
void decodeRecord(const std::uint8_t* in, GeometryRecord& r);
void decodeRecord(const std::uint8_t* in, LevellingRecord& r);
void decodeRecord(const std::uint8_t* in, AxisLevelRecord& r);
void decodeRecord(const std::uint8_t* in, RegularizationRecord& r);
void decodeRecord(const std::uint8_t* in, IntermediateRegularizationRecord& r);
void decodeRecord(const std::uint8_t* in, LongitudinalRecord& r);
void decodeRecord(const std::uint8_t* in, ThicknessRecord& r);
