#include "tools/csv/measurement_table.h"

#include <vector>

#include "calc/measurements.h"
#include "tools/cli/km_length_refusal.h"
#include "tools/csv/csv_text.h"
#include "tools/csv/key_cells.h"
#include "tools/csv/number_cells.h"
#include "store/record_fields.h"
#include "platform/file_system.h"
#include "store/file_names.h"

namespace {

using L = LongitudinalRecord;
constexpr float L::*kWidthAndLayers[] = {&L::usableWidth, &L::thicknessWearing, &L::thicknessIntermediate,
                                         &L::thicknessBase1, &L::thicknessBase2};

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

std::vector<std::string> headerCells() {
  std::vector<std::string> cells{std::string(kKeyColumn), "distance_m"};
  for (float L::*member : kWidthAndLayers) cells.emplace_back(fieldName(member));
  for (const Quantity& q : kQuantities) cells.emplace_back(q.name);
  for (const Quantity& q : kQuantities) cells.push_back("cumulative_" + std::string(q.name));
  return cells;
}

// LONREGUL.DAT holds profile, two intermediate points, profile, ... and the
// p-th profile of REGTRANS.DAT at position 3p - 2.
bool holdsComputedStretch(const LongitudinalFiles& files) {
  const std::size_t n = files.regularizationIndex.size();
  if (n == 0 || files.longitudinalIndex.size() != 3 * n - 2) return false;
  for (std::size_t p = 0; p < n; ++p)
    if (files.longitudinalIndex[3 * p].key != files.regularizationIndex[p].key) return false;
  return true;
}

}  // namespace

MeasurementTable measurementTable(const std::string& workingDirectory, const std::map<int, double>& kmLengths,
                                  bool decimalComma) {
  const std::string longitudinalPath = dataFilePath(workingDirectory, kLongitudinalFile);
  const std::string regularizationPath = dataFilePath(workingDirectory, kRegularizationFile);
  const std::string noStretch = "LONREGUL.DAT and REGTRANS.DAT hold no computed stretch";
  if (!fileExists(longitudinalPath) || !fileExists(regularizationPath)) return {{}, noStretch};
  LongitudinalFiles files;
  openIndexedFile(files.longitudinal, files.longitudinalIndex, longitudinalPath, LongitudinalRecord::length);
  openIndexedFile(files.regularization, files.regularizationIndex, regularizationPath, RegularizationRecord::length);
  MeasurementTable table;
  KmLengthTable lengths;
  if (!holdsComputedStretch(files)) {
    table.refusal = noStretch;
  } else if (auto refusal = kmLengthsRefusal(files.regularizationIndex, kmLengths, lengths)) {
    table.refusal = *refusal;
  } else {
    const char separator = decimalComma ? ';' : ',';
    table.bytes = csvLine(headerCells(), separator);
    const auto n = static_cast<std::int32_t>(files.regularizationIndex.size());
    const ProfileKey& origin = files.regularizationIndex.front().key;
    // From the origin to each profile, the stretch's own walk: the last row is its measurement.
    const std::vector<Measurements> runningTotals = measureByProfile(files, lengths, wholeStretch(files));
    for (std::int32_t p = 1; p <= n; ++p) {
      LongitudinalRecord point;
      readRecord(files.longitudinal, files.longitudinalIndex[static_cast<std::size_t>(3 * p - 3)].record, point);
      // The first profile's interval is the empty range 1..1, which measures 0.
      const Measurements interval = measure(files, lengths, betweenProfiles(p > 1 ? p - 1 : 1, p));
      const Measurements& running = runningTotals[static_cast<std::size_t>(p - 1)];
      std::vector<std::string> cells{keyCell(point.profileKey),
                                     doubleCell(profileDistance(lengths, origin, point.profileKey), decimalComma)};
      for (float L::*member : kWidthAndLayers) cells.push_back(singleCell(point.*member, decimalComma));
      for (const Quantity& q : kQuantities) cells.push_back(doubleCell(interval.*q.member, decimalComma));
      for (const Quantity& q : kQuantities) cells.push_back(doubleCell(running.*q.member, decimalComma));
      table.bytes += csvLine(cells, separator);
    }
  }
  closeLongitudinalFiles(files);
  return table;
}
