#pragma once
// The small stretch whose measurements the measurement tests work out by
// hand, as its LONREGUL.DAT and REGTRANS.DAT records.
//
// Profiles A 12+980, B 13+020, C 13+060 (kilometre 12 is 1000 m), two points
// between each pair:
//            A     12+990  13+005  B     13+030  13+045  C
// distance   0     10      25      40    50      65      80
// width      6     6       7       8     8       6       6
// wearing    50    50      50      60    50      50      50   (intermediate 40 throughout)
// base 2     0     0       0       0     0       0       20
// area       0.1                   0.3                   0.2

#include <vector>

#include "store/profile_key.h"
#include "store/records.h"

// A point of LONREGUL.DAT: its usable width and layers (intermediate 40 mm).
inline LongitudinalRecord measuredPoint(const ProfileKey& k, float width, float wearing, float base2) {
  LongitudinalRecord l;
  l.profileKey = k;
  l.usableWidth = width;
  l.thicknessWearing = wearing;
  l.thicknessIntermediate = 40;
  l.thicknessBase2 = base2;
  return l;
}

inline RegularizationRecord profileArea(const ProfileKey& k, float area) {
  RegularizationRecord r;
  r.profileKey = k;
  r.regularizationArea = area;
  return r;
}

// In an order that is not road order: the files are read through their indexes.
inline std::vector<LongitudinalRecord> workedStretchPoints() {
  return {measuredPoint(makeKey(" 13+ 060.00"), 6, 50, 20), measuredPoint(makeKey(" 12+ 980.00"), 6, 50, 0),
          measuredPoint(makeKey(" 12+ 990.00"), 6, 50, 0),  measuredPoint(makeKey(" 13+ 005.00"), 7, 50, 0),
          measuredPoint(makeKey(" 13+ 020.00"), 8, 60, 0),  measuredPoint(makeKey(" 13+ 030.00"), 8, 50, 0),
          measuredPoint(makeKey(" 13+ 045.00"), 6, 50, 0)};
}
inline std::vector<RegularizationRecord> workedStretchAreas() {
  return {profileArea(makeKey(" 13+ 020.00"), 0.3f), profileArea(makeKey(" 12+ 980.00"), 0.1f),
          profileArea(makeKey(" 13+ 060.00"), 0.2f)};
}
