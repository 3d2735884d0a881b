/*
 * Measures surfaces and volumes along the axis by averaging the values at two neighbouring points
 * and multiplying by the distance between them. A stretch is opened and checked for its fixed
 * pattern of one profile and two intermediate points, because the ranges convert profile numbers
 * to point positions by arithmetic alone. One walk then accumulates the quantities, first over the
 * points and then over the profiles, and reports running values through two callbacks. The totals
 * and the per-profile list both come from that walk, so they agree. Tonnes and print pictures are
 * derived from the finished measurements.
 */
#include "calc/measurements.h"

#include "calc/record_cache.h"
#include "platform/file_system.h"
#include "store/file_names.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// LONREGUL.DAT holds profile, two intermediate points, profile, ... and the
// p-th profile of REGTRANS.DAT at position 3p - 2.
bool holdsComputedStretch(const LongitudinalFiles& files) {
  const std::size_t n = files.regularizationIndex.size();
  // Three profiles need 3 * 3 - 2 = 7 points. The test for zero comes first because the unsigned
  // subtraction would wrap.
  if (n == 0 || files.longitudinalIndex.size() != 3 * n - 2) return false;
  // Counted from 0, profile p sits at 3 * p; the matching keys prove that both files describe the
  // same profiles in the same order.
  for (std::size_t p = 0; p < n; ++p)
    if (files.longitudinalIndex[3 * p].key != files.regularizationIndex[p].key) return false;
  return true;
}

}  // namespace

bool openMeasuredStretch(const std::string& workingDirectory, LongitudinalFiles& files) {
  const std::string longitudinalPath = dataFilePath(workingDirectory, kLongitudinalFile);
  const std::string regularizationPath = dataFilePath(workingDirectory, kRegularizationFile);
  // Only read: a folder without them gets no empty files.
  if (!fileExists(longitudinalPath) || !fileExists(regularizationPath)) return false;
  openIndexedFile(files.longitudinal, files.longitudinalIndex, longitudinalPath, LongitudinalRecord::length);
  openIndexedFile(files.regularization, files.regularizationIndex, regularizationPath, RegularizationRecord::length);
  if (holdsComputedStretch(files)) return true;
  closeLongitudinalFiles(files);
  return false;
}

MeasurementRange wholeStretch(const LongitudinalFiles& files) {
  // With empty indexes the ends become 0 while the starts stay 1, which measurable rejects.
  return {1, static_cast<std::int32_t>(files.longitudinalIndex.size()), 1,
          static_cast<std::int32_t>(files.regularizationIndex.size())};
}

// Profiles 2 to 4 give the points 4 to 10.
MeasurementRange betweenProfiles(std::int32_t p1, std::int32_t p2) { return {3 * p1 - 2, 3 * p2 - 2, p1, p2}; }

std::int32_t profilePosition(const ProfileKey& key, const IndexArray& regularizationIndex) {
  for (std::size_t p = 0; p < regularizationIndex.size(); ++p)
    if (regularizationIndex[p].key == key) return static_cast<std::int32_t>(p) + 1;
  return 0;
}

namespace {

using Layers = std::array<float, 4>;

// Width in metres times thickness in millimetres; walk takes out the factor of 1000 when it
// averages two of these.
Layers layerProducts(const LongitudinalRecord& r) {
  return {r.usableWidth * r.thicknessWearing, r.usableWidth * r.thicknessIntermediate,
          r.usableWidth * r.thicknessBase1, r.usableWidth * r.thicknessBase2};
}

// The width each layer covers at a point: the usable width where the layer
// is laid, none where its thickness is 0.
std::array<double, 4> layerWidths(const LongitudinalRecord& r) {
  // A blank thickness counts as not laid, the same as 0.
  const auto laid = [&](float thickness) { return thickness > 0 && !isBlank(thickness) ? r.usableWidth : 0.0; };
  return {laid(r.thicknessWearing), laid(r.thicknessIntermediate), laid(r.thicknessBase1), laid(r.thicknessBase2)};
}

}  // namespace

