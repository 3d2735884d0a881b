// Malformed CSV files given to capavial-csv import: every fault on its line,
// status 2, and no file of the working directory changed.
#include <gtest/gtest.h>

#include "csv_fixture.h"

namespace {

// Feeds capavial-csv import one wrong CSV after another and checks that it answers with the exact
// message and leaves the working folder alone. levellingCsv takes a row that would pass, lets a
// lambda spoil it and puts this header in front; the tests list such texts beside the messages
// they must bring. expectRefused writes the text, runs the tool and compares the folder before and
// after. The cases of one test share the folder that SetUp prepared, so each relies on the earlier
// refusals having changed nothing. The cells of LevellingRow::text follow this column order, so
// the two must change together.
const std::string kLevellingHeader =
    "profileKey,referenceLevel,referenceReading,axisReading,leftEdgeOffset,leftEdgeReading,readingLeft375,"
    "readingLeft250,readingLeft125,rightEdgeOffset,rightEdgeReading,readingRight125,readingRight250,"
    "readingRight375\n";

// The crowned section of 13+060: edges -4.00 and 4.00, every reading taken.
struct LevellingRow {
  // Cells are text, not numbers, so that a case can hold what no number can: a blank, a letter O
  // in a key, a fourth decimal. The defaults have to stay acceptable to the import, or the cases
  // would report faults besides their own.
  std::string key = "13+060", level = "100.800", reference = "1.500", axis = "1.560";
  // With the edges at -4.00 and 4.00 even the readings at 3.75 m fall on the carriageway, so none
  // of them may be blank. A case that moves an edge inwards has to blank the readings left outside
  // it.
  std::string leftOffset = "-4.00", leftReading = "1.640", l375 = "1.630", l250 = "1.600", l125 = "1.570";
  std::string rightOffset = "4.00", rightReading = "1.660", r125 = "1.580", r250 = "1.610", r375 = "1.650";
  std::string text() const {
    return key + "," + level + "," + reference + "," + axis + "," + leftOffset + "," + leftReading + "," + l375 +
           "," + l250 + "," + l125 + "," + rightOffset + "," + rightReading + "," + r125 + "," + r250 + "," + r375 +
           "\n";
  }
};

// Change is any callable taking a LevellingRow&. It gets a fresh row at each call, so no case
// inherits the edits of another.
template <class Change>
std::string levellingCsv(Change change) {
  LevellingRow row;
  change(row);
  return kLevellingHeader + row.text();
}

struct ImportFaults : testing::Test, LevelledStretch {
  // Holds the CSV and serves as the tool's current folder, apart from the working folder whose
  // files are compared.
  TempDir scratch;

  void SetUp() override {
    // Axis points and thickness changes to refuse rows against.
    AxisLevelRecord a;
    a.referenceLevel = 100.0f;
    a.referenceReading = 1.5f;
    a.axisReading = 1.2f;
    a.profileKey = key(12, 990);
    AxisLevelRecord b = a;
    // 12+990 and 13+005 both lie between the profiles 12+980 and 13+020, which fills that
    // interval: a row for 13+010 would be the third. The interval from 13+020 to 13+060 gets none,
    // so rows at 13+040 get as far as the checks on their readings.
    b.profileKey = key(13, 5);
    wd.writeAll("INTERLEV.DAT", std::vector<AxisLevelRecord>{a, b});
  }

