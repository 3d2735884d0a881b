#include "tools/csv/import_csv.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>

#include "calc/stretch_inputs.h"
#include "tools/cli/typed_values.h"
#include "tools/csv/import_rows.h"
#include "tools/csv/merged_files.h"
#include "store/form_rules.h"
#include "store/field_rules.h"
#include "store/file_names.h"
#include "store/offset_points.h"

namespace {

struct Context {
  const std::string& workingDirectory;
  std::string& text;  // what the reader reads, let go once the rows are read
  CsvReader& reader;
  const CsvRow& header;
  FaultList& faults;
  bool replace;
  StretchProfiles stretch;
};

using G = GeometryRecord;
using L = LevellingRecord;
using A = AxisLevelRecord;
using T = ThicknessRecord;

constexpr WhenBlank kZero = WhenBlank::Zero;
constexpr WhenBlank kRefused = WhenBlank::Refused;
constexpr WhenBlank kFormRule = WhenBlank::FormRule;

// PLATFORM.DAT's numbers are computed by the geometry step: any decimals.
constexpr FieldImport<G> kPlatformRules[] = {
    typedImport(&G::carriagewayWidthLeft, kZero, true), typedImport(&G::carriagewayWidthRight, kZero, true),
    typedImport(&G::shoulderWidthLeft, kZero, true),    typedImport(&G::shoulderWidthRight, kZero, true),
    typedImport(&G::crossSlopeLeft, kZero, true),       typedImport(&G::crossSlopeRight, kZero, true),
};
constexpr FieldImport<G> kGeometryRules[] = {
    typedImport(&G::carriagewayWidthLeft, kZero), typedImport(&G::carriagewayWidthRight, kZero),
    typedImport(&G::shoulderWidthLeft, kZero),    typedImport(&G::shoulderWidthRight, kZero),
    typedImport(&G::crossSlopeLeft, kZero),       typedImport(&G::crossSlopeRight, kZero),
};
// The usable ends are computed: their columns are taken and not read.
constexpr FieldImport<L> kLevellingRules[] = {
    typedImport(&L::referenceLevel, kRefused),     typedImport(&L::referenceReading, kRefused),
    typedImport(&L::axisReading, kFormRule),       typedImport(&L::leftEdgeOffset, kZero),
    typedImport(&L::leftEdgeReading, kRefused),    typedImport(&L::readingLeft375, kFormRule),
    typedImport(&L::readingLeft250, kFormRule),    typedImport(&L::readingLeft125, kFormRule),
    typedImport(&L::rightEdgeOffset, kZero),       typedImport(&L::rightEdgeReading, kRefused),
    typedImport(&L::readingRight125, kFormRule),   typedImport(&L::readingRight250, kFormRule),
    typedImport(&L::readingRight375, kFormRule),
};
// A negative axis reading is a left-edge reading r stored as -(r + 1): two
// integer digits and a sign, its decimals those of a single; checked further
// in checkAxisReading.
constexpr FieldShape kStoredAxisReading{-2, 3};
constexpr FieldImport<A> kAxisRules[] = {
    typedImport(&A::referenceLevel, kRefused),
    typedImport(&A::referenceReading, kRefused),
    {&A::axisReading, {kStoredAxisReading, kRefused, true}},
    typedImport(&A::leftEdgeOffset, kZero),
};
constexpr FieldImport<T> kThicknessRules[] = {
    typedImport(&T::thicknessWearing, kZero),
    typedImport(&T::thicknessIntermediate, kZero),
    typedImport(&T::thicknessBase1, kZero),
    typedImport(&T::thicknessBase2, kZero),
};

// --- keys --------------------------------------------------------------------

// The change files take keys within the stretch, ends included.
std::string withinStretch(const ProfileKey& key, const StretchProfiles& s) {
  if (s.profiles.empty()) return {};  // no stretch yet: every key, as with the start bounds
  if (keyInRange(key, KeyRange::Within, boundsOfStretch(s.profiles))) return {};
  return outsideStretch(key, s);
}

std::string aProfile(const ProfileKey& key, const StretchProfiles& s) {
  if (findRecord(key, s.profiles) != 0) return {};
  return quotedText(keyCell(key)) + " is not a profile of PLATFORM.DAT";
}

std::string strictlyBetweenProfiles(const ProfileKey& key, const StretchProfiles& s) {
  if (s.profiles.empty() || intervalAround(key, s.profiles)) return {};
  return quotedText(keyCell(key)) + " does not lie strictly between two profiles of PLATFORM.DAT";
}

std::string anyKey(const ProfileKey&, const StretchProfiles&) { return {}; }

using KeyRule = std::string (*)(const ProfileKey&, const StretchProfiles&);

// --- the forms' rules across fields -----------------------------------------

template <class R>
using RowCheck = void (*)(ImportedRow<R>&, std::span<const FieldImport<R>>, FaultList&);

template <class R>
void noRowCheck(ImportedRow<R>&, std::span<const FieldImport<R>>, FaultList&) {}

void checkSlopePair(ImportedRow<G>& row, std::span<const FieldImport<G>>, FaultList& faults) {
  if (!slopePairAccepted(row.record.crossSlopeLeft, row.record.crossSlopeRight))
    faults.add(row.line, fieldName(&G::crossSlopeRight), "the two cross slopes are both positive or both 0");
}

struct FormReading {
  float L::*member;
  ReadingSource source;
  float offset;
  // "-3.75 m", "the axis": made only for a fault.
  std::string where() const { return offset == 0.0f ? "the axis" : singleCell(offset, false) + " m"; }
};

// A reading the form asks may not be blank; one it does not ask is what the
// form stores (the edge's reading, or blank) and may be left blank.
void resolveReading(ImportedRow<L>& row, std::span<const FieldImport<L>> rules, const FormReading& r,
                    FaultList& faults) {
  L& l = row.record;
  const std::string_view name = fieldName(r.member);
  const bool given = row.given[ruleIndex(rules, r.member)];
  if (r.source == ReadingSource::Asked) {
    if (!given) faults.add(row.line, name, "may not be blank: " + r.where() + " lies between the edges");
    return;
  }
  const float expected = readingOfSource(r.source, l);
  if (given && r.source == ReadingSource::Blank) {
    faults.add(row.line, name, "must be blank: " + r.where() + " lies off the existing carriageway");
  } else if (given && l.*r.member != expected) {
    const bool left = r.source == ReadingSource::LeftEdge;
    faults.add(row.line, name,
               "must be blank or equal " + std::string(fieldName(left ? &L::leftEdgeReading : &L::rightEdgeReading)) +
                   ": the " + (left ? "left" : "right") + " edge is at " + r.where());
  }
  l.*r.member = expected;
}

void checkLevellingForm(ImportedRow<L>& row, std::span<const FieldImport<L>> rules, FaultList& faults) {
  L& l = row.record;
  if (l.leftEdgeOffset > l.rightEdgeOffset) {
    faults.add(row.line, fieldName(&L::rightEdgeOffset), "the left edge lies right of the right edge");
    return;
  }
  for (std::size_t i = 0; i < kFixedOffsets.size(); ++i) {
    const float offset = kFixedOffsets[i];
    resolveReading(row, rules, {kFixedReadings[i], fixedReadingSource(offset, l), offset}, faults);
  }
}

// At or above 0 a reading at the axis, a staff reading field. Below 0 a
// reading r at the left edge, held as -(r + 1) as the form computes it from r
// typed to its 3 decimals: a value the form could not have written is refused.
void checkAxisReading(ImportedRow<A>& row, std::span<const FieldImport<A>> rules, FaultList& faults) {
  float& v = row.record.axisReading;
  const std::string_view cell = row.cells[ruleIndex(rules, &A::axisReading)];
  const std::string_view name = fieldName(&A::axisReading);
  if (!std::signbit(v)) {
    const FieldCell reading = fieldCell(cell, {typedShape(&A::axisReading), kRefused}, row.decimalComma);
    if (!reading.fault.empty()) faults.add(row.line, name, reading.fault);
    return;
  }
  const std::optional<float> edgeReading = roundedFieldValue(-(static_cast<double>(v) + 1.0), shapes::StaffReading);
  if (!edgeReading || v > -1.0f) {
    faults.add(row.line, name, quotedStart(cell) + ": below 0 it is -(reading at the left edge + 1), from -1 to -10.999");
    return;
  }
  const float stored = storedLeftEdgeReading(*edgeReading);
  if (stored == v) return;
  // A value written to its 3 decimals by hand: the one the form stores for it.
  const FieldCell typed = fieldCell(cell, {kStoredAxisReading, kRefused}, row.decimalComma);
  if (!typed.fault.empty()) {
    faults.add(row.line, name, typed.fault);
  } else {
    v = stored;
  }
}

// --- the steps of an import --------------------------------------------------

// What is kept of the rows once they are checked: their records and lines.
template <class R>
struct CheckedRows {
  std::vector<R> records;
  std::vector<int> lines;
};

// Row by row as the text is read, each row's cells dropped once it is checked.
template <class R>
CheckedRows<R> checkedRows(Context& c, std::span<const FieldImport<R>> rules, KeyRule keyRule, RowCheck<R> rowCheck,
                           ColumnMap& map) {
  if (!mapColumns<R>(c.header, rules, c.faults, map)) return {};
  CheckedRows<R> rows;
  // Room for every line at once: a list grown by doubling would hold up to
  // twice what the rows need.
  rows.records.reserve(linesAfter(c.reader));
  rows.lines.reserve(rows.records.capacity());
  KeyLines keys;
  CsvRow cells;
  ImportedRow<R> row;
  while (nextCsvRow(c.reader, cells, c.faults)) {
    readRow(cells, map, rules, c.reader.decimalComma, c.faults, row);
    if (row.keyRead && keys.firstTime(row, c.faults)) {
      const std::string keyFault = keyRule(row.record.profileKey, c.stretch);
      if (!keyFault.empty()) {
        c.faults.add(row.line, kKeyColumn, keyFault);
      } else if (row.accepted) {
        rowCheck(row, rules, c.faults);
      }
    }
    // Once a fault is found the rows are only checked, not kept.
    if (c.faults.empty()) {
      rows.records.push_back(row.record);
      rows.lines.push_back(row.line);
    }
  }
  std::string().swap(c.text);
  c.reader.text = {};
  if (c.faults.empty() && rows.records.empty())
    c.faults.add(c.header.line, "no row under the header: nothing to import");
  return rows;
}

template <class R>
Merged<R> mergedFile(Context& c, std::string_view name, CheckedRows<R>& rows, MergeMode mode) {
  // The rows alone replace the file: what it holds is not read.
  std::vector<R> existing =
      mode == MergeMode::Replace ? std::vector<R>{} : readAllRecords<R>(dataFilePath(c.workingDirectory, name));
  return mergeRows(std::move(existing), std::move(rows.records), mode);
}

// The merged file's new content and its counts.
template <class R>
void takeMerged(ImportOutcome& out, std::string_view name, const Merged<R>& merged) {
  out.files.push_back({std::string(name), recordBytes(merged.records)});
  out.added = merged.added;
  out.replaced = merged.replaced;
}

template <class R>
void intoOneFile(Context& c, std::string_view name, std::span<const FieldImport<R>> rules, KeyRule keyRule,
                 RowCheck<R> rowCheck, ImportOutcome& out) {
  ColumnMap map;
  CheckedRows<R> rows = checkedRows(c, rules, keyRule, rowCheck, map);
  if (!c.faults.empty()) return;
  MergeMode mode = c.replace ? MergeMode::Replace : MergeMode::ByKey;
  // A profile index (keys alone) leaves the geometry of the profiles it already holds.
  if constexpr (std::is_same_v<R, G>) {
    const bool keysOnly = std::all_of(map.fields.begin(), map.fields.end(), [](int f) { return f < 0; });
    if (keysOnly && !c.replace && name == kPlatformFile) mode = MergeMode::AddMissing;
  }
  takeMerged(out, name, mergedFile(c, name, rows, mode));
}

void intoLevellings(Context& c, ImportOutcome& out) {
  ColumnMap map;
  auto rows = checkedRows<L>(c, kLevellingRules, aProfile, checkLevellingForm, map);
  if (!c.faults.empty()) return;
  std::vector<int>().swap(rows.lines);  // the lines only count axis points
  Merged<L> merged = mergedFile(c, kLevellingFile, rows, c.replace ? MergeMode::Replace : MergeMode::ByKey);
  std::string paired = pairedRegularizations(c.workingDirectory, c.stretch, merged);
  c.stretch = {};  // its geometry is not needed again
  takeMerged(out, kLevellingFile, merged);
  merged = {};
  out.files.push_back({std::string(kRegularizationFile), std::move(paired)});
}

void intoAxisPoints(Context& c, ImportOutcome& out) {
  ColumnMap map;
  auto rows = checkedRows<A>(c, kAxisRules, strictlyBetweenProfiles, checkAxisReading, map);
  if (!c.faults.empty()) return;
  const MergeMode mode = c.replace ? MergeMode::Replace : MergeMode::ByKey;
  const std::vector<A> existing = readAllRecords<A>(dataFilePath(c.workingDirectory, kAxisLevellingFile));
  std::vector<std::pair<int, ProfileKey>> added;
  for (std::size_t i = 0; i < rows.records.size(); ++i) added.emplace_back(rows.lines[i], rows.records[i].profileKey);
  checkAxisPointCounts(c.stretch, mode == MergeMode::Replace ? std::vector<A>{} : existing, added, kKeyColumn,
                       c.faults);
  if (!c.faults.empty()) return;
  takeMerged(out, kAxisLevellingFile, mergeRows(existing, std::move(rows.records), mode));
}

bool isDataFile(std::string_view name) { return findDataFile(name) != nullptr; }

}  // namespace