namespace {

// The starts are checked at both ends because walk reads their records unconditionally. The range
// ends are checked only from above: an end before its start just leaves the loop without a turn.
bool measurable(const LongitudinalFiles& files, const MeasurementRange& range) {
  const auto points = static_cast<std::int32_t>(files.longitudinalIndex.size());
  const auto profiles = static_cast<std::int32_t>(files.regularizationIndex.size());
  return range.i1 >= 1 && range.i1 <= points && range.i2 <= points && range.p1 >= 1 && range.p1 <= profiles &&
         range.p2 <= profiles;
}

// The one walk of a measurement. atPoint(j, m) follows each LONREGUL position
// j from i1 on with the surface and volumes so far; atProfile(p, volume)
// each REGTRANS position p from p1 on with the regularization so far.
template <class AtPoint, class AtProfile>
Measurements walk(LongitudinalFiles& files, const KmLengthTable& table, const MeasurementRange& range,
                  AtPoint atPoint, AtProfile atProfile) {
  Measurements m;
  std::array<double, 4> volumes{};
  // The volumes reach m only through this call, so the call at each point is needed for the
  // returned totals even when atPoint does nothing. The regularization is still 0 in these copies,
  // as its loop runs later.
  const auto soFar = [&] {
    m.wearing = volumes[0];
    m.intermediate = volumes[1];
    m.base1 = volumes[2];
    m.base2 = volumes[3];
    m.total = ((m.wearing + m.intermediate) + m.base1) + m.base2;
    return m;
  };
  LongitudinalRecord previous;
  readEntry(files.longitudinal, files.longitudinalIndex[range.i1 - 1], previous);
  Layers previousProducts = layerProducts(previous);
  atPoint(range.i1, soFar());
  for (std::int32_t j = range.i1 + 1; j <= range.i2; ++j) {
    LongitudinalRecord current;
    readEntry(files.longitudinal, files.longitudinalIndex[j - 1], current);
    const double D = profileDistance(table, previous.profileKey, current.profileKey);
    m.surface = ((static_cast<double>(previous.usableWidth) + current.usableWidth) / 2.0) * D + m.surface;
    const Layers products = layerProducts(current);
    for (std::size_t k = 0; k < volumes.size(); ++k) {
      // Dividing by 2000 takes the mean of two products and turns millimetres into metres: width 7
      // and thickness 50 at both ends give 700 / 2000 = 0.35 m2, or 35 m3 over 100 m.
      const double mean = (static_cast<double>(previousProducts[k]) + products[k]) / 2000.0;
      volumes[k] = mean * D + volumes[k];
    }
    previousProducts = products;
    // The tack coat by the same rule as the surface, over the width each layer covers.
    const std::array<double, 4> before = layerWidths(previous), after = layerWidths(current);
    // A layer laid at only one of the two points counts half its width there: 7 and 0 over 100 m
    // give 350 m2.
    for (std::size_t k = 0; k < m.tackCoat.size(); ++k)
      m.tackCoat[k] = ((before[k] + after[k]) / 2.0) * D + m.tackCoat[k];
    previous = current;
    atPoint(j, soFar());
  }

  // The regularization goes from profile to profile, skipping the intermediate points, so it needs
  // its own distances and its own previous record.
  RegularizationRecord before;
  readEntry(files.regularization, files.regularizationIndex[range.p1 - 1], before);
  atProfile(range.p1, m.regularization);
  for (std::int32_t j = range.p1 + 1; j <= range.p2; ++j) {
    RegularizationRecord current;
    readEntry(files.regularization, files.regularizationIndex[j - 1], current);
    const double D = profileDistance(table, before.profileKey, current.profileKey);
    m.regularization =
        ((static_cast<double>(before.regularizationArea) + current.regularizationArea) / 2.0) * D + m.regularization;
    before = current;
    atProfile(j, m.regularization);
  }
  return m;
}

}  // namespace

Measurements measure(LongitudinalFiles& files, const KmLengthTable& table, const MeasurementRange& range) {
  // A range outside the indexes (or empty indexes) measures nothing.
  if (!measurable(files, range)) return {};
  return walk(files, table, range, [](std::int32_t, const Measurements&) {}, [](std::int32_t, double) {});
}

std::vector<Measurements> measureByProfile(LongitudinalFiles& files, const KmLengthTable& table,
                                           const MeasurementRange& range) {
  // A reversed profile range must stop here, since the size computed below would be negative
  // before its conversion.
  if (!measurable(files, range) || range.p2 < range.p1) return {};
  std::vector<Measurements> running(static_cast<std::size_t>(range.p2 - range.p1 + 1));
  walk(
      files, table, range,
      [&](std::int32_t j, const Measurements& m) {
        // Every third point from i1 is a profile: with i1 = 4 the points 4, 7, 10 fill the
        // elements 0, 1, 2. This holds only if i1 is the position of profile p1, as wholeStretch
        // and betweenProfiles make it.
        const std::size_t k = static_cast<std::size_t>((j - range.i1) / 3);
        if ((j - range.i1) % 3 == 0 && k < running.size()) running[k] = m;
      },
      [&](std::int32_t p, double regularization) {
        // Sets one field of an element the point loop has already stored whole; in the reverse
        // order that store would put the regularization back to 0.
        running[static_cast<std::size_t>(p - range.p1)].regularization = regularization;
      });
  return running;
}

LayerTonnes tonnesOf(const Measurements& m, const LayerDensities& densities) {
  LayerTonnes t;
  const std::array<double, 4> volumes = {m.wearing, m.intermediate, m.base1, m.base2};
  // Cubic metres times t/m3; the densities must follow the same layer order as this array.
  for (std::size_t k = 0; k < volumes.size(); ++k) t.layers[k] = volumes[k] * densities[k];
  t.total = ((t.layers[0] + t.layers[1]) + t.layers[2]) + t.layers[3];
  return t;
}

Text measurementPicture(double value, std::string_view tail) {
  // Rounding down lets a negative fraction count as the next whole number: -0.5 becomes -1, one
  // digit plus the sign position.
  const double integerPart = std::floor(value);
  // Room for the largest finite double, which has 309 digits before the point.
  char digits[400];
  std::snprintf(digits, sizeof digits, "%.0f", std::fabs(integerPart));
  // The sign position: a blank for a value of zero or more, "-" below zero.
  const std::size_t width = 1 + std::char_traits<char>::length(digits);
  // 123.4 has three digits, so it gets four signs before the tail.
  return Text(width, '#') + Text(tail);
}

MeasurementPictures measurementPictures(const Measurements& m) {
  return {measurementPicture(m.total, ".###_ m3"), measurementPicture(m.surface, ".####_ m2"),
          measurementPicture(m.regularization, ".###_ m3")};
}
