#include "calc/carried_walk.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "store/records.h"

namespace {

// Each point adds 1 to what the point before left, and every seventh starts
// again from 0: point p holds p % 7 only if every chunk starts from the true
// state (on two threads the second chunk starts at 50,000, where 50000 % 7 = 6
// but a blank start gives 0 + 1 = 1).
struct Count {
  void operator()(std::size_t p, ThicknessRecord& working) const {
    working.thicknessWearing = p % 7 == 0 ? 0.0f : working.thicknessWearing + 1.0f;
  }
};

TEST(CarriedWalk, EveryChunkContinuesFromThePointBeforeIt) {
  constexpr std::size_t count = 100000;
  std::vector<std::uint8_t> bytes(count * ThicknessRecord::length);
  carriedWalk<ThicknessRecord>(bytes.data(), count, Count{});
  std::size_t wrong = 0;
  for (std::size_t p = 0; p < count; ++p) {
    ThicknessRecord r;
    decodeRecord(bytes.data() + p * ThicknessRecord::length, r);
    if (r.thicknessWearing != static_cast<float>(p % 7)) ++wrong;
  }
  EXPECT_EQ(wrong, 0u);
}

TEST(ForChunks, CoversEveryRecordOnce) {
  constexpr std::size_t count = 50000;
  std::vector<int> visits(count);
  forChunks(count, [&](std::size_t begin, std::size_t end) {
    for (std::size_t j = begin; j < end; ++j) ++visits[j];
  });
  EXPECT_EQ(std::count(visits.begin(), visits.end(), 1), static_cast<long>(count));
}

}  // namespace
