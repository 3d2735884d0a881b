/*
 * Joins the data files of a working directory by profile key into the points of the longitudinal
 * profile and the cross-sections to draw. One file leads in each case, the longitudinal file for
 * the first and the regularization file for the second; its index gives the order, and the others
 * are looked up by key. A record missing from those leaves its values unset instead of dropping
 * the profile. kmLengthsCover and reportKmLengths settle the kilometre lengths from which
 * loadLongitudinalProfile measures distances.
 */
#include "print/drawing_data.h"

#include <cstdio>
#include <map>

#include "calc/stretch_inputs.h"
#include "platform/file_system.h"
#include "store/data_file.h"
#include "store/field_rules.h"
#include "store/file_names.h"
#include "store/folder_state.h"
#include "store/index.h"
#include "store/offset_points.h"
#include "store/records.h"

namespace {

// A data file of the working directory with its sorted index. It is only
// read, so its descriptor closes itself on the way out: a close that reported
// an error could unwind out of a destructor and end the program.
struct IndexedFile {
  DataFile file;
  IndexArray index;
  IndexedFile(const std::string& workingDirectory, std::string_view name, int recordLength) {
    openIndexedFile(file, index, dataFilePath(workingDirectory, name), recordLength);
  }
  template <class Record>
  std::optional<Record> find(const ProfileKey& key) {
    Record r;
    // Record number 0 means that the key is not in the index. A record that cannot be read counts
    // as absent too, so callers have a single case to handle.
    const std::int32_t n = findRecord(key, index);
    if (n == 0 || !readRecord(file, n, r)) return std::nullopt;
    return r;
  }
  // Each record in road order with its key; one that cannot be read is passed over.
  template <class Record, class Visit>
  void forEach(Visit visit) {
    for (const IndexEntry& entry : index) {
      Record r;
      if (readRecord(file, entry.record, r)) visit(entry.key, r);
    }
  }
};

std::optional<double> unlessBlank(float value) {
  if (isBlank(value)) return std::nullopt;
  return value;
}

double layerTotal(const LongitudinalRecord& l) {
  return static_cast<double>(l.thicknessWearing) + l.thicknessIntermediate + l.thicknessBase1 + l.thicknessBase2;
}

std::optional<double> axisTotal(std::optional<float> axis, const LongitudinalRecord& l) {
  if (!axis || isBlank(*axis)) return std::nullopt;
  return static_cast<double>(*axis) + layerTotal(l);
}

// A file the drawings need only when it is there: opening one that is
// missing would create it.
std::optional<IndexedFile> ifPresent(const std::string& workingDirectory, std::string_view name, int recordLength) {
  if (!fileExists(dataFilePath(workingDirectory, name))) return std::nullopt;
  // Built in place inside the optional, so the open file needs no move or copy on its way to the
  // caller.
  return std::optional<IndexedFile>(std::in_place, workingDirectory, name, recordLength);
}

// The existing surface through the levelled points, each level under the
// instrument's height, and over its usable part the regularized one.
void addSurfaces(CrossSection& s, const LevellingRecord& l, const RegularizationRecord& g) {
  // Height of the instrument: with a reference at 100.000 and a reading of 1.500 on it, hi is
  // 101.500, and a point read at 1.620 lies at 99.880.
  const double hi = static_cast<double>(l.referenceLevel) + l.referenceReading;
  for (const OffsetPoint& p : levelledPoints(l)) s.existing.push_back({p.offset, hi - p.value});
  if (s.existing.empty()) return;
  const auto regularized = [&](const SectionPoint& p, float thickness) {
    s.regularized.push_back({p.offset, p.level + thickness / 1000.0});
    s.thickness.push_back(thickness);
  };
  const SectionPoint left{g.usableLeftOffset, hi - l.usableLeftReading};
  s.usable.push_back(left);
  regularized(left, g.thicknessUsableLeft);
  // Between the ends, the levelled points; those at a fixed offset carry its thickness.
  for (const SectionPoint& p : s.existing) {
    // Strict at both ends, which are added on their own before and after this loop; a levelled
    // point lying on an end would otherwise appear twice.
    if (!(p.offset > g.usableLeftOffset && p.offset < g.usableRightOffset)) continue;
    s.usable.push_back(p);
    if (s.regularized.back().offset == p.offset) continue;  // two readings at one offset
    // A point at no fixed offset, or whose thickness is blank, joins usable but not regularized,
    // whose line then runs straight past it.
    for (std::size_t f = 0; f < kFixedOffsets.size(); ++f)
      if (kFixedOffsets[f] == static_cast<float>(p.offset) && !isBlank(g.*kFixedThicknesses[f]))
        regularized(p, g.*kFixedThicknesses[f]);
  }
  const SectionPoint right{g.usableRightOffset, hi - l.usableRightReading};
  s.usable.push_back(right);
  regularized(right, g.thicknessUsableRight);
}

}  // namespace