std::string defaultTarget(std::string_view csvPath) {
  std::string_view name = csvPath.substr(csvPath.find_last_of('/') + 1);
  return upperAscii(name.substr(0, name.rfind('.'))) + ".DAT";
}

ImportOutcome importRows(const std::string& workingDirectory, std::string csvText, const std::string& csvLabel,
                         std::string_view target, bool replace, bool decimalComma) {
  ImportOutcome out;
  const std::string name = upperAscii(target);
  const bool input = name == kPlatformFile || name == kGeometryChangesFile || name == kLevellingFile ||
                     name == kAxisLevellingFile || name == kThicknessChangesFile;
  if (!input) {
    out.refusal = printable(name) + (isDataFile(name) ? " is computed by the program" : " is not a data file") +
                  "; only PLATFORM.DAT, PERALTES.DAT, LEVELING.DAT, INTERLEV.DAT and THICKNES.DAT take rows";
    return out;
  }
  FaultList faults;
  faults.file = csvLabel;
  CsvReader reader;
  CsvRow header;
  if (openCsv(csvText, decimalComma, reader, header, faults)) {
    Context c{workingDirectory, csvText, reader, header, faults, replace, loadStretchProfiles(workingDirectory)};
    if (name == kPlatformFile) {
      intoOneFile<G>(c, kPlatformFile, kPlatformRules, anyKey, noRowCheck<G>, out);
    } else if (name == kGeometryChangesFile) {
      intoOneFile<G>(c, kGeometryChangesFile, kGeometryRules, withinStretch, checkSlopePair, out);
    } else if (name == kThicknessChangesFile) {
      intoOneFile<T>(c, kThicknessChangesFile, kThicknessRules, withinStretch, noRowCheck<T>, out);
    } else if (name == kLevellingFile) {
      intoLevellings(c, out);
    } else {
      intoAxisPoints(c, out);
    }
  }
  out.faults = faults.lines;
  if (!out.faults.empty()) out.files.clear();
  return out;
}
