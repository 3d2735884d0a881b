/*
 * Turns the rows of a point survey into levelling records and hands back whole replacement files
 * in memory. surveyRows drives it: the header is mapped to columns, Reader gathers the rows into
 * one Station per key, and Levelling then turns each Station into a profile record or an axis
 * record, depending on whether its key is a profile. The rows must all be read before the second
 * step starts, because Levelling works with pointers into the stations' points. Faults of both
 * steps collect in one FaultList, and a single fault means that no file is returned.
 */
#include "tools/csv/survey.h"

#include <cmath>
#include <map>
#include <optional>
#include <span>

#include "calc/interpolation.h"
#include "calc/stretch_inputs.h"
#include "tools/cli/km_length_refusal.h"
#include "tools/cli/typed_values.h"
#include "tools/csv/csv_text.h"
#include "tools/csv/faults.h"
#include "tools/csv/key_cells.h"
#include "tools/csv/merged_files.h"
#include "tools/csv/number_cells.h"
#include "store/form_rules.h"
#include "store/file_names.h"
#include "store/offset_points.h"

namespace {

// The numbers are already rounded when they get here, the offset to 2 decimals and the level to 3.
// A smaller offset lies further left.
struct SurveyPoint {
  int line = 0;
  double offset = 0, level = 0;
  std::string code;  // in capitals
};

struct Station {
  ProfileKey key;
  int line = 0;  // its first row
  // True when the key is itself in the stretch's profile list; otherwise placeStation has made
  // sure that it lies between two profiles.
  bool profile = false;
  bool refusedRow = false;  // one of its rows is refused: it is not judged further
  // In file order, which settles ties in Levelling::edge. Pointers into this vector are taken
  // later, so it must not grow once levelling has begun.
  std::vector<SurveyPoint> points;
};

// The column names taken, as rovers, total stations and spreadsheets write
// them, English and Spanish, in any letter case.
constexpr std::string_view kStation[] = {"station", "chainage", "pk", "estacion", "estación"};
// Names in these lists must be in small letters, since oneOf folds only the header's cell. The
// first name of a list is also the one a fault shows when the column is missing.
constexpr std::string_view kOffset[] = {"offset", "desplazamiento", "dist"};
constexpr std::string_view kLevel[] = {"level", "elevation", "z", "h", "cota", "nivel"};
constexpr std::string_view kCode[] = {"code", "codigo", "código", "descripcion", "descripción"};

// An index into the row's cells, or -1 when the header lacks the column. After mapSurveyColumns
// succeeds only code can still be -1.
struct SurveyColumns {
  int station = -1, offset = -1, level = -1, code = -1;
};

// Letters in small type, the accented capitals of UTF-8 (Ó) too.
std::string folded(std::string_view name) {
  std::string out(name);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto byte = static_cast<unsigned char>(out[i]);
    if (byte >= 'A' && byte <= 'Z') out[i] = static_cast<char>(byte + 0x20);
    // In UTF-8 these capitals are the byte C3 and a second byte from 80 to 9E, with the small
    // letter 0x20 higher: Ó is C3 93 and ó is C3 B3. The changed second byte is A0 or above and
    // not C3, so the next turn of the loop leaves it alone.
    const bool latinCapital = byte == 0xC3 && i + 1 < out.size() &&
                              static_cast<unsigned char>(out[i + 1]) >= 0x80 &&
                              static_cast<unsigned char>(out[i + 1]) <= 0x9E;
    if (latinCapital) out[i + 1] = static_cast<char>(static_cast<unsigned char>(out[i + 1]) + 0x20);
  }
  return out;
}

bool oneOf(std::string_view name, std::span<const std::string_view> names) {
  const std::string f = folded(name);
  for (std::string_view n : names)
    if (f == n) return true;
  return false;
}

