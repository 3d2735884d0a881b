#include "store/index.h"

#include <gtest/gtest.h>

#include <vector>

#include "store/offset_points.h"

namespace {

IndexArray indexOf(std::initializer_list<const char*> keys) {
  IndexArray index;
  std::int32_t r = 0;
  for (const char* k : keys) index.push_back({makeKey(k), ++r});
  return index;
}

std::vector<std::int32_t> recordsOf(const IndexArray& index) {
  std::vector<std::int32_t> out;
  for (const IndexEntry& e : index) out.push_back(e.record);
  return out;
}

TEST(SortIndex, AnEmptyIndexStaysEmpty) {
  IndexArray index;
  sortIndex(index);
  EXPECT_TRUE(index.empty());
}

TEST(SortIndex, AnAlreadySortedIndexIsNotTouched) {
  // Equal keys are never exchanged, so the two A's keep records 1 and 2.
  IndexArray index = indexOf({"A", "A", "B", "C"});
  sortIndex(index);
  EXPECT_EQ(recordsOf(index), (std::vector<std::int32_t>{1, 2, 3, 4}));
}

TEST(SortIndex, AReversedPairIsSwapped) {
  IndexArray index = indexOf({"  5+ 100.00", "  5+ 045.67"});
  sortIndex(index);
  EXPECT_EQ(recordsOf(index), (std::vector<std::int32_t>{2, 1}));
  EXPECT_EQ(index[0].key, makeKey("  5+ 045.67"));
}

TEST(SortIndex, EqualKeysEndInTheOrderItsExchangesLeave) {
  // B1 B2 A3 C4, count 4. Gap 2: 1<->3 (B>A) gives A3 B2 B1 C4, no more
  // swaps. Gap 1: no pair is strictly greater. B2 stays before B1.
  IndexArray index = indexOf({"B", "B", "A", "C"});
  sortIndex(index);
  EXPECT_EQ(recordsOf(index), (std::vector<std::int32_t>{3, 2, 1, 4}));
}

TEST(SortIndex, SortsAReversedIndex) {
  IndexArray index = indexOf({"  9+ 000.00", "  8+ 500.00", "  8+ 050.00", "  7+1000.00", "  7+ 999.99", "  1+ 000.00",
                              "  0+ 000.00"});
  sortIndex(index);
  EXPECT_EQ(recordsOf(index), (std::vector<std::int32_t>{7, 6, 5, 4, 3, 2, 1}));
}

// Each entry lands where an append and sortIndex would put it.
TEST(InsertInOrder, AnEntryLandsWhereTheSortPutsIt) {
  struct Case {
    const char* key;
    std::vector<std::int32_t> records;
  } cases[] = {
      {"  0+ 500.00", {4, 1, 2, 3}},  // first
      {"  2+ 000.00", {1, 4, 2, 3}},  // between
      {"  9+ 000.00", {1, 2, 3, 4}},  // last
      // An equal key: 1+ 3+ 5+ and the new 3+; gap 2 swaps nothing, gap 1
      // swaps 5+ and the new 3+, which ends after record 2.
      {"  3+ 000.00", {1, 2, 4, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    IndexArray index = indexOf({"  1+ 000.00", "  3+ 000.00", "  5+ 000.00"});
    insertInOrder(index, {makeKey(c.key), 4});
    EXPECT_EQ(recordsOf(index), c.records);
  }
}

TEST(DropEntry, TheDeletedEntryLeavesTheIndex) {
  IndexArray index = indexOf({"  1+ 000.00", "  3+ 000.00", "  5+ 000.00"});
  dropEntry(index, 1);
  EXPECT_EQ(recordsOf(index), (std::vector<std::int32_t>{1, 3}));
  dropEntry(index, 1);
  EXPECT_EQ(recordsOf(index), (std::vector<std::int32_t>{1}));
  dropEntry(index, 0);
  EXPECT_TRUE(index.empty());
}

// A record already holding the deleted key's bytes: A1 B2 FF3 with A1 deleted
// is FF1 B2 FF3; gap 1 swaps FF1 and B2, FF1 and FF3 are equal, so the last
// entry dropped is FF3 and FF1 stays.
TEST(DropEntry, WithAnotherDeletedKeyTheExchangesDecide) {
  IndexArray index = indexOf({"A", "B"});
  index.push_back({deletedKey(), 3});
  dropEntry(index, 0);
  EXPECT_EQ(recordsOf(index), (std::vector<std::int32_t>{2, 1}));
}

TEST(FindRecord, BinarySearchOverTheSortedEntries) {
  IndexArray index = indexOf({"  5+ 045.67", " 12+ 950.00", "  1+ 000.00", " 13+ 020.00", "  5+ 100.00"});
  sortIndex(index);
  struct Case {
    const char* key;
    std::int32_t record;
  } cases[] = {
      {"  1+ 000.00", 3}, {"  5+ 045.67", 1}, {"  5+ 100.00", 5}, {" 12+ 950.00", 2}, {" 13+ 020.00", 4},
      {"  0+ 000.00", 0}, {"  6+ 000.00", 0}, {"999+9999.99", 0},
      {"5+ 045.67", 0},  // same kilometre and metres, other spacing
      {"  5+45.67", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(findRecord(makeKey(c.key), index), c.record);
  }
  EXPECT_EQ(findRecord(makeKey("  5+ 045.67"), IndexArray{}), 0);
}

TEST(IndexWalk, AnswersAsFindRecordForKeysInAnyOrder) {
  const IndexArray index = indexOf({"  1+ 000.00", "  2+ 000.00", "  2+ 000.00", "  3+ 500.00"});
  IndexWalk walk{index};
  struct Case {
    const char* key;
    std::int32_t record;
  } cases[] = {
      {"  1+ 000.00", 1},
      {"  1+ 500.00", 0},  // between two keys
      {"  2+ 000.00", 2},  // held twice: the binary search meets position 2 = (1 + 4) / 2 first
      {"  3+ 500.00", 4},
      {"  1+ 000.00", 1},  // asked again after the walk went past it
      {"  9+ 000.00", 0},  // past the last key
      {"  3+ 500.00", 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(walk.find(makeKey(c.key)), c.record);
  }
}

TEST(SortPointsByOffset, SimpleExchangeSort) {
  // (2,a) (2,b) (1,c): i=1 swaps with j=3 -> c b a; then b and a are equal
  // and stay, so the equal offsets come out in the order b, a.
  std::vector<OffsetPoint> points{{2.0f, 10.0f}, {2.0f, 20.0f}, {1.0f, 30.0f}};
  sortPointsByOffset(points);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_EQ(points[0].value, 30.0f);
  EXPECT_EQ(points[1].value, 20.0f);
  EXPECT_EQ(points[2].value, 10.0f);
  std::vector<OffsetPoint> across{{1.25f, 1}, {-3.75f, 2}, {0.0f, 3}, {-2.5f, 4}, {3.75f, 5}};
  sortPointsByOffset(across);
  const float expected[] = {-3.75f, -2.5f, 0.0f, 1.25f, 3.75f};
  for (std::size_t i = 0; i < 5; ++i) EXPECT_EQ(across[i].offset, expected[i]) << i;
  std::vector<OffsetPoint> none;
  sortPointsByOffset(none);
  EXPECT_TRUE(none.empty());
}

}  // namespace
