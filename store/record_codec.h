#pragma once
// The byte image of a record, inline for the walks that move every record of
// a file: little-endian singles after the 11-byte key, each field's member a
// constant so that nothing walks the field table at run time.

#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <utility>

#include "store/record_fields.h"
#include "store/records.h"

namespace record_codec {

// Little-endian IEEE single, whatever the machine.
inline void putSingle(std::uint8_t* out, float value) {
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(out, &value, 4);
    return;
  }
  const auto bits = std::bit_cast<std::uint32_t>(value);
  for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

inline float getSingle(const std::uint8_t* in) {
  if constexpr (std::endian::native == std::endian::little) {
    float value;
    std::memcpy(&value, in, 4);
    return value;
  }
  std::uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= static_cast<std::uint32_t>(in[i]) << (8 * i);
  return std::bit_cast<float>(bits);
}

template <class Rec, std::size_t... I>
void putFields(const Rec& r, std::uint8_t* out, std::index_sequence<I...>) {
  (putSingle(out + fieldOffset(I), r.*(RecordFields<Rec>::list[I].member)), ...);
}

template <class Rec, std::size_t... I>
void getFields(const std::uint8_t* in, Rec& r, std::index_sequence<I...>) {
  ((r.*(RecordFields<Rec>::list[I].member) = getSingle(in + fieldOffset(I))), ...);
}

template <class Rec>
using FieldSequence = std::make_index_sequence<std::size(RecordFields<Rec>::list)>;

}  // namespace record_codec

template <class Rec>
void encodeInline(const Rec& r, std::uint8_t* out) {
  std::memcpy(out, r.profileKey.data(), kKeyLength);
  record_codec::putFields(r, out, record_codec::FieldSequence<Rec>{});
}

// The numbers only; the key is the caller's.
template <class Rec>
void decodeFields(const std::uint8_t* in, Rec& r) {
  record_codec::getFields(in, r, record_codec::FieldSequence<Rec>{});
}

template <class Rec>
void decodeInline(const std::uint8_t* in, Rec& r) {
  r.profileKey = ProfileKey::fromBytes(reinterpret_cast<const char*>(in));
  decodeFields(in, r);
}

// The 11 key bytes of a record equal to those of key: two overlapping loads
// instead of a call.
inline bool sameKeyBytes(const std::uint8_t* in, const ProfileKey& key) {
  static_assert(kKeyLength == 11);
  std::uint64_t a, b;
  std::uint32_t c, d;
  std::memcpy(&a, in, 8);
  std::memcpy(&b, key.data(), 8);
  std::memcpy(&c, in + 7, 4);
  std::memcpy(&d, key.data() + 7, 4);
  return a == b && c == d;
}

// The record whose bytes begin with the bytes of key: the key was read from
// them already, so it is taken as it is instead of read again.
template <class Rec>
void decodeWithKey(const std::uint8_t* in, const ProfileKey& key, Rec& r) {
  if (sameKeyBytes(in, key)) {
    r.profileKey = key;
    decodeFields(in, r);
  } else {
    decodeInline(in, r);
  }
}