// Other columns (point numbers, coordinates) are left alone; a column of the
// survey given twice (cota twice, or station and pk) is refused.
bool mapSurveyColumns(const CsvRow& header, FaultList& faults, SurveyColumns& c) {
  c = {};
  // Only faults added from here on decide the result, whatever the list held before.
  const std::size_t before = faults.lines.size();
  // Each list of names is paired with the member it fills, so the loop below treats the four
  // columns alike.
  const struct {
    std::span<const std::string_view> names;
    int SurveyColumns::*column;
  } roles[] = {{kStation, &SurveyColumns::station},
               {kOffset, &SurveyColumns::offset},
               {kLevel, &SurveyColumns::level},
               {kCode, &SurveyColumns::code}};
  for (std::size_t i = 0; i < header.cells.size(); ++i) {
    for (const auto& role : roles) {
      if (!oneOf(header.cells[i], role.names)) continue;
      int& column = c.*role.column;
      // The first column found keeps its place. With station in the first column and pk in the
      // fourth, the fault is put on pk and names station.
      if (column >= 0) {
        faults.add(header.line, header.cells[i],
                   "the column is given twice (with " + header.cells[static_cast<std::size_t>(column)] + ")");
      } else {
        column = static_cast<int>(i);
      }
    }
  }
  // The code column has no such test: without it the edges are found from the offsets alone.
  if (c.station < 0) faults.add(header.line, kStation[0], "missing column (or pk)");
  if (c.offset < 0) faults.add(header.line, kOffset[0], "missing column (or desplazamiento)");
  if (c.level < 0) faults.add(header.line, kLevel[0], "missing column (or cota)");
  return faults.lines.size() == before;
}

// A decimal cell to its places, half away from zero on its digits; true when
// a digit other than 0 was dropped.
bool roundDecimal(DecimalCell& d, int places) {
  // Rounding works on the digits as typed, not on a double: 1.005 to 2 places gives 1.01, while
  // the double nearest to 1.005 lies just below it and would give 1.00.
  const auto keep = static_cast<std::size_t>(places);
  if (d.fraction.size() <= keep) return false;
  // Looked up before the resize cuts the digits off. 2.500 to 2 places drops only a zero and is
  // not reported as rounded.
  const bool dropped = d.fraction.find_first_not_of('0', keep) != std::string::npos;
  const bool up = d.fraction[keep] >= '5';
  d.fraction.resize(keep);
  if (up) {
    // Integer and decimals are joined so that a carry can cross the point. 9.996 to 2 places is
    // cut to 999, the nines turn to 000, a 1 goes in front, and 1000 is split again into 10 and
    // 00.
    std::string digits = d.integer + d.fraction;
    std::size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(0, 1, '1');
    } else {
      ++digits[i - 1];
    }
    // Split from the right, because the carry can have made the integer part one digit longer.
    d.integer = digits.substr(0, digits.size() - keep);
    d.fraction = digits.substr(digits.size() - keep);
  }
  return dropped;
}

// Joins the parts with a point whatever mark the file uses, and puts a 0 before a bare fraction.
// Only a minus is written back as sign.
std::string decimalText(const DecimalCell& d) {
  return std::string(d.sign == '-' ? "-" : "") + (d.integer.empty() ? "0" : d.integer) +
         (d.fraction.empty() ? "" : "." + d.fraction);
}

// Reads one survey file; the references must outlive it. surveyRows fills the first six members by
// position, so their order matters.
struct Reader {
  const CsvRow& header;
  bool decimalComma;
  const SurveyColumns& columns;
  const StretchProfiles& stretch;
  const SurveyOptions& options;
  FaultList& faults;
  int rounded = 0;  // values with more decimals than the files hold
  std::optional<KmLengthTable> table{};  // built at the first chainage in metres
  std::string refusal{};  // a chainage in metres without its kilometre lengths

  // The heading as the file spells it, for the faults. The column must be present: -1 is no valid
  // index.
  const std::string& name(int column) const { return header.cells[static_cast<std::size_t>(column)]; }

  // Metres, to places decimals (more are rounded), signed.
  std::optional<double> metres(const CsvRow& row, int column, int places) {
    const std::string& cell = row.cells[static_cast<std::size_t>(column)];
    if (cell.empty()) {
      faults.add(row.line, name(column), "may not be blank");
      return std::nullopt;
    }
    std::optional<DecimalCell> d = decimalCell(cell, decimalComma);
    if (!d) {
      faults.add(row.line, name(column), quotedStart(cell) + " is not a number");
      return std::nullopt;
    }
    // Rounded before the conversion to double, so the digits decide and not their binary value.
    // The count rises only when something other than zeros was lost.
    if (roundDecimal(*d, places)) ++rounded;
    return decimalValue(*d);
  }

