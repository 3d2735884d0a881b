#include "store/records.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstring>

#include "store/record_fields.h"

namespace {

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

template <class Rec>
void encode(const Rec& r, std::uint8_t* out) {
  std::memcpy(out, r.profileKey.data(), kKeyLength);
  const auto fields = fieldsOf<Rec>();
  for (std::size_t i = 0; i < fields.size(); ++i) putSingle(out + fieldOffset(i), r.*fields[i].member);
}

template <class Rec>
void decode(const std::uint8_t* in, Rec& r) {
  r.profileKey = ProfileKey::fromBytes(reinterpret_cast<const char*>(in));
  const auto fields = fieldsOf<Rec>();
  for (std::size_t i = 0; i < fields.size(); ++i) r.*fields[i].member = getSingle(in + fieldOffset(i));
}

}  // namespace

void encodeRecord(const GeometryRecord& r, std::uint8_t* out) { encode(r, out); }
void encodeRecord(const LevellingRecord& r, std::uint8_t* out) { encode(r, out); }
void encodeRecord(const AxisLevelRecord& r, std::uint8_t* out) { encode(r, out); }
void encodeRecord(const RegularizationRecord& r, std::uint8_t* out) { encode(r, out); }
void encodeRecord(const IntermediateRegularizationRecord& r, std::uint8_t* out) { encode(r, out); }
void encodeRecord(const LongitudinalRecord& r, std::uint8_t* out) { encode(r, out); }
void encodeRecord(const ThicknessRecord& r, std::uint8_t* out) { encode(r, out); }
void decodeRecord(const std::uint8_t* in, GeometryRecord& r) { decode(in, r); }
void decodeRecord(const std::uint8_t* in, LevellingRecord& r) { decode(in, r); }
void decodeRecord(const std::uint8_t* in, AxisLevelRecord& r) { decode(in, r); }
void decodeRecord(const std::uint8_t* in, RegularizationRecord& r) { decode(in, r); }
void decodeRecord(const std::uint8_t* in, IntermediateRegularizationRecord& r) { decode(in, r); }
void decodeRecord(const std::uint8_t* in, LongitudinalRecord& r) { decode(in, r); }
void decodeRecord(const std::uint8_t* in, ThicknessRecord& r) { decode(in, r); }