  // Runs the import and checks the refusal leaves every file as it was.
  void expectRefused(const std::string& csvName, const std::string& csv, const std::string& options,
                     const std::string& expected) {
    scratch.write(csvName, csv);
    // Taken before the run, since afterwards there would be nothing to compare with.
    const auto before = filesIn(path());
    // Run from the scratch folder: the messages name the file as given.
    const ToolRun r = runCsv("import " + path() + " " + csvName + options, scratch, scratch.path);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // The whole text is compared, so a second fault, a missing one or another order fails the case
    // too.
    EXPECT_EQ(r.err, expected);
    EXPECT_EQ(filesIn(path()), before);
  }
};

TEST_F(ImportFaults, TheIssuesTable) {
  // Binary content passed on as a CSV. It stays in a std::string from here to the file because it
  // holds zero bytes, at which a C string would end.
  const std::string datBytes = wd.dir.read("LEVELING.DAT");
  const struct {
    const char* name;
    // The strings are owned here because most are built from temporaries. options is appended
    // straight after the file name, so a value that is not empty must begin with a space.
    std::string csvName, csv, options, expected;
  } cases[] = {
      {"bad key", "LEVELING.csv", levellingCsv([](LevellingRow& r) { r.key = "13+06O"; }), "",
       "LEVELING.csv:2: profileKey: \"13+06O\" is not a profile key (kilometre 0 to 999 + metres 0 to 9999.99)\n"},
      {"too many decimals", "LEVELING.csv", levellingCsv([](LevellingRow& r) { r.level = "100.8005"; }), "",
       "LEVELING.csv:2: referenceLevel: \"100.8005\" has more than 3 decimals\n"},
      {"blank that may not be", "LEVELING.csv", levellingCsv([](LevellingRow& r) { r.leftReading = ""; }), "",
       "LEVELING.csv:2: leftEdgeReading: may not be blank\n"},
      {"duplicate key", "LEVELING.csv", levellingCsv([](LevellingRow&) {}) + LevellingRow{}.text(), "",
       "LEVELING.csv:3: profileKey: \"13+060.00\" is also on line 2\n"},
      {"unknown column", "LEVELING.csv",
       "comment," + kLevellingHeader + "x," + LevellingRow{}.text(), "", "LEVELING.csv:1: comment: unknown column\n"},
      {"missing column", "LEVELING.csv",
       "profileKey,referenceLevel,axisReading,leftEdgeOffset,leftEdgeReading,rightEdgeOffset,rightEdgeReading\n"
       "13+060,100.800,1.560,-4,1.640,4,1.660\n",
       "", "LEVELING.csv:1: referenceReading: missing column\n"},
      {"computed target", "LEVELING.csv", levellingCsv([](LevellingRow&) {}), " --into REGTRANS.DAT",
       "capavial-csv: REGTRANS.DAT is computed by the program; only PLATFORM.DAT, PERALTES.DAT, LEVELING.DAT, "
       "INTERLEV.DAT and THICKNES.DAT take rows\n"},
      {"computed target by its name", "LONREGUL.csv", "profileKey\n12+980\n", "",
       "capavial-csv: LONREGUL.DAT is computed by the program; only PLATFORM.DAT, PERALTES.DAT, LEVELING.DAT, "
       "INTERLEV.DAT and THICKNES.DAT take rows\n"},
      // A data file renamed: its first record's reference level 100.0 starts 00 00 C8 42.
      {"not CSV", "LEVELING.csv", datBytes, "", "LEVELING.csv:1: not a CSV text: it holds the byte \\x00\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectRefused(c.csvName, c.csv, c.options, c.expected);
  }
}

TEST_F(ImportFaults, TheLevellingFormsRules) {
  const struct {
    const char* name;
    // Keys that can be read come back in the messages with two decimals (13+000 as 13+000.00);
    // other cells are quoted as typed. In the escaped column name, \xB3 ends only because m is no
    // hex digit; a letter from a to f there would be taken into the escape.
    std::string csv, expected;
  } cases[] = {
      {"a reading the form asks", levellingCsv([](LevellingRow& r) { r.l250 = ""; }),
       "LEVELING.csv:2: readingLeft250: may not be blank: -2.5 m lies between the edges\n"},
      {"the axis reading the form asks", levellingCsv([](LevellingRow& r) { r.axis = ""; }),
       "LEVELING.csv:2: axisReading: may not be blank: the axis lies between the edges\n"},
      {"a reading off the carriageway", levellingCsv([](LevellingRow& r) { r.leftOffset = "-3.50"; }),
       "LEVELING.csv:2: readingLeft375: must be blank: -3.75 m lies off the existing carriageway\n"},
      {"the axis off the carriageway",
       levellingCsv([](LevellingRow& r) {
         // An edge at 0.50 leaves the axis and the offsets to its left off the carriageway.
         r.leftOffset = "0.50";
         // Blanked so that the axis reading, still 1.560, is the only one that must not be there.
         r.l375 = r.l250 = r.l125 = "";
       }),
       "LEVELING.csv:2: axisReading: must be blank: the axis lies off the existing carriageway\n"},
      {"an edge on a fixed offset", levellingCsv([](LevellingRow& r) { r.leftOffset = "-3.75"; }),
       "LEVELING.csv:2: readingLeft375: must be blank or equal leftEdgeReading: the left edge is at -3.75 m\n"},
      {"an edge at the axis",
       levellingCsv([](LevellingRow& r) {
         // With the right edge at the axis both readings are of one point, yet the row gives 1.560
         // for the axis and 1.660 for the edge.
         r.rightOffset = "0";
         r.r125 = r.r250 = r.r375 = "";
       }),
       "LEVELING.csv:2: axisReading: must be blank or equal rightEdgeReading: the right edge is at the axis\n"},
      {"edges crossed",
       levellingCsv([](LevellingRow& r) {
         // Left at 2.00 and right at -1.00: the readings stay filled, but the crossing alone is
         // reported, not each reading.
         r.leftOffset = "2.00";
         r.rightOffset = "-1.00";
       }),
       "LEVELING.csv:2: rightEdgeOffset: the left edge lies right of the right edge\n"},
      {"a key that is no profile", levellingCsv([](LevellingRow& r) { r.key = "13+000"; }),
       "LEVELING.csv:2: profileKey: \"13+000.00\" is not a profile of PLATFORM.DAT\n"},
      {"a reading too long", levellingCsv([](LevellingRow& r) { r.reference = "12.5"; }),
       "LEVELING.csv:2: referenceReading: \"12.5\" has more than 1 integer digit\n"},
      {"a sign where there is none", levellingCsv([](LevellingRow& r) { r.r125 = "-1.580"; }),
       "LEVELING.csv:2: readingRight125: \"-1.580\" may not be negative\n"},
      {"a cell short", kLevellingHeader + "13+060,100.8,1.5\n", "LEVELING.csv:2: 3 cells where the header has 14\n"},
      {"a decimal comma after commas",
       kLevellingHeader + "13+060,\"100,8\",1.5,1.56,-4,1.64,1.63,1.6,1.57,4,1.66,1.58,1.61,1.65\n",
       "LEVELING.csv:2: referenceLevel: \"100,8\" is not a number\n"},
      {"a column name escaped", "c\xC3\xB3mo," + kLevellingHeader,
       "LEVELING.csv:1: c\\xc3\\xb3mo: unknown column\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    expectRefused("LEVELING.csv", c.csv, "", c.expected);
  }
}

TEST_F(ImportFaults, AtMostTwentyFaults) {
  // 25 rows of 13+060 with a reference level that is no number: one fault on
  // the first row, two on each next one (the key repeats); the twentieth is
  // the reference level of line 12.
  std::string csv = kLevellingHeader;
  for (int line = 2; line <= 26; ++line) csv += levellingCsv([](LevellingRow& r) { r.level = "x"; }).substr(kLevellingHeader.size());
  std::string expected = "LEVELING.csv:2: referenceLevel: \"x\" is not a number\n";
  // On a repeated row the fault of the level comes before that of the key, although the key is the
  // first column.
  for (int line = 3; line <= 12; ++line) {
    const std::string at = "LEVELING.csv:" + std::to_string(line) + ": ";
    expected += at + "referenceLevel: \"x\" is not a number\n";
    if (line < 12) expected += at + "profileKey: \"13+060.00\" is also on line 2\n";
  }
  expectRefused("LEVELING.csv", csv, "", expected);
}

TEST_F(ImportFaults, ChangePointsAndAxisPoints) {
  const struct {
    const char* name;
    // The file name differs by case because, without --into, it chooses the data file the rows go
    // to. A semicolon file may use decimal commas: 3,505 is read as a number with three decimals,
    // while the quoted 100,8 of a comma file is no number.
    std::string csvName, csv, expected;
  } cases[] = {
      {"a change outside the stretch", "PERALTES.csv", "profileKey\n12+900\n",
       "PERALTES.csv:2: profileKey: \"12+900.00\" lies outside the stretch 12+980.00 - 13+060.00\n"},
      {"a road that is none", "PERALTES.csv",
       "profileKey,crossSlopeLeft,crossSlopeRight,carriagewayWidthLeft\n12+980,2,2,3.5\n13+060,0,0,3.5\n",
       "PERALTES.csv:2: crossSlopeRight: the two cross slopes are both positive or both 0\n"
       "PERALTES.csv:3: crossSlopeRight: the two cross slopes are both positive or both 0\n"},
      {"a width past its field", "PERALTES.csv", "profileKey;carriagewayWidthLeft;crossSlopeLeft\n12+980;3,505;-2\n",
       "PERALTES.csv:2: carriagewayWidthLeft: \"3,505\" has more than 2 decimals\n"},
      {"a layer with decimals", "THICKNES.csv", "profileKey,thicknessWearing\n13+060,45.5\n",
       "THICKNES.csv:2: thicknessWearing: \"45.5\" is not a whole number\n"},
      {"an axis point on a profile", "INTERLEV.csv",
       "profileKey,referenceLevel,referenceReading,axisReading\n13+020,100,1.5,1.2\n",
       "INTERLEV.csv:2: profileKey: \"13+020.00\" does not lie strictly between two profiles of PLATFORM.DAT\n"},
      {"a third axis point", "INTERLEV.csv",
       "profileKey,referenceLevel,referenceReading,axisReading\n13+010,100,1.5,1.2\n",
       "INTERLEV.csv:2: profileKey: \"13+010.00\" would be a third axis point between 12+980.00 and 13+020.00\n"},
      {"a left-edge reading out of its range", "INTERLEV.csv",
       "profileKey,referenceLevel,referenceReading,axisReading,leftEdgeOffset\n13+040,100,1.5,-0.5,-4\n",
       "INTERLEV.csv:2: axisReading: \"-0.5\": below 0 it is -(reading at the left edge + 1), from -1 to -10.999\n"},
      {"a left-edge reading past its decimals", "INTERLEV.csv",
       "profileKey,referenceLevel,referenceReading,axisReading,leftEdgeOffset\n13+040,100,1.5,-2.2345,-4\n",
       "INTERLEV.csv:2: axisReading: \"-2.2345\" has more than 3 decimals\n"},
      {"an axis reading past its field", "INTERLEV.csv",
       "profileKey,referenceLevel,referenceReading,axisReading\n13+040,100,1.5,12.5\n",
       "INTERLEV.csv:2: axisReading: \"12.5\" has more than 1 integer digit\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A negative axisReading stands for a reading at the left edge: -0.5 falls short of the -1
    // that a reading of 0 gives, and -2.2345 is in range, as 1.2345, but has a decimal too many.
    expectRefused(c.csvName, c.csv, "", c.expected);
  }
}

}  // namespace