  // The kilometre table of the stretch, for chainages in metres.
  const KmLengthTable* kmTable() {
    // Built once and then kept, even when the build was refused. Reading must therefore end at the
    // first refusal, which surveyRows does by testing refusal before it takes another row.
    if (table) return &*table;
    table.emplace();
    const std::map<int, double> none;
    // Without the option an empty map is passed, which leaves it to kmLengthsRefusal to decide
    // whether lengths are needed.
    if (auto line = kmLengthsRefusal(stretch.profiles, options.kmLengths ? *options.kmLengths : none, *table)) {
      refusal = "a chainage in metres needs the kilometre lengths: " + *line;
      return nullptr;
    }
    return &*table;
  }

  // KM+METRES, or metres from the start of the kilometre system; metres
  // with millimetres are rounded to the centimetre of the key.
  std::optional<ProfileKey> stationKey(const CsvRow& row) {
    const std::string& cell = row.cells[static_cast<std::size_t>(columns.station)];
    // The plus sign chooses the form: 12+345.5 is a kilometre with its metres, 12345.5 a chainage.
    // A cell that gives no key in its form drops to the end of the method, where the row is
    // refused.
    const std::size_t plus = cell.find('+');
    if (plus == std::string::npos) {
      std::optional<DecimalCell> d = decimalCell(cell, decimalComma);
      // A signed chainage is not taken. An empty stretch has no first profile to pass on, so it
      // must be ruled out before front() below.
      if (d && d->sign == 0 && !stretch.profiles.empty()) {
        if (roundDecimal(*d, 2)) ++rounded;
        const KmLengthTable* t = kmTable();
        // No fault is added for the row here: kmTable has set refusal, which ends the whole
        // survey.
        if (!t) return std::nullopt;
        if (const auto key = keyAtChainage(decimalText(*d), *t, stretch.profiles.front().key)) return key;
      }
    } else if (std::optional<DecimalCell> m = decimalCell(cell.substr(plus + 1), false); m && m->sign == 0) {
      // The rounding can carry, as 12+999.996 becomes 12+1000.00, so the rebuilt text is given to
      // keyFromCell to judge instead of being taken as a key at once.
      if (roundDecimal(*m, 2)) ++rounded;
      const KeyCell key = keyFromCell(cell.substr(0, plus + 1) + decimalText(*m));
      if (key.fault.empty()) return key.key;
    }
    // The untouched cell is asked only for the wording of the fault. The row is refused even if
    // keyFromCell finds nothing wrong with it.
    const KeyCell key = keyFromCell(cell);
    faults.add(row.line, name(columns.station),
               key.fault.empty() ? quotedStart(cell) + " is not a profile key" : key.fault);
    return std::nullopt;
  }

  // The station's kind, or a fault when it is neither a profile nor between two.
  bool placeStation(const CsvRow& row, const ProfileKey& key, Station& s) {
    s.key = key;
    s.line = row.line;
    // A record number of 0 means that the key is not in the list.
    s.profile = findRecord(key, stretch.profiles) != 0;
    if (s.profile || intervalAround(key, stretch.profiles)) return true;
    faults.add(row.line, name(columns.station),
               stretch.profiles.empty() ? quotedText(keyCell(key)) + ": PLATFORM.DAT holds no profile"
                                        : outsideStretch(key, stretch));
    return false;
  }

  // Adds the row's point to its station. The station is entered before the point is read, so one
  // named without a point is still known to surveyRows, which reports it.
  void readRow(const CsvRow& row, std::map<ProfileKey, Station>& stations) {
    if (!rowFitsHeader(row, header.cells.size(), faults)) return;
    const std::optional<ProfileKey> key = stationKey(row);
    if (!key) return;
    auto found = stations.find(*key);
    // Rows of one key join the same station wherever they stand in the file, and the station keeps
    // the line of its first row. A key that cannot be placed is not stored, so each further row
    // with it gets its own fault.
    if (found == stations.end()) {
      Station s;
      if (!placeStation(row, *key, s)) return;
      found = stations.emplace(*key, s).first;
    }
    const std::string& offsetCell = row.cells[static_cast<std::size_t>(columns.offset)];
    const std::string& levelCell = row.cells[static_cast<std::size_t>(columns.level)];
    if (offsetCell.empty() && levelCell.empty()) return;  // the station named without a point
    // The files hold offsets to the centimetre and levels to the millimetre.
    const std::optional<double> offset = metres(row, columns.offset, 2);
    // Both cells are read before either result is tested, so a row with two bad cells gets both
    // faults.
    const std::optional<double> level = metres(row, columns.level, 3);
    if (!offset || !level) {
      // Marked and not just skipped: a station judged on its remaining points could draw a second,
      // misleading fault about too few points.
      found->second.refusedRow = true;
      return;
    }
    // In capitals because coded compares exactly: bi in the file has to match BI.
    const std::string code = columns.code < 0 ? std::string() : upperAscii(row.cells[static_cast<std::size_t>(columns.code)]);
    found->second.points.push_back({row.line, *offset, *level, code});
  }
};

