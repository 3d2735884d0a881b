#pragma once
// MEDICIONES.csv: the quantities of the works profile by profile, for the
// interval from the previous profile and as running totals from the origin,
// taken by the measurements themselves, and a last row of the stretch's
// totals. For a budget, the tonnes of each layer's mix and the tack coat
// under each layer.

#include <map>
#include <optional>
#include <string>

#include "calc/measurements.h"

struct MeasurementColumns {
  bool decimalComma = false;
  // --density: the tonnes of each layer and of all four.
  std::optional<LayerDensities> densities;
  // --tack-coat: the surface under each layer laid.
  bool tackCoat = false;
};

struct MeasurementTable {
  std::string bytes;     // the CSV text
  std::string refusal;   // why there is none: no computed stretch, a length or a density missing
};

// From LONREGUL.DAT and REGTRANS.DAT of the working directory (DOS form).
MeasurementTable measurementTable(const std::string& workingDirectory, const std::map<int, double>& kmLengths,
                                  const MeasurementColumns& columns);

// "wearing=2.45,base1=2.35": the layers by their column names, each a
// density over 0 and under 100 t/m3 with a decimal point, none twice; what
// is refused, or nothing. Layers not named get 0.
std::optional<std::string> parseDensities(std::string_view list, LayerDensities& densities);
