// The checks of the entry files made from one read of each: the records read
// whole, the keys, the values, and the axis points walked beside the profiles.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "calc/record_checks.h"
#include "calc/stretch_inputs.h"
#include "calc_files.h"

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();

GeometryRecord geometry(const ProfileKey& k) { return {k, 3.0f, 3.0f, 1.0f, 1.0f, -2.0f, -2.0f}; }

TEST(ReadRecords, TheWholeFileInOneReadWithItsSortedIndex) {
  WorkingDirectory wd;
  GeometryRecord later = geometry(key(13, 100));
  later.carriagewayWidthRight = kNaN;
  GeometryRecord earlier = geometry(key(13, 0));
  earlier.shoulderWidthLeft = kInf;
  wd.writeAll<GeometryRecord>("PERALTES.DAT", {later, earlier, geometry(key(12, 500))});
  // Three records and the start of a fourth, which holds no key.
  wd.dir.write("PERALTES.DAT", wd.dir.read("PERALTES.DAT") + "\x01\x02\x03");
  RecordsRead file;
  makeRoom(file, 100);
  ASSERT_EQ(file.capacity, 100u);
  readRecords("PERALTES.DAT", GeometryRecord::length, file);
  EXPECT_EQ(file.capacity, 3u * 35 + 3);  // grown to the file
  EXPECT_EQ(file.size, 3u * 35 + 3);
  ASSERT_EQ(file.index.size(), 3u);
  EXPECT_EQ(file.index[0].key, key(12, 500));
  EXPECT_EQ(file.index[0].record, 3);
  EXPECT_EQ(file.index[2].record, 1);
  ASSERT_NE(file.record(2), nullptr);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.record(2)), 11), " 13+ 000.00");
  EXPECT_EQ(file.record(4), nullptr);
  EXPECT_EQ(file.record(0), nullptr);

  // In the order of the index: 13+000 (record 2) before 13+100 (record 1),
  // its third number (after the key, at byte 11 + 2 * 4) the shoulder.
  const auto found = firstUntypableValue<GeometryRecord>(file, file.index, "PERALTES.DAT");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->file, "PERALTES.DAT");
  EXPECT_EQ(found->key, key(13, 0));
  EXPECT_EQ(found->field, "shoulderWidthLeft");
  EXPECT_EQ(found->value, kInf);

  // A smaller file read into the same room: its own size and records only.
  wd.writeAll<GeometryRecord>("PLATFORM.DAT", {geometry(key(12, 980))});
  const std::size_t room = file.capacity;
  readRecords("PLATFORM.DAT", GeometryRecord::length, file);
  EXPECT_EQ(file.capacity, room);
  EXPECT_EQ(file.size, 35u);
  ASSERT_EQ(file.index.size(), 1u);
  EXPECT_EQ(file.record(2), nullptr);
  EXPECT_FALSE(firstUntypableValue<GeometryRecord>(file, file.index, "PLATFORM.DAT"));
}

// A width is typed with one integer digit and a cross slope with two and a
// sign: three orders of magnitude beyond, the bounds are 10^4 and 10^5.
TEST(ReadRecords, AValueIsUntypableFromItsFieldsBoundOn) {
  WorkingDirectory wd;
  GeometryRecord near = geometry(key(12, 980));
  near.carriagewayWidthLeft = 9999.5f;
  near.crossSlopeRight = -99999.0f;
  near.shoulderWidthLeft = blankValue();
  GeometryRecord beyond = geometry(key(13, 20));
  beyond.shoulderWidthRight = -10000.0f;
  GeometryRecord slope = geometry(key(13, 60));
  slope.crossSlopeLeft = 100000.0f;
  wd.writeAll<GeometryRecord>("PLATFORM.DAT", {near, beyond, slope});
  RecordsRead file;
  readRecords("PLATFORM.DAT", GeometryRecord::length, file);
  const auto found = firstUntypableValue<GeometryRecord>(file, file.index, "PLATFORM.DAT");
  ASSERT_TRUE(found);
  EXPECT_EQ(found->key, key(13, 20));
  EXPECT_EQ(found->field, "shoulderWidthRight");
  EXPECT_EQ(found->value, -10000.0f);
  const auto last = untypableRecord<GeometryRecord>(file, file.index[2], "PLATFORM.DAT");
  ASSERT_TRUE(last);
  EXPECT_EQ(last->field, "crossSlopeLeft");
  EXPECT_FALSE(untypableRecord<GeometryRecord>(file, file.index[0], "PLATFORM.DAT"));
}