// --- from points to readings -------------------------------------------------

struct Levelling {
  // Borrowed from surveyRows' map. The SurveyPoint pointers that the methods hand out point into
  // this station.
  const Station& station;
  FaultList& faults;
  const std::string& levelColumn;
  const std::string& offsetColumn;
  const std::string& codeColumn;

  // The one point with the code, or none; false (a fault) for a second one.
  bool coded(std::string_view code, const SurveyPoint*& point) {
    point = nullptr;
    for (const SurveyPoint& p : station.points) {
      // The search goes on after a match, since only a look at all points can show a second one.
      if (p.code != code) continue;
      if (point) {
        faults.add(p.line, codeColumn,
                   "a second point coded " + std::string(code) + " in " + keyCell(station.key) +
                       " (the first is on line " + std::to_string(point->line) + ")");
        return false;
      }
      point = &p;
    }
    return true;
  }

  // The point coded BI (left) or BD (right), or else the first of the
  // leftmost (rightmost) points; false (a fault) for a second coded one.
  bool edge(std::string_view code, bool left, const SurveyPoint*& point) {
    if (!coded(code, point)) return false;
    // A coded point wins even when others lie further out; profileLevelling then leaves those out.
    if (point) return true;
    // The strict comparisons keep the first in file order among points at the same offset. With no
    // points at all the result would stay null, so callers come here only with at least one.
    for (const SurveyPoint& p : station.points)
      if (!point || (left ? p.offset < point->offset : p.offset > point->offset)) point = &p;
    return true;
  }

  // The reference is the highest level rounded up to the whole metre, read at 0.
  std::optional<float> reference(std::span<const SurveyPoint* const> points) {
    // Needs at least one point. A highest level of 101.237 gives the reference 102 and a reading
    // of 0.763; a highest of exactly 101 gives 101 and a reading of 0. As the reference is never
    // under a level, no reading comes out negative.
    double highest = points.front()->level;
    for (const SurveyPoint* p : points) highest = std::max(highest, p->level);
    const std::optional<float> level = roundedFieldValue(std::ceil(highest), shapes::ReferenceLevel);
    if (!level) faults.add(points.front()->line, levelColumn, "the reference level " + doubleCell(std::ceil(highest), false) +
                                                             " m does not fit its field (-999.999 to 9999.999)");
    return level;
  }

  // The staff reading of a point under the reference, as typed: to the millimetre.
  std::optional<float> reading(float referenceLevel, const SurveyPoint& p) {
    // Subtracted in double: at levels above 8192 m a float moves in steps of about a millimetre,
    // which would spoil the reading. Under a reference of 102 a level of 92.001 still fits with
    // 9.999, while 92.000 gives 10 and is refused.
    const double r = static_cast<double>(referenceLevel) - p.level;
    const std::optional<float> value = roundedFieldValue(r, shapes::StaffReading);
    if (!value)
      faults.add(p.line, levelColumn,
                 "the staff reading " + doubleCell(r, false) + " m under the reference level " +
                     singleCell(referenceLevel, false) + " m does not fit its field (0 to 9.999)");
    return value;
  }

  // Asked only for edge points, whose offsets are stored in a record. The other offsets serve for
  // interpolation and are not held to this field.
  std::optional<float> distance(const SurveyPoint& p) {
    const std::optional<float> value = roundedFieldValue(p.offset, shapes::AxisOffset);
    if (!value)
      faults.add(p.line, offsetColumn,
                 doubleCell(p.offset, false) + " m does not fit a distance to the axis (-99.99 to 999.99)");
    return value;
  }

