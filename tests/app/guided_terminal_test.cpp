// One pass of the guided run typed through the real binary in a pseudo-
// terminal, from the start-up screen through the entry of the structural
// changes, key by key as a person types: each answer only once the program
// has drawn its question and waits.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "store/records.h"
#include "support/pty_program.h"
#include "support/temp_dir.h"

namespace {

constexpr std::string_view kIns = "\x1b[2~";
constexpr std::string_view kEsc = "\x1b";
constexpr std::string_view kUp = "\x1bOA";

struct GuidedPty : ::testing::Test {
  TempDir start;
  std::unique_ptr<PtyProgram> program;

  long long readBefore = 0;
  std::size_t sent = 0;

  // Types once the program has read the answer before and waits for a key
  // (where /proc tells), or once the terminal has been quiet.
  void type(std::string_view keys) {
    if (program->tellsKeyWaits()) {
      ASSERT_TRUE(program->waitUntilWaitingForKey(readBefore, sent)) << program->dump();
      readBefore = program->bytesRead();
    } else {
      program->drain(120);
    }
    program->send(keys);
    sent = keys.size();
  }
  void line(std::string_view text) { type(std::string(text) + "\r"); }
  void lines(std::initializer_list<std::string_view> texts) {
    for (std::string_view t : texts) line(t);
  }
  void key(std::string_view km, std::string_view metres) { lines({km, metres}); }
  void expectOnScreen(std::string_view text) {
    ASSERT_TRUE(program->waitUntil([&] {
      for (int r = 1; r <= PtyScreen::Rows; ++r)
        if (program->screen.text(r).find(text) != std::string::npos) return true;
      return false;
    })) << text << "\n"
        << program->dump();
  }

  template <class Record>
  std::vector<Record> records(const std::string& name) const {
    const std::string bytes = start.read("C/OBRA/" + name);
    std::vector<Record> out(bytes.size() / Record::length);
    for (std::size_t r = 0; r < out.size(); ++r)
      decodeRecord(reinterpret_cast<const std::uint8_t*>(bytes.data()) + r * Record::length, out[r]);
    return out;
  }
};

TEST_F(GuidedPty, TheDataOfAStretchTypedThroughTheProgram) {
  program = std::make_unique<PtyProgram>(start.path);
  ASSERT_GT(program->pid, 0);
  ASSERT_TRUE(program->waitForRow(21, "UNIDAD Y DIRECTORIO DE TRABAJO = ")) << program->dump();
  line("c:\\obra");
  type("S");
  ASSERT_NO_FATAL_FAILURE(expectOnScreen("   F  I  N  A  L  I  Z  A  R    "));
  line("");  // the first choice: the guided run

  // Step 1: four profiles, then kilometre 12 of 1002.50 m.
  ASSERT_NO_FATAL_FAILURE(expectOnScreen("INDICE  DE  LOS  PERFILES  TRANVERSALES"));
  type(" ");
  for (auto [km, m] : {std::pair{"12", "980"}, {"13", "20"}, {"13", "60"}, {"13", "100"}}) {
    type(kIns);
    key(km, m);
  }
  type(kEsc);
  type("S");
  ASSERT_NO_FATAL_FAILURE(expectOnScreen("QUEDA  COMPLETA  LA  INTRODUCCION  DE  DATOS"));
  type("S");
  ASSERT_NO_FATAL_FAILURE(expectOnScreen("Kilométrico 12 y el Hito 13"));
  line("1002.5");
  type("S");

  // Step 2: the origin and the end.
  ASSERT_NO_FATAL_FAILURE(expectOnScreen("CAMBIOS  EN  LA  GEOMETRIA  DE  LOS  PERFILES"));
  type(" ");
  type(kIns);
  key("12", "980");
  lines({"3.5", "3.5", "1", "1", "-2", "-2"});
  type("S");
  type(kIns);
  key("13", "100");
  lines({"3.5", "3.5", "1", "1", "-2", "3"});
  type("S");
  type(kEsc);
  type("S");
  type("S");

  // Steps 3 and 4: the geometry computed, then four levellings.
  ASSERT_NO_FATAL_FAILURE(expectOnScreen("NIVELACION  EN  LOS  PERFILES  TRANSVERSALES"));
  type(" ");
  for (int i = 0; i < 4; ++i) {
    lines({"100", "1.5", "-3.6", "1.62", "3.6", "1.63", "1.6", "1.58", "1.55", "1.57", "1.59"});
    type("S");
  }
  ASSERT_NO_FATAL_FAILURE(expectOnScreen("DESEA COMPROBAR LOS DATOS DE ESTE FICHERO"));
  type("N");

  // Step 5: two axis points in each of the three intervals.
  ASSERT_NO_FATAL_FAILURE(expectOnScreen("NIVELACION  DEL  EJE  ENTRE  PERFILES  TRANSVERSALES"));
  type(" ");
  for (auto [km, m] : {std::pair{"13", "0"}, {"13", "10"}, {"13", "30"}, {"13", "50"}, {"13", "70"}, {"13", "90"}}) {
    key(km, m);
    lines({"100", "1.5", "1.56"});
    type("S");
  }

  // Step 6: the structural design at the origin only, the entry left open.
  ASSERT_NO_FATAL_FAILURE(expectOnScreen("CAMBIOS  DEL  DIMENSIONAMIENTO  ESTRUCTURAL"));
  type(" ");
  type(kIns);
  key("12", "980");
  lines({"40", "60", "80", ""});
  type("S");
  type(kEsc);
  type("S");
  type("N");

  // The pass ends at the main menu; its fourth choice ends the program.
  ASSERT_NO_FATAL_FAILURE(expectOnScreen("   F  I  N  A  L  I  Z  A  R    "));
  type(kUp);
  line("");
  EXPECT_EQ(program->wait(), 0);

  const auto platform = records<GeometryRecord>("PLATFORM.DAT");
  ASSERT_EQ(platform.size(), 4u);
  EXPECT_EQ(platform[3].profileKey, makeKey(" 13+ 100.00"));
  // 13+060 lies 82.50 m into the 122.50 m from the origin: -2 + 5 x 82.5 / 122.5.
  EXPECT_NEAR(platform[2].crossSlopeRight, 1.367347f, 1e-5);
  const auto levellings = records<LevellingRecord>("LEVELING.DAT");
  const auto regularizations = records<RegularizationRecord>("REGTRANS.DAT");
  ASSERT_EQ(levellings.size(), 4u);
  ASSERT_EQ(regularizations.size(), 4u);
  EXPECT_NEAR(regularizations[1].existingAxisLevel, 99.95f, 1e-4);  // 100 + 1.5 - 1.55
  const auto points = records<AxisLevelRecord>("INTERLEV.DAT");
  ASSERT_EQ(points.size(), 6u);
  EXPECT_EQ(points[5].profileKey, makeKey(" 13+ 090.00"));
  const auto thicknesses = records<ThicknessRecord>("THICKNES.DAT");
  ASSERT_EQ(thicknesses.size(), 1u);
  EXPECT_FLOAT_EQ(thicknesses[0].thicknessBase1, 80.0f);
}

}  // namespace