bool kmLengthsCover(const KmLengthTable& table, const ProfileKey& first, const ProfileKey& last) {
  const int from = keyKilometre(first), to = keyKilometre(last);
  if (from == to) return true;
  // Kilometres before the last one are enough: from km 12 to km 15 the table must hold 12, 13 and
  // 14, so firstKm 12 with 3 entries covers it.
  const long lastKnown = table.firstKm + static_cast<long>(table.entries.size()) - 1;
  return !table.entries.empty() && table.firstKm <= from && to - 1 <= lastKnown;
}

KmLengthTable reportKmLengths(const std::string& workingDirectory, const KmLengthTable& typed, const ProfileKey& first,
                              const ProfileKey& last) {
  if (kmLengthsCover(typed, first, last)) return typed;
  std::map<int, double> lengths;
  for (const auto& [km, metres] : readFolderState(workingDirectory).kmLengths) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", metres);
    // A stored length goes through the shape of a kilometre-length field, and one that the shape
    // refuses is left out, as if its kilometre were unknown.
    if (const auto field = shapeFieldText(text, shapes::KilometreLength)) lengths[km] = fieldValue(*field);
  }
  KmLengthTable table;
  // The typed table goes back here although it does not cover the stretch, so a caller that needs
  // full cover has to ask kmLengthsCover about the result.
  if (buildKmLengthTable({{first, 0}, {last, 0}}, lengths, table)) return typed;  // a kilometre it does not know
  return table;
}

std::vector<LongitudinalPoint> loadLongitudinalProfile(const std::string& workingDirectory,
                                                       const KmLengthTable& table) {
  IndexedFile longitudinal(workingDirectory, kLongitudinalFile, LongitudinalRecord::length);
  IndexedFile regularization(workingDirectory, kRegularizationFile, RegularizationRecord::length);
  std::optional<IndexedFile> intermediate =
      ifPresent(workingDirectory, kIntermediateRegularizationFile, IntermediateRegularizationRecord::length);
  std::vector<LongitudinalPoint> points;
  longitudinal.forEach<LongitudinalRecord>([&](const ProfileKey& key, const LongitudinalRecord& l) {
    // A key found in the regularization file counts as a profile and takes its thickness from
    // there; the intermediate file is asked only for the other keys.
    const std::optional<RegularizationRecord> g = regularization.find<RegularizationRecord>(key);
    std::optional<float> axis;
    if (g) axis = g->thicknessAxis;
    else if (intermediate)
      if (const auto i = intermediate->find<IntermediateRegularizationRecord>(key)) axis = i->thicknessAxis;
    LongitudinalPoint p;
    p.key = key;
    p.isProfile = g.has_value();
    p.distance = points.empty() ? 0.0 : profileDistance(table, points.front().key, key);
    p.existing = unlessBlank(l.existingAxisLevel);
    p.before = l.axisLevelBefore;
    // A final level under the level before is not taken over, and p.final keeps its initial state.
    // loadCrossSections applies the same test to finalAxis.
    if (l.finalAxisLevel >= l.axisLevelBefore) p.final = l.finalAxisLevel;
    p.totalThickness = axisTotal(axis, l);
    p.layers = layerTotal(l);
    points.push_back(p);
  });
  return points;
}

std::vector<CrossSection> loadCrossSections(const std::string& workingDirectory) {
  IndexedFile regularization(workingDirectory, kRegularizationFile, RegularizationRecord::length);
  IndexedFile levelling(workingDirectory, kLevellingFile, LevellingRecord::length);
  IndexedFile platform(workingDirectory, kPlatformFile, GeometryRecord::length);
  std::optional<IndexedFile> longitudinal = ifPresent(workingDirectory, kLongitudinalFile, LongitudinalRecord::length);
  std::vector<CrossSection> sections;
  regularization.forEach<RegularizationRecord>([&](const ProfileKey& key, const RegularizationRecord& g) {
    CrossSection s;
    s.key = key;
    s.area = g.regularizationArea;
    s.existingAxis = unlessBlank(g.existingAxisLevel);
    if (const auto l = longitudinal ? longitudinal->find<LongitudinalRecord>(key) : std::nullopt) {
      s.layers[0] = l->thicknessWearing;
      s.layers[1] = l->thicknessIntermediate;
      s.layers[2] = l->thicknessBase1;
      s.layers[3] = l->thicknessBase2;
      if (l->finalAxisLevel >= l->axisLevelBefore) s.finalAxis = l->finalAxisLevel;
    }
    if (const auto l = levelling.find<LevellingRecord>(key)) addSurfaces(s, *l, g);
    // A profile whose geometry is not computed yet has no new carriageway.
    if (const auto geo = platform.find<GeometryRecord>(key);
        geo && (geo->carriagewayWidthLeft != 0 || geo->carriagewayWidthRight != 0)) {
      // Offsets are negative to the left of the axis, so the left width changes sign: 3.50 m puts
      // the edge at -3.50.
      s.newLeftEdge = -static_cast<double>(geo->carriagewayWidthLeft);
      s.newRightEdge = geo->carriagewayWidthRight;
      s.crossSlopeLeft = geo->crossSlopeLeft;
      s.crossSlopeRight = geo->crossSlopeRight;
    }
    sections.push_back(std::move(s));
  });
  return sections;
}
