#include "calc/record_checks.h"

#include <cmath>
#include <initializer_list>
#include <vector>

#include "calc/stretch_inputs.h"
#include "platform/file_system.h"
#include "store/file_names.h"
#include "store/record_fields.h"

namespace {

// Left to the implementer: how far beyond its field a value may lie before it
// counts as untypable. Three orders of magnitude beyond the largest the field
// holds: a foreign file's odd but plausible value still works, while a
// value that would overflow a sum or a product of the chain (a single holds
// up to 3.4e38) is refused long before.
constexpr int kMarginOrders = 3;

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};

bool typable(float value, FieldShape shape) {
  if (isBlank(value)) return true;
  const int integerDigits = shape.digits < 0 ? -shape.digits : shape.digits;
  const auto orders = static_cast<std::size_t>(integerDigits + kMarginOrders);
  const double limit = orders < std::size(kPowersOfTen) ? kPowersOfTen[orders] : std::pow(10.0, orders);
  return std::isfinite(value) && std::fabs(value) < limit;
}

// The fields a form types, in the order of the record, each against the shape
// it is typed in; a field the calculations do not read is passed over. The
// computed fields (the usable ends of a levelling) are computed from the
// others before anything reads them.
template <class Record, class Read>
std::optional<UntypableValue> firstIn(const Record& r, Read read) {
  for (const RecordField<Record>& f : fieldsOf<Record>())
    if (f.typed && read(f.member) && !typable(r.*f.member, *f.typed))
      return UntypableValue{{}, r.profileKey, f.name, r.*f.member};
  return std::nullopt;
}

// A field a step computes from typed values, with the integer digits of the
// values it comes from.
template <class Record>
struct ComputedField {
  float Record::*member;
  int integerDigits;
};

template <class Record>
std::optional<UntypableValue> firstComputed(const Record& r, std::initializer_list<ComputedField<Record>> fields) {
  for (const ComputedField<Record>& f : fields)
    if (!typable(r.*f.member, FieldShape{f.integerDigits, 0}))
      return UntypableValue{{}, r.profileKey, fieldName(f.member), r.*f.member};
  return std::nullopt;
}

template <class Record>
bool everyField(float Record::*) {
  return true;
}

using G = GeometryRecord;
using L = LevellingRecord;
using A = AxisLevelRecord;
using T = ThicknessRecord;

// The records of a file whose keys a step reads. A missing file is not created.
template <class Record, class Used>
std::optional<UntypableValue> firstInFile(const std::string& workingDirectory, std::string_view name, Used used) {
  const std::string path = dataFilePath(workingDirectory, name);
  if (!fileExists(path)) return std::nullopt;
  DataFile file;
  IndexArray index;
  openIndexedFile(file, index, path, Record::length);
  std::erase_if(index, [&](const IndexEntry& e) { return !used(e.key); });
  auto found = firstUntypableValue<Record>(file, index, name);
  closeDataFile(file);
  return found;
}

}  // namespace

std::optional<UntypableValue> untypableValue(const GeometryRecord& r) { return firstIn(r, everyField<G>); }

std::optional<UntypableValue> untypableValue(const LevellingRecord& r) { return firstIn(r, everyField<L>); }

// The edge offset is read only for a reading taken at the left edge.
std::optional<UntypableValue> untypableValue(const AxisLevelRecord& r) {
  return firstIn(r, [&](float A::*member) { return member != &A::leftEdgeOffset || readAtLeftEdge(r); });
}

std::optional<UntypableValue> untypableValue(const ThicknessRecord& r) { return firstIn(r, everyField<T>); }

using R = RegularizationRecord;
using I = IntermediateRegularizationRecord;
using Lo = LongitudinalRecord;

// Levels come from (3, 3) fields, offsets from (2, 2) ones; a regularization
// thickness is a difference of levels in mm (4 digits: 10 m), an area a
// width by such a thickness.
std::optional<UntypableValue> untypableValue(const RegularizationRecord& r) {
  return firstComputed(r, {{&R::existingAxisLevel, 3}, {&R::regularizedAxisLevel, 3}, {&R::thicknessAxis, 4},
                     {&R::usableLeftOffset, 2}, {&R::thicknessUsableLeft, 4}, {&R::thicknessLeft375, 4},
                     {&R::thicknessLeft250, 4}, {&R::thicknessLeft125, 4}, {&R::usableRightOffset, 2},
                     {&R::thicknessUsableRight, 4}, {&R::thicknessRight125, 4}, {&R::thicknessRight250, 4},
                     {&R::thicknessRight375, 4}, {&R::regularizationArea, 3}});
}

std::optional<UntypableValue> untypableValue(const IntermediateRegularizationRecord& r) {
  return firstComputed(r, {{&I::existingAxisLevel, 3}, {&I::regularizedAxisLevel, 3}, {&I::thicknessAxis, 4},
                     {&I::usableLeftOffset, 2}, {&I::thicknessUsableLeft, 4}, {&I::usableRightOffset, 2},
                     {&I::thicknessUsableRight, 4}});
}