  // The points' readings in order of offset; two at one offset must agree.
  std::optional<std::vector<OffsetPoint>> readings(float referenceLevel, std::span<const SurveyPoint* const> points) {
    std::vector<OffsetPoint> out;
    bool fitted = true;
    // All points are tried before giving up, so each one that does not fit gets its own fault.
    for (const SurveyPoint* p : points) {
      const std::optional<float> r = reading(referenceLevel, *p);
      fitted = fitted && r;
      if (r) out.push_back({static_cast<float>(p->offset), *r});
    }
    if (!fitted) return std::nullopt;
    // Sorting brings equal offsets together, so comparing with the last one kept is enough.
    sortByOffset(out);
    std::vector<OffsetPoint> distinct;
    for (const OffsetPoint& p : out) {
      // Exact comparison works here because the offsets were rounded as text: 3.5 and 3.50 become
      // the same float.
      if (!distinct.empty() && distinct.back().offset == p.offset) {
        // A repeated point that agrees is dropped, which keeps the offsets strictly rising.
        // readingAt divides the span between neighbours and needs that span above 0.
        if (distinct.back().value == p.value) continue;
        // Reported on the station's first line, as an OffsetPoint no longer knows its row.
        faults.add(station.line, offsetColumn,
                   keyCell(station.key) + " has two points at " + singleCell(p.offset, false) +
                       " m with different levels");
        return std::nullopt;
      }
      distinct.push_back(p);
    }
    return distinct;
  }
};

// Linear between the points on either side of the offset, to the millimetre.
float readingAt(const std::vector<OffsetPoint>& points, float offset) {
  // Needs at least one point, with rising offsets. Between 1.200 at 0 m and 1.400 at 4 m, the
  // offset 3 gives 1.350.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    if (points[i].offset == offset) return points[i].value;
    if (offset < points[i + 1].offset) {
      const float r = interpolateAt(points[i].value, points[i + 1].value, offset - points[i].offset,
                                    points[i + 1].offset - points[i].offset);
      // A value that its field refuses is passed on unrounded.
      return roundedFieldValue(r, shapes::StaffReading).value_or(r);
    }
  }
  // Reached at or beyond the last point, and at once when there is only one.
  return points.back().value;
}

// The pointers hold only as long as the vector is left unchanged.
std::vector<const SurveyPoint*> pointersTo(const std::vector<SurveyPoint>& points) {
  std::vector<const SurveyPoint*> out;
  for (const SurveyPoint& p : points) out.push_back(&p);
  return out;
}

// Finds the edges first, because they decide which points count for the reference level and the
// readings. Each empty result has its fault already recorded.
std::optional<LevellingRecord> profileLevelling(Levelling& lv) {
  const Station& s = lv.station;
  const SurveyPoint* left = nullptr;
  const SurveyPoint* right = nullptr;
  if (!lv.edge("BI", true, left) || !lv.edge("BD", false, right)) return std::nullopt;
  // Only coded points can lie the wrong way round. Two edges at the same offset pass here and are
  // caught below, where fewer than two distinct points remain.
  if (left->offset > right->offset) {
    lv.faults.add(right->line, lv.codeColumn, "the left edge (BI) lies right of the right edge (BD)");
    return std::nullopt;
  }
  // Points beyond the edges are not on the existing carriageway.
  std::vector<const SurveyPoint*> used;
  // Both bounds are included, so the edge points themselves are in the list and it is never empty.
  // Leaving the others out also keeps a high point beside the road from raising the reference
  // level.
  for (const SurveyPoint& p : s.points)
    if (p.offset >= left->offset && p.offset <= right->offset) used.push_back(&p);
  LevellingRecord l;
  l.profileKey = s.key;
  const std::optional<float> reference = lv.reference(used);
  if (!reference) return std::nullopt;
  l.referenceLevel = *reference;
  // The staff reads 0 at the reference level, so the level of a point is the reference less its
  // reading.
  l.referenceReading = 0;
  // All three are worked out before the test below, so their faults come out together.
  const auto points = lv.readings(*reference, used);
  const auto leftOffset = lv.distance(*left);
  const auto rightOffset = lv.distance(*right);
  if (!points || !leftOffset || !rightOffset) return std::nullopt;
  // Counts distinct offsets: two rows for one spot satisfy the count of points in surveyRows but
  // not this one.
  if (points->size() < 2) {
    lv.faults.add(s.line, lv.offsetColumn, keyCell(s.key) + " has fewer than two points between its edges");
    return std::nullopt;
  }
  l.leftEdgeOffset = *leftOffset;
  // Can be dereferenced without a test: readings has already taken every point in used, both edges
  // among them, and refused none.
  l.leftEdgeReading = *lv.reading(*reference, *left);
  l.rightEdgeOffset = *rightOffset;
  l.rightEdgeReading = *lv.reading(*reference, *right);
  // What the form would ask, read off the survey; the rest as the form stores it.
  const auto take = [&](float offset, ReadingSource source) {
    return source == ReadingSource::Asked ? readingAt(*points, offset) : readingOfSource(source, l);
  };
  // kFixedOffsets and kFixedReadings run in parallel, entry by entry. The edge fields must be
  // filled before this loop, since l is handed to the functions that choose and work out each
  // reading.
  for (std::size_t i = 0; i < kFixedOffsets.size(); ++i)
    l.*kFixedReadings[i] = take(kFixedOffsets[i], fixedReadingSource(kFixedOffsets[i], l));
  return l;
}