TEST(KeyProblems, AMalformedKeyAnywhereComesBeforeAKeyHeldTwice) {
  const ProfileKey garbage = makeKey("\x7fgarbage");  // sorts after every key in the editor's form
  const struct {
    const char* name;
    IndexArray index;
    KeyProblem::Kind kind;
    ProfileKey key;
  } cases[] = {
      {"none", indexOf({key(12, 980), key(13, 0)}), KeyProblem::Kind::None, {}},
      {"empty", {}, KeyProblem::Kind::None, {}},
      {"twice, the first of two pairs", indexOf({key(12, 980), key(13, 0), key(13, 0), key(14, 0), key(14, 0)}),
       KeyProblem::Kind::Twice, key(13, 0)},
      {"malformed after a pair", indexOf({key(13, 0), key(13, 0), garbage}), KeyProblem::Kind::Malformed, garbage},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const KeyProblem problem = firstKeyProblem(c.index);
    EXPECT_EQ(problem.kind, c.kind);
    if (c.kind != KeyProblem::Kind::None) {
      EXPECT_EQ(problem.key, c.key);
    }
  }
}

TEST(AxisPointWalk, APointOutsideComesBeforeAnyIntervalWithoutTwo) {
  const IndexArray profiles = indexOf({key(12, 980), key(13, 20), key(14, 60)});
  using Kind = AxisPointProblem::Kind;
  const struct {
    const char* name;
    IndexArray points;
    Kind kind;
    ProfileKey key, next;
    int count;
  } cases[] = {
      // Three in the first interval, and a point past the last profile.
      {"outside after three", indexOf({key(12, 990), key(13, 0), key(13, 10), key(14, 100)}), Kind::Outside,
       key(14, 100), {}, 0},
      {"on a profile after none", indexOf({key(13, 20)}), Kind::Outside, key(13, 20), {}, 0},
      {"none in the first", indexOf({key(13, 30), key(13, 40)}), Kind::NotTwo, key(12, 980), key(13, 20), 0},
      {"one in the second", indexOf({key(12, 990), key(13, 0), key(14, 0)}), Kind::NotTwo, key(13, 20), key(14, 60),
       1},
      {"none at all", {}, Kind::NotTwo, key(12, 980), key(13, 20), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const AxisPointProblem problem = checkAxisPoints(c.points, profiles);
    EXPECT_EQ(problem.kind, c.kind);
    EXPECT_EQ(problem.key, c.key);
    if (c.kind == Kind::NotTwo) {
      EXPECT_EQ(problem.next, c.next);
      EXPECT_EQ(problem.count, c.count);
    }
  }
}

TEST(MatchWalk, EachEntryWithTheEntryOfItsKey) {
  const IndexArray profiles = indexOf({key(12, 980), key(13, 20), key(14, 60)});
  // 13+000 is no profile; 13+020 has no levelling.
  const IndexArray levellings = indexOf({key(12, 980), key(13, 0), key(14, 60)});
  std::string seen;
  forEachMatch(profiles, levellings, [&](const IndexEntry& p, const IndexEntry* l) {
    seen += std::string(p.key.text()) + (l ? "=" + std::to_string(l->record) : std::string("-")) + ";";
  });
  EXPECT_EQ(seen, " 12+ 980.00=1; 13+ 020.00-; 14+ 060.00=3;");
  EXPECT_EQ(profileWithoutLevelling(levellings, profiles), key(13, 20));
  EXPECT_EQ(profileWithoutLevelling(profiles, profiles), std::nullopt);
}

}  // namespace
