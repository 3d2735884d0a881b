/*
 * Compiles the inline codec once for each record kind, so callers pick the layout by the record's
 * type and need not include the templates.
 */
#include "store/records.h"

#include "store/record_codec.h"

// The key's bytes go out as held, even when the key is not well formed.
void encodeRecord(const GeometryRecord& r, std::uint8_t* out) { encodeInline(r, out); }
void encodeRecord(const LevellingRecord& r, std::uint8_t* out) { encodeInline(r, out); }
void encodeRecord(const AxisLevelRecord& r, std::uint8_t* out) { encodeInline(r, out); }
void encodeRecord(const RegularizationRecord& r, std::uint8_t* out) { encodeInline(r, out); }
void encodeRecord(const IntermediateRegularizationRecord& r, std::uint8_t* out) { encodeInline(r, out); }
void encodeRecord(const LongitudinalRecord& r, std::uint8_t* out) { encodeInline(r, out); }
void encodeRecord(const ThicknessRecord& r, std::uint8_t* out) { encodeInline(r, out); }
// The key is parsed again from its bytes, while a blank single keeps its bit pattern.
void decodeRecord(const std::uint8_t* in, GeometryRecord& r) { decodeInline(in, r); }
void decodeRecord(const std::uint8_t* in, LevellingRecord& r) { decodeInline(in, r); }
void decodeRecord(const std::uint8_t* in, AxisLevelRecord& r) { decodeInline(in, r); }
void decodeRecord(const std::uint8_t* in, RegularizationRecord& r) { decodeInline(in, r); }
void decodeRecord(const std::uint8_t* in, IntermediateRegularizationRecord& r) { decodeInline(in, r); }
void decodeRecord(const std::uint8_t* in, LongitudinalRecord& r) { decodeInline(in, r); }
// Reads 27 bytes, as for AxisLevelRecord; nothing in the image names its kind.
void decodeRecord(const std::uint8_t* in, ThicknessRecord& r) { decodeInline(in, r); }
