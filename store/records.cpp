#include "store/records.h"

#include <algorithm>
#include <bit>
#include <cstddef>

namespace {

constexpr int kKeyLength = 11;

template <class R>
struct Field {
  int offset;
  float R::*member;
};

// Every layout is the key followed by singles, one after the other, ending
// exactly at the record's length.
template <class R, std::size_t N>
constexpr bool fillsRecord(const Field<R> (&fields)[N]) {
  int next = kKeyLength;
  for (const Field<R>& f : fields) {
    if (f.offset != next) return false;
    next += 4;
  }
  return next == R::length;
}

using G = GeometryRecord;
constexpr Field<G> kGeometry[] = {
    {11, &G::carriagewayWidthLeft}, {15, &G::carriagewayWidthRight}, {19, &G::shoulderWidthLeft},
    {23, &G::shoulderWidthRight},   {27, &G::crossSlopeLeft},        {31, &G::crossSlopeRight},
};
static_assert(G::length == 35 && fillsRecord(kGeometry));

using L = LevellingRecord;
constexpr Field<L> kLevelling[] = {
    {11, &L::referenceLevel},     {15, &L::referenceReading},   {19, &L::axisReading},
    {23, &L::leftEdgeOffset},     {27, &L::leftEdgeReading},    {31, &L::usableLeftOffset},
    {35, &L::usableLeftReading},  {39, &L::readingLeft375},     {43, &L::readingLeft250},
    {47, &L::readingLeft125},     {51, &L::rightEdgeOffset},    {55, &L::rightEdgeReading},
    {59, &L::usableRightOffset},  {63, &L::usableRightReading}, {67, &L::readingRight125},
    {71, &L::readingRight250},    {75, &L::readingRight375},
};
static_assert(L::length == 79 && fillsRecord(kLevelling));

using A = AxisLevelRecord;
constexpr Field<A> kAxisLevel[] = {
    {11, &A::referenceLevel}, {15, &A::referenceReading}, {19, &A::axisReading}, {23, &A::leftEdgeOffset},
};
static_assert(A::length == 27 && fillsRecord(kAxisLevel));

using R = RegularizationRecord;
constexpr Field<R> kRegularization[] = {
    {11, &R::existingAxisLevel},    {15, &R::regularizedAxisLevel}, {19, &R::thicknessAxis},
    {23, &R::usableLeftOffset},     {27, &R::thicknessUsableLeft},  {31, &R::thicknessLeft375},
    {35, &R::thicknessLeft250},     {39, &R::thicknessLeft125},     {43, &R::usableRightOffset},
    {47, &R::thicknessUsableRight}, {51, &R::thicknessRight125},    {55, &R::thicknessRight250},
    {59, &R::thicknessRight375},    {63, &R::regularizationArea},
};
static_assert(R::length == 67 && fillsRecord(kRegularization));

using I = IntermediateRegularizationRecord;
constexpr Field<I> kIntermediate[] = {
    {11, &I::existingAxisLevel}, {15, &I::regularizedAxisLevel}, {19, &I::thicknessAxis},
    {23, &I::usableLeftOffset},  {27, &I::thicknessUsableLeft},  {31, &I::usableRightOffset},
    {35, &I::thicknessUsableRight},
};
static_assert(I::length == 39 && fillsRecord(kIntermediate));

using Lo = LongitudinalRecord;
constexpr Field<Lo> kLongitudinal[] = {
    {11, &Lo::usableWidth},      {15, &Lo::existingAxisLevel},     {19, &Lo::axisLevelBefore},
    {23, &Lo::finalAxisLevel},   {27, &Lo::axisSlope},             {31, &Lo::slopeDifference},
    {35, &Lo::thicknessWearing}, {39, &Lo::thicknessIntermediate}, {43, &Lo::thicknessBase1},
    {47, &Lo::thicknessBase2},
};
static_assert(Lo::length == 51 && fillsRecord(kLongitudinal));

using T = ThicknessRecord;
constexpr Field<T> kThickness[] = {
    {11, &T::thicknessWearing}, {15, &T::thicknessIntermediate}, {19, &T::thicknessBase1}, {23, &T::thicknessBase2},
};
static_assert(T::length == 27 && fillsRecord(kThickness));

// Little-endian IEEE single, whatever the machine.
void putSingle(std::uint8_t* out, float value) {
  auto bits = std::bit_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

float getSingle(const std::uint8_t* in) {
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
  return std::bit_cast<float>(bits);
}

template <class Rec, std::size_t N>
void encode(const Rec& r, const Field<Rec> (&fields)[N], std::uint8_t* out) {
  std::copy(r.profileKey.bytes.begin(), r.profileKey.bytes.end(), out);
  for (const Field<Rec>& f : fields) putSingle(out + f.offset, r.*f.member);
}

template <class Rec, std::size_t N>
void decode(const std::uint8_t* in, const Field<Rec> (&fields)[N], Rec& r) {
  std::copy(in, in + kKeyLength, r.profileKey.bytes.begin());
  for (const Field<Rec>& f : fields) r.*f.member = getSingle(in + f.offset);
}

}  // namespace

void encodeRecord(const GeometryRecord& r, std::uint8_t* out) { encode(r, kGeometry, out); }
void encodeRecord(const LevellingRecord& r, std::uint8_t* out) { encode(r, kLevelling, out); }
void encodeRecord(const AxisLevelRecord& r, std::uint8_t* out) { encode(r, kAxisLevel, out); }
void encodeRecord(const RegularizationRecord& r, std::uint8_t* out) { encode(r, kRegularization, out); }
void encodeRecord(const IntermediateRegularizationRecord& r, std::uint8_t* out) { encode(r, kIntermediate, out); }
void encodeRecord(const LongitudinalRecord& r, std::uint8_t* out) { encode(r, kLongitudinal, out); }
void encodeRecord(const ThicknessRecord& r, std::uint8_t* out) { encode(r, kThickness, out); }
void decodeRecord(const std::uint8_t* in, GeometryRecord& r) { decode(in, kGeometry, r); }
void decodeRecord(const std::uint8_t* in, LevellingRecord& r) { decode(in, kLevelling, r); }
void decodeRecord(const std::uint8_t* in, AxisLevelRecord& r) { decode(in, kAxisLevel, r); }
void decodeRecord(const std::uint8_t* in, RegularizationRecord& r) { decode(in, kRegularization, r); }
void decodeRecord(const std::uint8_t* in, IntermediateRegularizationRecord& r) { decode(in, kIntermediate, r); }
void decodeRecord(const std::uint8_t* in, LongitudinalRecord& r) { decode(in, kLongitudinal, r); }
void decodeRecord(const std::uint8_t* in, ThicknessRecord& r) { decode(in, kThickness, r); }