std::optional<AxisLevelRecord> axisLevelling(Levelling& lv) {
  const Station& s = lv.station;
  // No point is left out here: the edges matter only when the axis itself was not surveyed.
  const std::vector<const SurveyPoint*> all = pointersTo(s.points);
  const std::optional<float> reference = lv.reference(all);
  if (!reference) return std::nullopt;
  const auto points = lv.readings(*reference, all);
  if (!points) return std::nullopt;
  AxisLevelRecord a;
  a.profileKey = s.key;
  a.referenceLevel = *reference;
  a.referenceReading = 0;
  // The points are sorted, so the first and last tell whether they enclose the axis at offset 0. A
  // single point exactly at 0 is enough.
  if (points->front().offset <= 0 && points->back().offset >= 0) {
    a.axisReading = readingAt(*points, 0.0f);
    return a;
  }
  // The axis is off the surveyed carriageway: the left edge is read instead.
  const SurveyPoint* edge = nullptr;
  // With points from 1.20 to 7.50 the axis is not covered, so the reading at 1.20 is stored along
  // with that offset, unless another point is coded BI.
  if (!lv.edge("BI", true, edge)) return std::nullopt;
  const auto offset = lv.distance(*edge);
  if (!offset) return std::nullopt;
  a.axisReading = storedLeftEdgeReading(*lv.reading(*reference, *edge));
  a.leftEdgeOffset = *offset;
  return a;
}

std::string shortIntervals(const StretchProfiles& stretch, const std::vector<AxisLevelRecord>& points) {
  // Entry g counts the points between profile g and the next one; the entry of the last profile
  // stays unused.
  std::vector<int> counts(stretch.profiles.size(), 0);
  for (const AxisLevelRecord& p : points)
    if (const auto g = intervalAround(p.profileKey, stretch.profiles)) ++counts[*g];
  std::string lines;
  int shortOnes = 0;
  // Written as g + 1 because size() - 1 would wrap round to a huge number for an empty stretch.
  for (std::size_t g = 0; g + 1 < stretch.profiles.size(); ++g) {
    if (counts[g] >= 2) continue;
    ++shortOnes;
    lines += "  " + rangeText(stretch.profiles[g].key, stretch.profiles[g + 1].key) + ": " +
             plural(counts[g], "axis point") + "\n";
  }
  return "intervals short of two axis points: " + std::to_string(shortOnes) + "\n" + lines;
}

}  // namespace

