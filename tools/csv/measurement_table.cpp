/*
 * Builds the measurement table as CSV text in memory: it opens the stretch, resolves the kilometre
 * lengths, checks the densities when they are given, and only then formats the rows. Headings and
 * cells come from separate functions that walk the same arrays and test the same column options,
 * so their order has to change together. A refusal at any step leaves the bytes empty.
 */
#include "tools/csv/measurement_table.h"

#include <array>
#include <vector>

#include "tools/cli/km_length_refusal.h"
#include "tools/cli/typed_values.h"
#include "tools/csv/csv_text.h"
#include "tools/csv/key_cells.h"
#include "tools/csv/number_cells.h"
#include "store/record_fields.h"
#include "platform/file_system.h"
#include "store/file_names.h"

namespace {

using L = LongitudinalRecord;
// The headings, the profile cells and the number of blanks in the totals row all follow this
// array, so a field added here moves the three together.
constexpr float L::*kWidthAndLayers[] = {&L::usableWidth, &L::thicknessWearing, &L::thicknessIntermediate,
                                         &L::thicknessBase1, &L::thicknessBase2};

// Ties a column name to the member it prints, so that heading and value cannot drift apart.
struct Quantity {
  std::string_view name;
  double Measurements::*member;
};
constexpr Quantity kQuantities[] = {
    {"surface_m2", &Measurements::surface},     {"wearing_m3", &Measurements::wearing},
    {"intermediate_m3", &Measurements::intermediate}, {"base1_m3", &Measurements::base1},
    {"base2_m3", &Measurements::base2},         {"total_m3", &Measurements::total},
    {"regularization_m3", &Measurements::regularization},
};
// The layers as --density names them, in the order of the measurements' layers.
constexpr std::array<std::string_view, 4> kLayers = {"wearing", "intermediate", "base1", "base2"};
// In the order of the elements of Measurements::tackCoat, which addQuantityCells writes by
// position alone.
constexpr std::array<std::string_view, 4> kTackCoatColumns = {"tackCoatWearing_m2", "tackCoatIntermediate_m2",
                                                               "tackCoatBase1_m2", "tackCoatBase2_m2"};

// The quantity columns of one interval (or of the running totals, prefixed).
std::vector<std::string> quantityNames(const MeasurementColumns& c, const std::string& prefix) {
  // The names must come out in the order in which addQuantityCells pushes its cells. With both
  // options on, one set has 7 + 5 + 5 = 17 columns, each optional group being four layers and
  // their sum.
  std::vector<std::string> names;
  for (const Quantity& q : kQuantities) names.push_back(prefix + std::string(q.name));
  if (c.densities) {
    for (std::string_view layer : kLayers) names.push_back(prefix + std::string(layer) + "_t");
    names.push_back(prefix + "total_t");
  }
  if (c.tackCoat) {
    for (std::string_view column : kTackCoatColumns) names.push_back(prefix + std::string(column));
    names.push_back(prefix + "tackCoat_m2");
  }
  return names;
}

// The length of this list is the width of the table. Without options it is 2 + 5 + 7 + 7 = 21
// cells; with densities and tack coat, 2 + 5 + 17 + 17 = 41.
std::vector<std::string> headerCells(const MeasurementColumns& c) {
  std::vector<std::string> cells{std::string(kKeyColumn), "distance_m"};
  for (float L::*member : kWidthAndLayers) cells.emplace_back(fieldName(member));
  for (std::string& name : quantityNames(c, "")) cells.push_back(std::move(name));
  for (std::string& name : quantityNames(c, "cumulative_")) cells.push_back(std::move(name));
  return cells;
}

// Tonnes are derived from the volumes of m on each call, so cumulative tonnes come from cumulative
// volumes, not from adding up the interval cells.
void addQuantityCells(std::vector<std::string>& cells, const Measurements& m, const MeasurementColumns& c) {
  for (const Quantity& q : kQuantities) cells.push_back(doubleCell(m.*q.member, c.decimalComma));
  if (c.densities) {
    const LayerTonnes t = tonnesOf(m, *c.densities);
    for (double layer : t.layers) cells.push_back(doubleCell(layer, c.decimalComma));
    cells.push_back(doubleCell(t.total, c.decimalComma));
  }
  if (c.tackCoat) {
    for (double area : m.tackCoat) cells.push_back(doubleCell(area, c.decimalComma));
    // Added strictly left to right: another grouping could change the last bits of the double, and
    // the shortest round-trip form would show it.
    cells.push_back(doubleCell(((m.tackCoat[0] + m.tackCoat[1]) + m.tackCoat[2]) + m.tackCoat[3], c.decimalComma));
  }
}

// A layer laid somewhere in the stretch needs its density: tonnes that
// leave out a mix would pass for a budget's whole quantity.
std::optional<std::string> missingDensity(const Measurements& stretch, const LayerDensities& densities) {
  // Index k must mean the same layer here, in densities and in kLayers. With volumes {12, 0, 30,
  // 0} and densities {2.4, 0, 0, 0}, k = 1 passes because nothing is laid, and k = 2 is refused,
  // naming base1.
  const std::array<double, 4> volumes = {stretch.wearing, stretch.intermediate, stretch.base1, stretch.base2};
  for (std::size_t k = 0; k < volumes.size(); ++k)
    if (volumes[k] != 0 && densities[k] == 0)
      return "--density: no density for " + std::string(kLayers[k]) + ", which the stretch has (" +
             doubleCell(volumes[k], false) + " m3)";
  return std::nullopt;
}

// Needs a stretch with at least one profile, since the first key and the last running total are
// taken unconditionally.
std::string tableBytes(LongitudinalFiles& files, const KmLengthTable& lengths, const MeasurementColumns& c) {
  // A decimal comma rules out the comma as separator.
  const char separator = c.decimalComma ? ';' : ',';
  std::string bytes = csvLine(headerCells(c), separator);
  const auto n = static_cast<std::int32_t>(files.regularizationIndex.size());
  const ProfileKey& origin = files.regularizationIndex.front().key;
  // From the origin to each profile, the stretch's own walk: the last row is its measurement.
  const std::vector<Measurements> runningTotals = measureByProfile(files, lengths, wholeStretch(files));
  // Declared outside the loop because the totals row repeats the last profile's distance.
  double distance = 0;
  for (std::int32_t p = 1; p <= n; ++p) {
    LongitudinalRecord point;
    // Each profile spans three consecutive entries of longitudinalIndex and the first is read: p =
    // 1 gives position 0, p = 2 gives 3, p = 3 gives 6.
    readRecord(files.longitudinal, files.longitudinalIndex[static_cast<std::size_t>(3 * p - 3)].record, point);
    // The first profile's interval is the empty range 1..1, which measures 0.
    const Measurements interval = measure(files, lengths, betweenProfiles(p > 1 ? p - 1 : 1, p));
    // Measured from the origin for every row instead of summed, so the rounding to centimetres in
    // one cell does not carry into the next.
    distance = profileDistance(lengths, origin, point.profileKey);
    std::vector<std::string> cells{keyCell(point.profileKey), centimetreCell(distance, c.decimalComma)};
    for (float L::*member : kWidthAndLayers) cells.push_back(singleCell(point.*member, c.decimalComma));
    addQuantityCells(cells, interval, c);
    addQuantityCells(cells, runningTotals[static_cast<std::size_t>(p - 1)], c);
    bytes += csvLine(cells, separator);
  }
  // The totals: the stretch's measurement, what the measurement screen shows;
  // no width, thickness or running total of their own.
  std::vector<std::string> cells{"TOTAL", centimetreCell(distance, c.decimalComma)};
  // Empty cells under the width and thickness columns keep the quantities that follow under their
  // headings.
  cells.resize(cells.size() + std::size(kWidthAndLayers));
  addQuantityCells(cells, runningTotals.back(), c);
  // Pads the cumulative columns with empty cells up to the header's width: without options, 2 + 5
  // + 7 = 14 cells grow to 21.
  cells.resize(headerCells(c).size());
  return bytes + csvLine(cells, separator);
}

}  // namespace

