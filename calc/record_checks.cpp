#include "calc/record_checks.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <vector>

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

// A single as the files hold it: four bytes, little-endian.
float singleAt(const std::uint8_t* in) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
  return std::bit_cast<float>(bits);
}

// The numbers of a record's bytes; its key is the index entry's, read once.
template <class Record>
Record fieldsOfBytes(const std::uint8_t* bytes, const ProfileKey& key) {
  Record r;
  r.profileKey = key;
  std::size_t i = 0;
  for (const RecordField<Record>& f : fieldsOf<Record>()) r.*f.member = singleAt(bytes + fieldOffset(i++));
  return r;
}

std::optional<UntypableValue> untypableUsableEnds(const LevellingRecord& r) {
  return firstComputed(r, {{&L::usableLeftOffset, 2}, {&L::usableLeftReading, 1}, {&L::usableRightOffset, 2},
                     {&L::usableRightReading, 1}});
}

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

// Where each field of a record kind lies and, for a typed one, the bound
// typable() puts on it (0 for a computed field).
struct FieldBound {
  int offset = 0;
  double limit = 0;
};

template <class Record>
constexpr auto kFieldBounds = [] {
  std::array<FieldBound, std::size(RecordFields<Record>::list)> bounds{};
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    const auto& typed = RecordFields<Record>::list[i].typed;
    bounds[i].offset = fieldOffset(i);
    if (!typed) continue;
    double limit = 1;
    for (int o = 0; o < (typed->digits < 0 ? -typed->digits : typed->digits) + kMarginOrders; ++o) limit *= 10;
    bounds[i].limit = limit;
  }
  return bounds;
}();

template <class Record>
constexpr bool kTypedKind = [] {
  for (const FieldBound& b : kFieldBounds<Record>)
    if (b.limit > 0) return true;
  return false;
}();

// Whether any typed field of the record's bytes lies beyond its bound: the
// record then goes through the checks above, which name the field (or pass
// it, where the field is not read). Most records pass here unread.
template <class Record>
bool mayHoldUntypable(const std::uint8_t* bytes) {
  for (const FieldBound& b : kFieldBounds<Record>) {
    if (b.limit == 0) continue;
    const std::uint8_t* in = bytes + b.offset;
    const std::uint32_t bits = static_cast<std::uint32_t>(in[0]) | static_cast<std::uint32_t>(in[1]) << 8 |
                               static_cast<std::uint32_t>(in[2]) << 16 | static_cast<std::uint32_t>(in[3]) << 24;
    if (bits == kBlankBits) continue;
    // Not finite fails the comparison too.
    if (!(std::fabs(static_cast<double>(std::bit_cast<float>(bits))) < b.limit)) return true;
  }
  return false;
}

// The same of a file read whole: the numbers of each record from its bytes,
// under the key of its entry, read once.
template <class Record, class Check>
std::optional<UntypableValue> firstFound(const RecordsRead& file, std::span<const IndexEntry> entries,
                                         std::string_view name, Check check, bool typedOnly) {
  for (const IndexEntry& e : entries) {
    const std::uint8_t* bytes = file.record(e.record);
    if (bytes == nullptr) continue;
    if (typedOnly && !mayHoldUntypable<Record>(bytes)) continue;
    if (auto found = check(fieldsOfBytes<Record>(bytes, e.key))) {
      found->file = name;
      return found;
    }
  }
  return std::nullopt;
}

template <class Record>
std::optional<UntypableValue> typedOrComputed(const Record& r) {
  return untypableValue(r);
}

}  // namespace

template <class Record>
std::optional<UntypableValue> untypableRecord(const RecordsRead& file, const IndexEntry& entry, std::string_view name) {
  return firstFound<Record>(file, std::span(&entry, 1), name, typedOrComputed<Record>, kTypedKind<Record>);
}

template <class Record>
std::optional<UntypableValue> firstUntypableValue(const RecordsRead& file, std::span<const IndexEntry> entries,
                                                  std::string_view name) {
  return firstFound<Record>(file, entries, name, typedOrComputed<Record>, kTypedKind<Record>);
}

std::optional<UntypableValue> firstUntypableUsableEnd(const RecordsRead& file, std::string_view name) {
  return firstFound<LevellingRecord>(file, file.index, name, untypableUsableEnds, false);
}

template <class Record>
std::optional<UntypableValue> firstUntypableValue(DataFile& file, const IndexArray& index, std::string_view name) {
  return firstFound<Record>(file, index, name, typedOrComputed<Record>);
}

// The checks of every record kind, made once here.
#define UNTYPABLE_CHECKS(Record)                                                                                    \
  template std::optional<UntypableValue> firstUntypableValue<Record>(DataFile&, const IndexArray&, std::string_view); \
  template std::optional<UntypableValue> untypableRecord<Record>(const RecordsRead&, const IndexEntry&,              \
                                                                 std::string_view);                                \
  template std::optional<UntypableValue> firstUntypableValue<Record>(const RecordsRead&, std::span<const IndexEntry>, \
                                                                     std::string_view);
UNTYPABLE_CHECKS(GeometryRecord)
UNTYPABLE_CHECKS(LevellingRecord)
UNTYPABLE_CHECKS(AxisLevelRecord)
UNTYPABLE_CHECKS(ThicknessRecord)
UNTYPABLE_CHECKS(RegularizationRecord)
UNTYPABLE_CHECKS(IntermediateRegularizationRecord)
UNTYPABLE_CHECKS(LongitudinalRecord)
#undef UNTYPABLE_CHECKS

KeyProblem firstKeyProblem(const IndexArray& index) {
  KeyProblem twice;
  for (std::size_t i = 0; i < index.size(); ++i) {
    const ProfileKey& key = index[i].key;
    if (!key.wellFormed()) return {KeyProblem::Kind::Malformed, key};
    if (i > 0 && twice.kind == KeyProblem::Kind::None && key == index[i - 1].key)
      twice = {KeyProblem::Kind::Twice, key};
  }
  return twice;
}
