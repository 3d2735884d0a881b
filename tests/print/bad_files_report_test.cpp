// Reports of damaged and foreign files: every record is printed, a number
// that no picture holds shows as an overflow, and files of different lengths
// or an empty main file print what there is.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "print/report.h"
#include "print_fixture.h"

namespace {

const float kBad[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity(), 3e38f, -3e38f};

const std::string kGarbageKey("\x1b[2J\x07\x00\xff+12", 11);

// n records of the kind, each number of record i set to the bad values in
// turn from kBad[i]; a key of garbage bytes in the second, the first key twice.
template <class Record>
std::string badFile(int n) {
  std::string bytes;
  for (int i = 0; i < n; ++i) {
    std::string record(static_cast<std::size_t>(Record::length), '\0');
    const std::string key = i == 1 ? kGarbageKey : i == 2 ? " 12+ 000.00" : " 12+ 0" + std::to_string(10 + i) + ".00";
    record.replace(0, 11, key);
    for (std::size_t at = 11, f = static_cast<std::size_t>(i); at < record.size(); at += 4, ++f) {
      const auto bits = std::bit_cast<std::uint32_t>(kBad[f % 5]);
      for (std::size_t k = 0; k < 4; ++k) record[at + k] = static_cast<char>(bits >> (8 * k));
    }
    bytes += record;
  }
  return bytes + "\x01\x02\x03";  // and a trailing partial record
}

struct BadReports : PrintFixture {
  std::string printReportNumber(int report) {
    const std::string before = printed();
    PrinterChannel channel;
    openPrinterChannel(channel, reportFilePort(), state.workingDirectory);
    printReport(ui, state, reportForItem(report, "TITULO"), channel);
    closePrinterChannel(channel);
    return printed().substr(before.size());
  }
  void put(const std::string& name, const std::string& bytes) { dir.write("C/OBRA/" + name, bytes); }
};

// Lines that print a record: those that hold one of badFile's keys.
int recordLines(const std::string& stream) {
  int n = 0;
  for (std::size_t start = 0, end; (end = stream.find("\r\n", start)) != std::string::npos; start = end + 2) {
    const std::string line = stream.substr(start, end - start);
    if (line.find(" 12+ 0") != std::string::npos || line.find(kGarbageKey) != std::string::npos) ++n;
  }
  return n;
}

}  // namespace

TEST_F(BadReports, EveryRecordPrintsAndBadNumbersShowAsOverflows) {
  put("PLATFORM.DAT", badFile<GeometryRecord>(5));
  put("INTERPLA.DAT", badFile<GeometryRecord>(4));
  put("LEVELING.DAT", badFile<LevellingRecord>(5));
  put("INTERLEV.DAT", badFile<AxisLevelRecord>(5));
  // REGTRANS.DAT one record longer than LEVELING.DAT.
  put("REGTRANS.DAT", badFile<RegularizationRecord>(6));
  put("INTERREG.DAT", badFile<IntermediateRegularizationRecord>(4));
  put("LONREGUL.DAT", badFile<LongitudinalRecord>(7));
  put("THICKNES.DAT", badFile<ThicknessRecord>(3));
  const int records[] = {5 + 4, 5 + 5, 7, 6 + 4, 7};
  for (int report = 1; report <= 5; ++report) {
    SCOPED_TRACE(report);
    const std::string stream = printReportNumber(report);
    EXPECT_EQ(stream.find("nan"), std::string::npos);
    EXPECT_EQ(stream.find("inf"), std::string::npos);
    EXPECT_NE(stream.find("%NaN"), std::string::npos);
    EXPECT_NE(stream.find("E+38"), std::string::npos);
    EXPECT_EQ(recordLines(stream), records[report - 1]);
    EXPECT_NE(stream.find(kGarbageKey), std::string::npos);  // the key's bytes as they are
  }
}

TEST_F(BadReports, AnEmptyPlatformFilePrintsTheIntermediatePoints) {
  put("PLATFORM.DAT", "");
  put("INTERPLA.DAT", badFile<GeometryRecord>(4));
  const std::string stream = printReportNumber(1);
  EXPECT_NE(stream.find(" 12+ 013.00"), std::string::npos);
  EXPECT_NE(stream.find("%-Inf"), std::string::npos);
}

// Two records of one key, in the main file and across the two files: each
// record prints once, none twice.
TEST_F(BadReports, TwoRecordsOfOneKeyPrintOnceEach) {
  const ProfileKey k = makeKey(" 12+ 010.00");
  GeometryRecord a{k, 1.11f}, b{k, 2.22f}, c{k, 3.33f};
  writeFile<GeometryRecord>("PLATFORM.DAT", {a, b});
  writeFile<GeometryRecord>("INTERPLA.DAT", {c});
  const std::string stream = printReportNumber(1);
  for (const char* width : {"1.11", "2.22", "3.33"}) {
    SCOPED_TRACE(width);
    const std::size_t first = stream.find(width);
    EXPECT_NE(first, std::string::npos);
    EXPECT_EQ(stream.find(width, first + 1), std::string::npos);
  }
}