MeasurementTable measurementTable(const std::string& workingDirectory, const std::map<int, double>& kmLengths,
                                  const MeasurementColumns& columns) {
  LongitudinalFiles files;
  if (!openMeasuredStretch(workingDirectory, files)) return {{}, "LONREGUL.DAT and REGTRANS.DAT hold no computed stretch"};
  MeasurementTable table;
  KmLengthTable lengths;
  // Has to come first: it receives the empty lengths table that both later branches measure with.
  if (auto refusal = kmLengthsRefusal(files.regularizationIndex, kmLengths, lengths)) {
    table.refusal = *refusal;
  } else if (auto missing = columns.densities
                                ? missingDensity(measure(files, lengths, wholeStretch(files)), *columns.densities)
                                : std::nullopt) {
    table.refusal = *missing;
  } else {
    table.bytes = tableBytes(files, lengths, columns);
  }
  closeLongitudinalFiles(files);
  return table;
}

// Takes items off the front of the list until no comma is left. "wearing=2.45,base1=2.35" gives
// {2.45, 0, 2.35, 0}. An empty list or a trailing comma leaves an empty item, which matches no
// layer and is refused. After a refusal densities may hold the items already read, so use it only
// when nothing is returned.
std::optional<std::string> parseDensities(std::string_view list, LayerDensities& densities) {
  densities = {};
  std::array<bool, 4> given{};
  while (true) {
    const std::size_t comma = list.find(',');
    const std::string_view item = list.substr(0, comma);
    const std::size_t equals = item.find('=');
    const std::string_view name = item.substr(0, equals);
    std::size_t k = 0;
    while (k < kLayers.size() && kLayers[k] != name) ++k;
    // The decimal comma is off because commas separate the items here.
    const std::optional<DecimalCell> d =
        equals == std::string_view::npos ? std::nullopt : decimalCell(item.substr(equals + 1), false);
    // A missing number or a sign of either kind becomes 0, which the range test below refuses, so
    // "+2.4" is turned down like "-2.4".
    const double value = d && !d->sign ? decimalValue(*d) : 0;
    if (k == kLayers.size() || given[k] || !(value > 0 && value < 100))
      return "--density: " + quotedText(item) + " is not LAYER=T/M3 (wearing, intermediate, base1 or base2, " +
             "once each, a density over 0 with a decimal point)";
    given[k] = true;
    densities[k] = value;
    if (comma == std::string_view::npos) return std::nullopt;
    list.remove_prefix(comma + 1);
  }
}
