/*
 * Writes the outcome of a finished grade as text: the figures as name and value lines, and the
 * points as a comma-separated table. Both take their numbers through one formatter, so a value
 * reads the same in either. Only the saving and the raises are worked out here; the rest is passed
 * on as measured.
 */
#include "tools/grade/grade_output.h"

#include <cstdio>
#include <limits>

#include "tools/csv/csv_text.h"
#include "tools/csv/key_cells.h"

namespace {

// Seventeen significant digits let a double be read back to the same value, so 0.1 is written
// 0.10000000000000001. An infinite K, from a line without a crest or sag, comes out in the C
// library's own spelling of infinity.
std::string number(double value) {
  char text[40];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

// What was saved against the classic mix; nothing raised by either is no saving.
double savingPercent(const GradeFigures& f) {
  // Guards the division: with no classic raise, any optimal raise is an infinitely bad saving.
  // Otherwise 200 against 150 m3 gives 25, and 200 against 250 gives -25.
  if (f.classicRaiseVolume == 0) return f.optimalRaiseVolume == 0 ? 0.0 : -std::numeric_limits<double>::infinity();
  return 100.0 * (f.classicRaiseVolume - f.optimalRaiseVolume) / f.classicRaiseVolume;
}

}  // namespace

std::string figureLines(const GradeFigures& f) {
  const struct {
    const char* name;
    double value;
  } lines[] = {{"kc", f.kc},
               {"ks", f.ks},
               {"classic_raise_volume", f.classicRaiseVolume},
               {"optimal_raise_volume", f.optimalRaiseVolume},
               {"saving_percent", savingPercent(f)},
               {"classic_regularization_volume", f.classicRegularizationVolume},
               {"optimal_regularization_volume", f.optimalRegularizationVolume},
               {"classic_max_raise", f.classicMaxRaise},
               {"optimal_max_raise", f.optimalMaxRaise},
               {"classic_min_k_crest", f.classicSharpest.crest},
               {"classic_min_k_sag", f.classicSharpest.sag},
               {"optimal_min_k_crest", f.optimalSharpest.crest},
               {"optimal_min_k_sag", f.optimalSharpest.sag}};
  std::string out;
  for (const auto& line : lines) out += std::string(line.name) + " " + number(line.value) + "\n";
  return out;
}

std::string pointTable(const GradeOutcome& outcome) {
  std::string out =
      csvLine({std::string(kKeyColumn), "y", "classic_z", "optimal_z", "classic_raise", "optimal_raise"}, ',');
  // The levels are matched to the points by position, so optimal must hold a level for every
  // point.
  for (std::size_t i = 0; i < outcome.points.size(); ++i) {
    const GradePoint& p = outcome.points[i];
    const double z = outcome.optimal[i];
    out += csvLine({keyCell(p.key), number(p.y), number(p.classicZ), number(z), number(p.classicZ - p.y),
                    number(z - p.y)},
                   ',');
  }
  return out;
}
