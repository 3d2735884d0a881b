/*
 * Checks that the columns listed by columnsOf stand in the order in which encodeRecord writes the
 * fields: a different number goes into each column through its member pointer, the record is
 * encoded, and the singles are read back from the bytes by position.
 */
#include "csv/record_columns.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

namespace {

// Column i is the single at byte 11 + 4 i of the record the store encodes.
template <class R>
void columnsInFileOrder(const char* kind) {
  SCOPED_TRACE(kind);
  const auto columns = columnsOf<R>();
  R record;
  // Distinct values expose a swapped pair: column 0 must come back as 1 from bytes 11 to 14,
  // column 1 as 2 from bytes 15 to 18.
  for (std::size_t i = 0; i < columns.size(); ++i) record.*columns[i].member = static_cast<float>(i + 1);
  std::uint8_t bytes[R::length];
  encodeRecord(record, bytes);
  for (std::size_t i = 0; i < columns.size(); ++i) {
    const std::uint8_t* at = bytes + 11 + 4 * i;  // little-endian
    // The top byte is widened to unsigned before its shift, since 128 or more shifted by 24 does
    // not fit a signed int.
    const std::uint32_t bits = at[0] | at[1] << 8 | at[2] << 16 | static_cast<std::uint32_t>(at[3]) << 24;
    EXPECT_EQ(std::bit_cast<float>(bits), static_cast<float>(i + 1)) << columns[i].name;
  }
}

TEST(RecordColumns, TheFieldsInFileOrder) {
  columnsInFileOrder<GeometryRecord>("GeometryRecord");
  columnsInFileOrder<LevellingRecord>("LevellingRecord");
  columnsInFileOrder<AxisLevelRecord>("AxisLevelRecord");
  columnsInFileOrder<RegularizationRecord>("RegularizationRecord");
  columnsInFileOrder<IntermediateRegularizationRecord>("IntermediateRegularizationRecord");
  columnsInFileOrder<LongitudinalRecord>("LongitudinalRecord");
  columnsInFileOrder<ThicknessRecord>("ThicknessRecord");
}

}  // namespace
