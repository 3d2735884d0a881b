#pragma once
// MEDICIONES.csv: the quantities of the works profile by profile, for the
// interval from the previous profile and as running totals from the origin,
// taken by the measurements themselves.

#include <map>
#include <string>

struct MeasurementTable {
  std::string bytes;     // the CSV text
  std::string refusal;   // why there is none: no computed stretch, a length missing
};

// From LONREGUL.DAT and REGTRANS.DAT of the working directory (DOS form).
MeasurementTable measurementTable(const std::string& workingDirectory, const std::map<int, double>& kmLengths,
                                  bool decimalComma);
