#include "print/measurement_report.h"

#include <initializer_list>
#include <string>

#include "print/drawing_data.h"
#include "screen/primitives.h"
#include "store/numeric_picture.h"

namespace {

const Text kLineEnd = "\r\n";

Text blanks(int n) { return Text(static_cast<std::size_t>(n), ' '); }

// A heading line: each text from its column (1-based, the 17 blanks of the
// margin included).
Text placed(std::initializer_list<std::pair<int, std::string_view>> texts) {
  Text out;
  for (const auto& [column, text] : texts) {
    out.resize(static_cast<std::size_t>(column - 1), ' ');
    out += text;
  }
  return out + kLineEnd;
}

// The figures from the distance on, the same columns on every line: distance
// 45-52, surface 56-66, the four layers and their total 69-121, the
// regularization 128-136.
Text figures(double distance, const Measurements& m) {
  Text out = formatPicture(distance, "#####.##") + blanks(3) + formatPicture(m.surface, "######.####");
  for (double volume : {m.wearing, m.intermediate, m.base1, m.base2, m.total})
    out += blanks(2) + formatPicture(volume, "#####.###");
  return out + blanks(6) + formatPicture(m.regularization, "#####.###");
}

Text keyText(const ProfileKey& key) { return Text(key.text()); }

const Text kRule = blanks(17) + Text(119, '-') + kLineEnd;

}  // namespace

Text measurementHeadings(const ProfileKey& first, const ProfileKey& last, double length) {
  const Text stretch = Text("TRAMO :  "_cp) + keyText(first) + "  -  " + keyText(last) + "     LONGITUD :" +
                       formatPicture(length, "#####.##_ m");
  return blanks(17) + stretch + kLineEnd + "\n" +
         placed({{22, "P E R F I L E S"}, {69, "______V O L U M E N E S___E N___R E F U E R Z O______"},
                 {126, "VOLUMEN  EN"}}) +
         placed({{21, "DESDE"}, {34, "HASTA"}, {44, "DISTANCIA"}, {57, "SUPERFICIE"}, {70, "RODADURA"},
                 {79, "INTERMEDIA"}, {94, "BASE 1"}, {105, "BASE 2"}, {117, "TOTAL"}, {123, "REGULARIZACION"}}) +
         placed({{18, " pk     m"}, {31, " pk     m"}, {52, "m"}, {65, "m2"}, {76, "m3"}, {87, "m3"}, {98, "m3"},
                 {109, "m3"}, {120, "m3"}, {135, "m3"}});
}

Text measurementIntervalLine(const ProfileKey& from, const ProfileKey& to, double distance, const Measurements& m) {
  return blanks(17) + keyText(from) + blanks(2) + keyText(to) + blanks(3) + figures(distance, m) + kLineEnd;
}

Text measurementRunningLine(double distanceFromOrigin, const Measurements& m) {
  // "A ORIGEN" under the interval's last profile, its figures under the interval's.
  return blanks(17 + 13) + "A ORIGEN" + blanks(11 - 8 + 3) + figures(distanceFromOrigin, m) + kLineEnd;
}

Text measurementTotalLines(double length, const Measurements& stretch) {
  // The label across both key columns, 24 wide.
  return kRule + blanks(17) + "TOTAL  DEL  TRAMO" + blanks(24 - 17 + 3) + figures(length, stretch) + kLineEnd;
}

Text partialMeasurementsLine() {
  return blanks(17) + "MEDICIONES  PARCIALES  ENTRE  PERFILES" + kLineEnd;
}

std::optional<ComputedReport> measurementReport(Ui& ui, ProgramState& state) {
  LongitudinalFiles files;
  if (!openMeasuredStretch(state.workingDirectory, files)) {
    showNoRecords(ui);
    return std::nullopt;
  }
  const IndexArray& profiles = files.regularizationIndex;
  const ProfileKey first = profiles.front().key, last = profiles.back().key;
  // Every figure is a road distance: the lengths typed in this run or those
  // the folder remembers, or none on one kilometre.
  const KmLengthTable lengths = reportKmLengths(state.workingDirectory, state.kmLengths, first, last);
  if (!kmLengthsCover(lengths, first, last)) {
    closeLongitudinalFiles(files);
    showNothingMessage(ui, "*** FALTAN LAS LONGITUDES DE LOS KILOMETROS: EJECUCION DEL PROGRAMA ***"_cp);
    return std::nullopt;
  }
  const auto n = static_cast<std::int32_t>(profiles.size());
  const double length = profileDistance(lengths, first, last);
  ComputedReport report{measurementHeadings(first, last, length), {}};
  // The stretch's own walk gives the running totals, its last the stretch's measurement.
  const std::vector<Measurements> running = measureByProfile(files, lengths, wholeStretch(files));
  for (std::int32_t p = 2; p <= n; ++p) {
    const ProfileKey& from = profiles[static_cast<std::size_t>(p - 2)].key;
    const ProfileKey& to = profiles[static_cast<std::size_t>(p - 1)].key;
    report.groups.push_back(
        measurementIntervalLine(from, to, profileDistance(lengths, from, to),
                                measure(files, lengths, betweenProfiles(p - 1, p))) +
        measurementRunningLine(profileDistance(lengths, first, to), running[static_cast<std::size_t>(p - 1)]));
  }
  report.groups.push_back(measurementTotalLines(length, measure(files, lengths, wholeStretch(files))));
  bool titled = false;
  for (const auto& [initial, final] : state.partialMeasurements) {
    const std::int32_t p1 = profilePosition(initial, profiles), p2 = profilePosition(final, profiles);
    if (p1 == 0 || p2 < p1) continue;  // no longer a range of these files' profiles
    const Text line = measurementIntervalLine(initial, final, profileDistance(lengths, initial, final),
                                              measure(files, lengths, betweenProfiles(p1, p2)));
    report.groups.push_back(titled ? line : kRule + partialMeasurementsLine() + line);
    titled = true;
  }
  closeLongitudinalFiles(files);
  return report;
}