// Slopes are ratios (0.01 is 1 %): a slope field of 2 digits in percent.
std::optional<UntypableValue> untypableValue(const LongitudinalRecord& r) {
  return firstComputed(r, {{&Lo::usableWidth, 2}, {&Lo::existingAxisLevel, 3}, {&Lo::axisLevelBefore, 3},
                     {&Lo::finalAxisLevel, 3}, {&Lo::axisSlope, 0}, {&Lo::slopeDifference, 0},
                     {&Lo::thicknessWearing, 3}, {&Lo::thicknessIntermediate, 3}, {&Lo::thicknessBase1, 3},
                     {&Lo::thicknessBase2, 3}});
}

namespace {

std::optional<UntypableValue> untypableUsableEnds(const LevellingRecord& r) {
  return firstComputed(r, {{&L::usableLeftOffset, 2}, {&L::usableLeftReading, 1}, {&L::usableRightOffset, 2},
                     {&L::usableRightReading, 1}});
}

}  // namespace

namespace {

// The first record the index names that check finds a value in.
template <class Record, class Check>
std::optional<UntypableValue> firstFound(DataFile& file, const IndexArray& index, std::string_view name, Check check) {
  for (const IndexEntry& e : index) {
    Record r;
    if (!readRecord(file, e.record, r)) continue;
    if (auto found = check(r)) {
      found->file = name;
      return found;
    }
  }
  return std::nullopt;
}

}  // namespace

template <class Record>
std::optional<UntypableValue> firstUntypableValue(DataFile& file, const IndexArray& index, std::string_view name) {
  return firstFound<Record>(file, index, name, [](const Record& r) { return untypableValue(r); });
}

std::optional<UntypableValue> firstUntypableUsableEnd(DataFile& file, const IndexArray& index,
                                                      std::string_view name) {
  return firstFound<LevellingRecord>(file, index, name, untypableUsableEnds);
}

template std::optional<UntypableValue> firstUntypableValue<GeometryRecord>(DataFile&, const IndexArray&,
                                                                           std::string_view);
template std::optional<UntypableValue> firstUntypableValue<LevellingRecord>(DataFile&, const IndexArray&,
                                                                            std::string_view);
template std::optional<UntypableValue> firstUntypableValue<AxisLevelRecord>(DataFile&, const IndexArray&,
                                                                            std::string_view);
template std::optional<UntypableValue> firstUntypableValue<ThicknessRecord>(DataFile&, const IndexArray&,
                                                                            std::string_view);
template std::optional<UntypableValue> firstUntypableValue<RegularizationRecord>(DataFile&, const IndexArray&,
                                                                                std::string_view);
template std::optional<UntypableValue> firstUntypableValue<IntermediateRegularizationRecord>(
    DataFile&, const IndexArray&, std::string_view);
template std::optional<UntypableValue> firstUntypableValue<LongitudinalRecord>(DataFile&, const IndexArray&,
                                                                              std::string_view);

std::optional<UntypableValue> firstUntypableInput(const std::string& workingDirectory, const IndexArray& profiles,
                                                  const IndexArray& axisPoints) {
  const StretchBounds bounds = boundsOfStretch(profiles);
  auto inStretch = [&](const ProfileKey& k) { return keyWithin(k, bounds); };
  auto isProfile = [&](const ProfileKey& k) { return findRecord(k, profiles) != 0; };
  auto isAxisPoint = [&](const ProfileKey& k) { return findRecord(k, axisPoints) != 0; };
  // A profile between two change points at one road distance keeps the
  // geometry its record held, so PLATFORM.DAT's numbers are read too.
  if (auto found = firstInFile<GeometryRecord>(workingDirectory, kPlatformFile, isProfile)) return found;
  if (auto found = firstInFile<GeometryRecord>(workingDirectory, kGeometryChangesFile, inStretch)) return found;
  if (auto found = firstInFile<LevellingRecord>(workingDirectory, kLevellingFile, isProfile)) return found;
  if (auto found = firstInFile<AxisLevelRecord>(workingDirectory, kAxisLevellingFile, isAxisPoint)) return found;
  return firstInFile<ThicknessRecord>(workingDirectory, kThicknessChangesFile, inStretch);
}

std::optional<ProfileKey> firstMalformedKey(const IndexArray& index) {
  for (const IndexEntry& e : index)
    if (!e.key.wellFormed()) return e.key;
  return std::nullopt;
}

std::optional<ProfileKey> firstDuplicateKey(const IndexArray& index) {
  for (std::size_t i = 1; i < index.size(); ++i)
    if (index[i].key == index[i - 1].key) return index[i].key;
  return std::nullopt;
}
