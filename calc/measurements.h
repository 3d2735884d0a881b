#pragma once
// Quantities of the works by the average-end-area rule: layer volumes,
// surface to regularize, regularization volume.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "calc/longitudinal_preparation.h"
#include "platform/cp850.h"
#include "store/km_lengths.h"

// Opens LONREGUL.DAT and REGTRANS.DAT of the working directory (DOS form)
// with their indexes, for measuring: false, with nothing left open, when
// either is missing or they do not hold one computed stretch (profile, two
// intermediate points, profile, ...).
bool openMeasuredStretch(const std::string& workingDirectory, LongitudinalFiles& files);

// 1-based positions: i1..i2 in the LONREGUL index, p1..p2 in the REGTRANS index.
struct MeasurementRange {
  std::int32_t i1 = 1, i2 = 1, p1 = 1, p2 = 1;
};
MeasurementRange wholeStretch(const LongitudinalFiles& files);
// Profiles p1..p2 (1-based positions in the REGTRANS index): the p-th profile
// is at LONREGUL position 3p - 2.
MeasurementRange betweenProfiles(std::int32_t p1, std::int32_t p2);
// 1-based position of a profile key in the REGTRANS index, searched from the
// first entry; 0 when the key is not a profile.
std::int32_t profilePosition(const ProfileKey& key, const IndexArray& regularizationIndex);

struct Measurements {
  double wearing = 0, intermediate = 0, base1 = 0, base2 = 0;  // m3
  double total = 0;                                            // m3
  double surface = 0;                                          // m2
  double regularization = 0;                                   // m3
  // The surface under each layer where it is laid, the tack coat it takes
  // (m2): wearing, intermediate, base 1, base 2.
  std::array<double, 4> tackCoat{};
  friend bool operator==(const Measurements&, const Measurements&) = default;
};

// The bulk density of each layer's mix (t/m3), in the order of the tack coat.
using LayerDensities = std::array<double, 4>;
struct LayerTonnes {
  std::array<double, 4> layers{};  // t
  double total = 0;                // t
};
LayerTonnes tonnesOf(const Measurements& m, const LayerDensities& densities);

Measurements measure(LongitudinalFiles& files, const KmLengthTable& table, const MeasurementRange& range);
// The running measurement at every profile of the range, in one walk: element
// k is what measure gives from the range's first profile to the profile k
// after it, the last one the range's own.
std::vector<Measurements> measureByProfile(LongitudinalFiles& files, const KmLengthTable& table,
                                           const MeasurementRange& range);

// A picture of as many "#" as the text of the value's integer part (the
// largest integer not above it) takes with its sign position, then the tail.
Text measurementPicture(double value, std::string_view tail);

// The five volume lines share the picture of the total.
struct MeasurementPictures {
  Text volume, surface, regularization;
};
MeasurementPictures measurementPictures(const Measurements& m);
