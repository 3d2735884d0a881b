// Work in shares side by side: every item done once, in shares that follow
// each other, and a failure of one share reaches the caller.
#include "print/side_by_side.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

TEST(SideBySide, SharesOfAtLeastTheMinimumOneAProcessorAtMost) {
  const std::size_t processors = std::max(1u, std::thread::hardware_concurrency());
  const struct {
    std::size_t count, minimum, shares;
  } cases[] = {
      {0, 64, 1},     // nothing: one share of nothing
      {63, 64, 1},    // less than a share
      {127, 64, 1},   // 127 / 64 is one whole share
      {128, 64, std::min<std::size_t>(2, processors)},
      {640, 64, std::min<std::size_t>(10, processors)},
      {1000000, 1, processors},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.count);
    EXPECT_EQ(shareCount(c.count, c.minimum), c.shares);
  }
}

TEST(SideBySide, EveryItemOnceInSharesThatFollowEachOther) {
  for (std::size_t count : {1u, 7u, 1000u}) {
    SCOPED_TRACE(count);
    std::vector<std::atomic<int>> done(count);
    std::mutex lock;
    std::vector<std::pair<std::size_t, std::size_t>> shares;
    inShares(count, 10, [&](std::size_t from, std::size_t to) {
      for (std::size_t i = from; i < to; ++i) ++done[i];
      std::lock_guard<std::mutex> hold(lock);
      shares.push_back({from, to});
    });
    EXPECT_TRUE(std::all_of(done.begin(), done.end(), [](const std::atomic<int>& n) { return n == 1; }));
    std::sort(shares.begin(), shares.end());
    ASSERT_EQ(shares.size(), shareCount(count, 10));
    EXPECT_EQ(shares.front().first, 0u);
    EXPECT_EQ(shares.back().second, count);
    for (std::size_t k = 1; k < shares.size(); ++k) EXPECT_EQ(shares[k].first, shares[k - 1].second);
  }
}

TEST(SideBySide, AShareThatFailsFailsTheWholeAfterTheOthersEnd) {
  std::atomic<std::size_t> done{0};
  EXPECT_THROW(inShares(1000, 10,
                        [&](std::size_t from, std::size_t to) {
                          if (from == 0) throw std::runtime_error("share failed");
                          done += to - from;
                        }),
               std::runtime_error);
  // Every share but the failed one ran to its end before the call came back.
  EXPECT_EQ(done, 1000 - 1000 / shareCount(1000, 10));
}

}  // namespace