SurveyOutcome surveyRows(const std::string& workingDirectory, std::string csvText, const std::string& csvLabel,
                         const SurveyOptions& options) {
  SurveyOutcome out;
  FaultList faults;
  faults.file = csvLabel;
  CsvReader csv;
  CsvRow header;
  SurveyColumns columns;
  // The columns are mapped only once the header has been read. A fault in either ends the work
  // before any file of the directory is opened.
  if (!openCsv(csvText, options.decimalComma, csv, header, faults) || !mapSurveyColumns(header, faults, columns)) {
    out.faults = faults.lines;
    return out;
  }
  StretchProfiles stretch = loadStretchProfiles(workingDirectory);
  // Ordered by key, so the second step and its faults follow the keys and not the rows of the
  // file.
  std::map<ProfileKey, Station> stations;
  Reader reader{header, csv.decimalComma, columns, stretch, options, faults};
  CsvRow row;
  while (reader.refusal.empty() && nextCsvRow(csv, row, faults)) reader.readRow(row, stations);
  // Frees the text's memory. No further row may be asked of csv after this; the header and the
  // stations hold strings of their own.
  std::string().swap(csvText);
  // A refusal stands alone: faults gathered from earlier rows are not returned with it.
  if (!reader.refusal.empty()) {
    out.refusal = reader.refusal;
    return out;
  }
  // Said only when nothing else was reported; rows that were refused already explain why no
  // station is left.
  if (faults.empty() && stations.empty()) faults.add(header.line, "no point under the header: nothing to level");

  // Levelling keeps a reference to this string, so it needs a name of its own, and without the
  // column reader.name would be asked for index -1.
  const std::string codeColumn = columns.code < 0 ? std::string(kCode[0]) : reader.name(columns.code);
  std::vector<LevellingRecord> levellings;
  std::vector<AxisLevelRecord> axisPoints;
  std::vector<std::pair<int, ProfileKey>> axisLines;
  for (const auto& [key, s] : stations) {
    Levelling lv{s, faults, reader.name(columns.level), reader.name(columns.offset), codeColumn};
    if (s.refusedRow) {
      continue;
    } else if (s.profile && s.points.size() < 2) {
      faults.add(s.line, reader.name(columns.station),
                 "profile " + keyCell(key) + " has " + plural(static_cast<int>(s.points.size()), "point") +
                     "; its levelling needs two at least");
    } else if (!s.profile && s.points.empty()) {
      faults.add(s.line, reader.name(columns.station), "axis station " + keyCell(key) + " has no point");
    } else if (s.profile) {
      if (auto l = profileLevelling(lv)) levellings.push_back(*l);
    } else {
      // Noted before the levelling is tried, so the count of axis points includes stations whose
      // levelling fails.
      axisLines.emplace_back(s.line, key);
      if (auto a = axisLevelling(lv)) axisPoints.push_back(*a);
    }
  }
  const std::string interlevPath = dataFilePath(workingDirectory, kAxisLevellingFile);
  const std::vector<AxisLevelRecord> existingPoints = readAllRecords<AxisLevelRecord>(interlevPath);
  // Back into the order of the file's lines, as the map gave them by key.
  std::sort(axisLines.begin(), axisLines.end());
  checkAxisPointCounts(stretch, existingPoints, axisLines, reader.name(columns.station), faults);
  out.faults = faults.lines;
  // All or nothing: past this point every station has been levelled.
  if (!out.faults.empty()) return out;

  Merged<LevellingRecord> levelled = mergeRows(
      readAllRecords<LevellingRecord>(dataFilePath(workingDirectory, kLevellingFile)), levellings, MergeMode::ByKey);
  const Merged<AxisLevelRecord> axis = mergeRows(existingPoints, axisPoints, MergeMode::ByKey);
  // The regularization file is built from the merged levellings and goes out together with them,
  // so that the two stay in step.
  if (!levellings.empty()) {
    std::string paired = pairedRegularizations(workingDirectory, stretch, levelled);
    out.files.push_back({std::string(kLevellingFile), recordBytes(levelled.records)});
    out.files.push_back({std::string(kRegularizationFile), std::move(paired)});
  }
  if (!axisPoints.empty()) out.files.push_back({std::string(kAxisLevellingFile), recordBytes(axis.records)});
  // The short intervals are counted on the merged records, so points already in the folder count
  // too.
  out.summary = "profiles levelled: " + std::to_string(levellings.size()) + " (" + std::to_string(levelled.added) +
                " new, " + std::to_string(levelled.replaced) + " replaced)\n" +
                "axis points: " + std::to_string(axisPoints.size()) + " (" + std::to_string(axis.added) + " new, " +
                std::to_string(axis.replaced) + " replaced)\n" + shortIntervals(stretch, axis.records);
  if (reader.rounded > 0)
    out.summary += "values rounded to the files' precision (levels to the millimetre, offsets and metres of the "
                   "stations to the centimetre): " + std::to_string(reader.rounded) + "\n";
  return out;
}
