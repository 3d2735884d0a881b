/*
 * Holds the table that ties each item of the print menu to its data files, line functions,
 * headings, PDF name and drawings. The menu lists the rows in table order, reportForItem turns the
 * chosen number back into a row, and the printing code reads that row to decide what to open and
 * send.
 */
#include <array>

#include "print/measurement_report.h"
#include "print/report.h"
#include "print/report_lines.h"
#include "store/file_names.h"

namespace {

// The formatter is a template argument, so each pair of record and formatter becomes a plain
// function that fits ReportRecordLine.
template <class Record, Text (*format)(const Record&)>
std::optional<Text> recordLine(DataFile& file, std::int32_t number) {
  Record record;
  // printReport skips an entry without a line and does not count it on the page.
  if (!readRecord(file, number, record)) return std::nullopt;
  return format(record);
}

constexpr ReportFile kGeometryFile{dataFile(kPlatformFile), recordLine<GeometryRecord, geometryLine>};
constexpr ReportFile kIntermediateGeometry{dataFile(kIntermediateGeometryFile),
                                           recordLine<GeometryRecord, geometryLine>};

// The array size must match the rows: a spare element would show as an empty menu item. A name
// ends in capital .PDF because dxfFileName swaps only that ending. A computed row can leave its
// headings null, since printReport returns before it would call them.
const std::array<Report, 6> kReports = {{
    {"Geometría de la Nueva Plataforma"_cp, kGeometryFile, kIntermediateGeometry, geometryHeadings, false,
     "GEOMETRIA.PDF", ReportSheets::None},
    {"Nivelación de la Calzada Existente"_cp,
     {dataFile(kLevellingFile), recordLine<LevellingRecord, levellingLine>},
     {dataFile(kAxisLevellingFile), recordLine<AxisLevelRecord, axisLevelLine>},
     levellingHeadings, false, "NIVELACION.PDF", ReportSheets::None},
    {"Espesores Estructurales en Refuerzo"_cp,
     {dataFile(kLongitudinalFile), recordLine<LongitudinalRecord, thicknessLine>},
     {},
     thicknessHeadings, false, "ESPESORES.PDF", ReportSheets::None},
    {"Espesores de Regularización Definitivos"_cp,
     {dataFile(kRegularizationFile), recordLine<RegularizationRecord, regularizationLine>},
     {dataFile(kIntermediateRegularizationFile),
      recordLine<IntermediateRegularizationRecord, intermediateRegularizationLine>},
     regularizationHeadings, true, "REGULARIZACION.PDF", ReportSheets::CrossSections},
    {"Perfiles Longitudinales"_cp,
     {dataFile(kLongitudinalFile), recordLine<LongitudinalRecord, longitudinalLine>},
     {},
     longitudinalHeadings, false, "LONGITUDINAL.PDF", ReportSheets::LongitudinalProfile},
    // The quantities of the works, computed from LONREGUL.DAT and REGTRANS.DAT.
    {"Mediciones"_cp, {}, {}, nullptr, false, "MEDICIONES.PDF", ReportSheets::None, measurementReport},
}};

}  // namespace

std::span<const Report> reports() { return kReports; }

ReportRequest reportForItem(int item, const Text& title) {
  // Item 4 gives kReports[3]. The printing functions dereference the report at once, so a null one
  // must not reach them; the menu leaves its loop on the item after the last report.
  if (item < 1 || item > static_cast<int>(kReports.size())) return {nullptr, title};
  return {&kReports[static_cast<std::size_t>(item - 1)], title};
}
