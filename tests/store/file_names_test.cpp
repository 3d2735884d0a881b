// The one list of the data files: each name once, with the kind and the
// length of its records as the record layouts give them.
#include "store/file_names.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(DataFiles, EachFileOnceWithItsRecordLength) {
  const struct {
    const char* name;
    int recordLength;
  } cases[] = {
      {"PLATFORM.DAT", 35}, {"PERALTES.DAT", 35}, {"INTERPLA.DAT", 35}, {"LEVELING.DAT", 79}, {"INTERLEV.DAT", 27},
      {"REGTRANS.DAT", 67}, {"INTERREG.DAT", 39}, {"THICKNES.DAT", 27}, {"STRUCTAL.DAT", 27}, {"LONREGUL.DAT", 51},
  };
  ASSERT_EQ(kDataFiles.size(), std::size(cases));
  std::set<std::string> names;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const DataFileSpec* file = findDataFile(c.name);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->recordLength, c.recordLength);
    EXPECT_EQ(recordLengthOf(file->record), c.recordLength);
    names.insert(std::string(file->name));
  }
  EXPECT_EQ(names.size(), kDataFiles.size());
  EXPECT_EQ(findDataFile("TEMPORAL.DAT"), nullptr);
  EXPECT_EQ(findDataFile("platform.dat"), nullptr);
  static_assert(dataFile("LONREGUL.DAT").record == RecordKind::Longitudinal);
}

}  // namespace
