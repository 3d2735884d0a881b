// Complete passes of the guided run on the scripted console, through the
// calculation steps to the measurements, on the stretch worked by hand in
// worked_stretch.h.

#include <sys/wait.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <sstream>

#include "app/run_program.h"
#include "platform/cp850.h"
#include "store/file_names.h"
#include "app/guided_fixture.h"
#include "app/worked_stretch.h"

namespace {

const std::string kStep1 = "INDICE  DE  LOS  PERFILES  TRANVERSALES";
const std::string kKm = "INTRODUCCION  DE  LA  LONGITUD  REAL  DE  LOS  KILOMETROS";
const std::string kStep2 = "CAMBIOS  EN  LA  GEOMETRIA  DE  LOS  PERFILES";
const std::string kStep3 = "CALCULO DE LA GEOMETRIA DE CADA PERFIL TRANSVERSAL";
const std::string kStep4 = "NIVELACION  EN  LOS  PERFILES  TRANSVERSALES";
const std::string kStep5 = "NIVELACION  DEL  EJE  ENTRE  PERFILES  TRANSVERSALES";
const std::string kStep6 = "CAMBIOS  DEL  DIMENSIONAMIENTO  ESTRUCTURAL";
const std::string kStep7 = "CALCULO DE ESPESORES ESTRUCTURALES DE CADA PERFIL TRANSVERSAL";
const std::string kStep8 = "CALCULO DE ESPESORES ESTRUCTURALES EN PUNTOS INTERMEDIOS";
const std::string kStep9 = "CALCULO DE DATOS GEOMETRICOS ENTRE PERFILES";
const std::string kStep10 = "CALCULO DE ESPESORES DE REGULARIZACION EN PUNTOS INTERMEDIOS";
const std::string kStep11 = "PREPARACION PARA LA REGULARIZACION LONGITUDINAL";
const std::string kStep13 = "REGULARIZACION    LONGITUDINAL";
const std::string kRecalculation = "RECALCULO  DE  ESPESORES  DE  REGULARIZACION";
const std::string kPavement = "PAVIMENTO  REGULARIZADO  LONGITUDINALMENTE";
const std::string kTotals = "MEDICIONES  TOTALES  DE  LA  REGULARIZACION";
const std::string kMainMenu = "REGULARIZACION  CON  MEZCLAS  BITUMINOSAS";
const std::vector<std::string> kEverySeen = {kStep1,  kKm,     kStep2,  kStep3,          kStep4,   kStep5,
                                             kStep6,  kStep7,  kStep8,  kStep9,          kStep10,  kStep11,
                                             kStep13, kRecalculation, kPavement, kTotals, kMainMenu};
const std::vector<std::string> kCalculationSteps = {kStep7,  kStep8,         kStep9,    kStep10, kStep11,
                                                    kStep13, kRecalculation, kPavement, kTotals};

const std::string kFilesSaved = "  LOS FICHEROS QUEDAN GRABADOS EN >> C:\\OBRA\\";
const std::string kWantsPartial = "DESEA  MEDICIONES  ENTRE  PERFILES  DETERMINADOS";
const std::string kWantsMore = "DESEA  MAS  MEDICIONES  ENTRE  PERFILES  DETERMINADOS";

// Cell by cell: the characters of the picture (rows padded with blanks) and
// the colours: bright under the title, the question's whole row in reverse.
::testing::AssertionResult sameMeasurementScreen(const Screen& s, const char* const (&picture)[25],
                                                 std::size_t titleLength) {
  const int titleColumn = static_cast<int>((80 - titleLength) / 2 + 1);
  for (int r = 1; r <= Screen::Rows; ++r) {
    Text want = cp850::fromUtf8(picture[r - 1]);
    want.resize(Screen::Cols, ' ');
    if (rowText(s, r) != want)
      return ::testing::AssertionFailure() << "row " << r << ":\n got  [" << cp850::toUtf8(rowText(s, r))
                                           << "]\n want [" << cp850::toUtf8(want) << "]";
    for (int c = 1; c <= Screen::Cols; ++c) {
      const bool title = r == 7 && c >= titleColumn && c < titleColumn + static_cast<int>(titleLength);
      const std::uint8_t colour = r == 25 ? attr::Reverse : title ? attr::Bright : attr::Normal;
      if (cellAt(s, r, c).attr != colour)
        return ::testing::AssertionFailure() << "colour of row " << r << " column " << c << ": "
                                             << int(cellAt(s, r, c).attr) << ", not " << int(colour);
    }
  }
  return ::testing::AssertionSuccess();
}

struct CalculationSteps : GuidedTest {
  StretchTyping stretch = workedStretch();

  std::string workDir() const { return dir.path + "/C/OBRA/"; }
  // The whole program from the start-up screen, on the directory typed there.
  EndProgram runWhole() { return runProgram(ui, *state); }
  // The data of the stretch, steps 1 to 6, typed from the start-up screen.
  void typeEntries() {
    typeStartUp(typist, "c:\\obra");
    typeIndexStep(typist, stretch);
    typeGeometryChangesStep(typist, stretch);
    typeLevellingStep(typist, stretch);
    typeAxisStep(typist, stretch);
    typeThicknessChangesStep(typist, stretch);
  }

  // A case of a table on a fresh start directory, nothing typed or shown
  // yet: the entries, then step 11.
  void startCase(const TempDir& start) {
    setStartDirectory(start.path);
    console.script.clear();
    console.shown.clear();
    typist.answers.clear();
    typeEntries();
    typePreparationStep(typist, stretch);
  }
  // The run has ended as the complete one: the worked files and the whole
  // stretch's measurement screen.
  void expectTheWorkedRun(const std::string& workDirectory) {
    expectWorkedStretchFiles(workDirectory);
    const auto totals = screensWith(25, kWantsPartial);
    ASSERT_EQ(totals.size(), 1u);
    EXPECT_TRUE(sameMeasurementScreen(*totals[0], kWholeStretchMeasurements, kTotals.size()));
  }
  // The position of a shown screen, plus one: where what came after it begins.
  std::size_t indexAfter(const Screen* shown) const {
    return static_cast<std::size_t>(shown - console.shown.data()) + 1;
  }

  // The screens shown since the first from, each with the text on the row.
  std::vector<const Screen*> screensWith(int r, const std::string& utf8, std::size_t from = 0) const {
    std::vector<const Screen*> out;
    const Text text = cp850::fromUtf8(utf8);
    for (std::size_t i = from; i < console.shown.size(); ++i)
      if (rowText(console.shown[i], r).find(text) != std::string::npos) out.push_back(&console.shown[i]);
    return out;
  }
  // The titles seen, as titlesSeen, among the screens shown from the first from.
  std::vector<std::string> titlesSince(std::size_t from, const std::vector<std::string>& candidates) const {
    std::vector<std::string> seen;
    for (std::size_t i = from; i < console.shown.size(); ++i) {
      std::string all;
      for (int r = 1; r <= 12; ++r) all += rowText(console.shown[i], r);
      for (const std::string& t : candidates)
        if (all.find(cp850::fromUtf8(t)) != std::string::npos && (seen.empty() || seen.back() != t))
          seen.push_back(t);
    }
    return seen;
  }
  // Copies STRUCTAL.DAT's bytes when the banner of step 9 is shown: step 11 deletes it.
  std::string structuralWhenStep9Begins;
  void keepStructural() {
    console.onPresent = [this] {
      if (structuralWhenStep9Begins.empty() && rowText(console.lastPresented, 12).find(kStep9) != std::string::npos)
        structuralWhenStep9Begins = fileBytes(workDir() + "STRUCTAL.DAT");
    };
  }
};

// Whether a row of the screen holds the label followed, further on, by the value.
bool rowWith(const Screen& s, const std::string& label, const std::string& value) {
  for (int r = 1; r <= Screen::Rows; ++r) {
    const std::string row = rowText(s, r);
    const std::size_t at = row.find(cp850::fromUtf8(label));
    if (at != std::string::npos && row.find(value, at) != std::string::npos) return true;
  }
  return false;
}


// From the start-up screen to the main menu's message, every question
// answered yes: each step in its order, every file as worked by hand, the
// measurements of the whole stretch cell by cell.
TEST_F(CalculationSteps, ACompleteRunFromTheStartUpScreenToTheMainMenu) {
  typeEntries();
  typeCalculationSteps(typist, stretch);
  typeProgramEnd(typist);
  keepStructural();
  const EndProgram end = runWhole();
  EXPECT_EQ(end.exitStatus, 0);
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(titlesSeen(kEverySeen),
            (std::vector<std::string>{kMainMenu, kStep1, kKm, kStep2, kStep3, kStep4, kStep5, kStep6, kStep7, kStep8,
                                      kStep9, kStep10, kStep11, kStep13, kRecalculation, kPavement, kTotals,
                                      kMainMenu}));
  for (bool f : state->activityFlags) EXPECT_TRUE(f);

  {
    SCOPED_TRACE("STRUCTAL.DAT when step 9 begins");
    expectWorkedStructural(structuralWhenStep9Begins);
  }
  expectWorkedStretchFiles(workDir());

  const auto totals = screensWith(25, kWantsPartial);
  ASSERT_EQ(totals.size(), 1u);
  EXPECT_TRUE(sameMeasurementScreen(*totals[0], kWholeStretchMeasurements, kTotals.size()));

  // Leaving the measurements: the main menu at once, with the message.
  const std::size_t next = indexAfter(totals[0]);
  ASSERT_LT(next, console.shown.size());
  const Screen& menu = console.shown[next];
  EXPECT_NE(cp850::toUtf8(rowText(menu, 21)).find(kFilesSaved + "  "), std::string::npos) << screenDump(menu);
  EXPECT_NE(rowText(menu, 9).find(kMainMenu), std::string::npos) << screenDump(menu);
}

// Step 11: its banner on row 9, the hint blinking on row 25 and the two
// slopes at column 16 of rows 12 and 14; then the prepared points in the
// browser, view only, on the panel of the level before regularization.
TEST_F(CalculationSteps, ThePreparationAsksBothSlopesUnderItsBanner) {
  typeEntries();
  typeCalculationSteps(typist, stretch);
  typeProgramEnd(typist);
  runWhole();
  const auto asked = screensWith(14, "PENDIENTE DEL EJE (%) A LA SALIDA DEL TRAMO = ");
  ASSERT_FALSE(asked.empty());
  const Screen& s = *asked.front();
  // A 47-character title in a box of inner width 51 from column (80 - 51)
  // div 2 = 14 to 66, rows 8 to 10; the title from column 17.
  EXPECT_EQ(cp850::toUtf8(rowText(s, 8).substr(13, 1)), "╔");
  EXPECT_EQ(cp850::toUtf8(rowText(s, 9).substr(13, 53)), "║  " + kStep11 + "  ║");
  EXPECT_EQ(cp850::toUtf8(rowText(s, 10).substr(65, 1)), "╝");
  EXPECT_EQ(cellAt(s, 9, 17).attr, attr::Bright);
  // The entry slope typed as 0.5 shows as its field's text, 0.50.
  Text entryRow = "PENDIENTE DEL EJE (%) A LA ENTRADA DEL TRAMO = 0.50";
  entryRow.resize(80 - 15, ' ');
  EXPECT_EQ(rowText(s, 12).substr(15), entryRow);
  EXPECT_EQ(rowText(s, 12).substr(0, 15), std::string(15, ' '));
  EXPECT_EQ(rowText(s, 14).substr(15, 46), "PENDIENTE DEL EJE (%) A LA SALIDA DEL TRAMO = ");
  EXPECT_EQ(s.cursorRow, 14);
  EXPECT_EQ(s.cursorCol, 16 + 46);
  // 63 characters from column 9.
  EXPECT_EQ(rowText(s, 25).substr(8, 63), " INTRODUZCA LA PENDIENTE CON SU SIGNO (+ Subiendo / - Bajando) ");
  EXPECT_EQ(cellAt(s, 25, 10).attr, attr::BlinkBright);

  // The browser: titled with the step, the Lock key line on row 19, the
  // panel of the first point with its level before regularization.
  const auto prepared = screensWith(1, kStep11);
  ASSERT_FALSE(prepared.empty());
  const Screen& b = *prepared.front();
  EXPECT_NE(rowText(b, 19).find("[Esc]"), std::string::npos) << screenDump(b);
  EXPECT_EQ(rowText(b, 19).find("[Ins]"), std::string::npos) << screenDump(b);
  EXPECT_TRUE(rowWith(b, "Cota del Eje antes de Regularización = ", "100.095 m")) << screenDump(b);
  EXPECT_FALSE(rowWith(b, "Cota Definitiva del Eje Regularizado = ", "")) << screenDump(b);
  const auto pavement = screensWith(1, kPavement);
  ASSERT_FALSE(pavement.empty());
  const Screen& p = *pavement.front();
  EXPECT_NE(rowText(p, 19).find("[Esc]"), std::string::npos) << screenDump(p);
  EXPECT_TRUE(rowWith(p, "Cota Definitiva del Eje Regularizado = ", "100.095 m")) << screenDump(p);
  EXPECT_FALSE(rowWith(p, "Cota del Eje antes de Regularización = ", "")) << screenDump(p);
}

// The answers of an entry step run again on the data already in its file:
// the help screen's key, the browser left, the entry complete.
void typeEntryAgain(KeyScript& s, const std::string& title) {
  s.awaiting(title);
  s.anyKey();
  s.leaveBrowser();
  s.yes();
}
// Step 4 again: every levelling recomputed without a form, no review.
void typeLevellingAgain(KeyScript& s) {
  s.awaiting(kStep4);
  s.anyKey();
  s.no();
}
// Step 5 again: each earlier point confirmed as it is offered.
void typeAxisAgain(KeyScript& s, int points) {
  s.awaiting(kStep5);
  s.anyKey();
  for (int k = 0; k < points; ++k) s.yes();
}

// Yes to the check of previous activities after a full preparation: each
// choice of the return menu clears its flags and the pass starts again at
// step 1, running the cleared steps in their order on the data in the files;
// the run then ends as the complete one did, with the same files.
TEST_F(CalculationSteps, EachChoiceOfTheReturnMenuRunsItsStepsAgain) {
  const struct Case {
    int choice;
    void (*again)(CalculationSteps&);
    std::vector<std::string> steps;
  } cases[] = {
      {1,
       [](CalculationSteps& t) {
         typeEntryAgain(t.typist, kStep1);
         t.typist.line("1002.5");
         t.typist.yes();
         typeEntryAgain(t.typist, kStep2);
         typeLevellingAgain(t.typist);
         typeAxisAgain(t.typist, 6);
         typeEntryAgain(t.typist, kStep6);
       },
       {kStep1, kKm, kStep2, kStep3, kStep4, kStep5, kStep6, kStep7, kStep8, kStep9, kStep10, kStep11}},
      {2,
       [](CalculationSteps& t) {
         typeLevellingAgain(t.typist);
         typeAxisAgain(t.typist, 6);
       },
       {kStep4, kStep5, kStep7, kStep8, kStep9, kStep10, kStep11}},
      {3, [](CalculationSteps& t) { typeEntryAgain(t.typist, kStep6); }, {kStep6, kStep7, kStep8, kStep11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    TempDir start;
    startCase(start);
    typeCheckOfPreviousActivities(typist, true);
    typist.awaiting("RETORNO  A  LA  INTRODUCCION  DE  DATOS  DE : ");
    for (int k = 1; k < c.choice; ++k) typist.down();
    typist.enter();
    c.again(*this);
    typeCalculationSteps(typist, stretch);
    typeProgramEnd(typist);
    runWhole();
    EXPECT_TRUE(console.script.empty());

    // The menu: framed from row 19, its title on row 20, the items below.
    const auto menus = screensWith(20, "RETORNO  A  LA  INTRODUCCION  DE  DATOS  DE : ");
    ASSERT_FALSE(menus.empty());
    const Screen& menu = *menus.back();
    EXPECT_EQ(cp850::toUtf8(rowText(menu, 19).substr(14, 1)), "╔") << screenDump(menu);
    EXPECT_EQ(rowText(menu, 20).substr(17, 46), "RETORNO  A  LA  INTRODUCCION  DE  DATOS  DE : ");
    EXPECT_NE(rowText(menu, 22).find(cp850::fromUtf8("Geometría de la Nueva Plataforma")), std::string::npos);
    EXPECT_NE(rowText(menu, 24).find("Espesores Estructurales en Refuerzo"), std::string::npos);

    // The steps after the menu, up to the measurements.
    const std::size_t after = indexAfter(menus.back());
    std::vector<std::string> want = c.steps;
    for (const std::string& t : {kStep13, kRecalculation, kPavement, kTotals, kMainMenu}) want.push_back(t);
    EXPECT_EQ(titlesSince(after, kEverySeen), want);
    for (bool f : state->activityFlags) EXPECT_TRUE(f);
    expectTheWorkedRun(start.path + "/C/OBRA/");
  }
}

// Two profiles make 2 + 2 intermediate points, not more than five: steps 1
// to 10 run and the pass ends there, with no message on the main menu.
TEST_F(CalculationSteps, TwoProfilesStopAfterStepTen) {
  stretch.profiles = {{"12", "980"}, {"13", "20"}};
  stretch.geometryChanges = {{"12", "980", {"3", "3", "1", "1", "-2", "-2"}},
                             {"13", "20", {"3", "3", "1", "1", "-2", "-2"}}};
  stretch.levellings.resize(2);
  stretch.axisPoints.resize(2);
  stretch.thicknessChanges = {{"12", "980", {"50", "40", "", ""}}, {"13", "20", {"50", "40", "", ""}}};
  typeEntries();
  typeProgramEnd(typist);
  runWhole();
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(titlesSeen(kEverySeen), (std::vector<std::string>{kMainMenu, kStep1, kKm, kStep2, kStep3, kStep4, kStep5,
                                                              kStep6, kStep7, kStep8, kStep9, kStep10, kMainMenu}));
  for (int f = indexComplete; f <= intermediateRegularizationDone; ++f) EXPECT_TRUE(flag(ActivityFlag(f))) << f;
  EXPECT_FALSE(flag(runComplete));
  EXPECT_TRUE(screensWith(21, "LOS FICHEROS QUEDAN GRABADOS").empty());
  // The screen before the program's last, cleared one: the main menu.
  ASSERT_GE(console.shown.size(), 2u);
  const Screen& menu = console.shown[console.shown.size() - 2];
  EXPECT_NE(rowText(menu, 9).find(kMainMenu), std::string::npos) << screenDump(menu);
  EXPECT_EQ(rowText(menu, 21), std::string(80, ' '));

  // Steps 7 to 10 wrote their files; step 11 never ran.
  EXPECT_EQ(recordsAt<ThicknessRecord>(workDir() + "STRUCTAL.DAT").size(), 4u);
  const auto points = recordsAt<IntermediateRegularizationRecord>(workDir() + "INTERREG.DAT");
  ASSERT_EQ(points.size(), 2u);
  EXPECT_NEAR(points[1].thicknessAxis, 12.0f, kMm);  // 13+010: 100.005 - 99.993
  EXPECT_FALSE(std::filesystem::exists(workDir() + "LONREGUL.DAT"));
}

// Once a run is complete, the first choice of the main menu shows the menu
// again at once: no step runs, no key is asked.
TEST_F(CalculationSteps, AfterACompleteRunTheGuidedRunReturnsAtOnce) {
  typeEntries();
  typeCalculationSteps(typist, stretch);
  typist.awaiting("   F  I  N  A  L  I  Z  A  R    ");
  typist.enter();
  typeProgramEnd(typist);
  runWhole();
  EXPECT_TRUE(console.script.empty());
  const auto totals = screensWith(25, kWantsPartial);
  ASSERT_EQ(totals.size(), 1u);
  const std::size_t after = indexAfter(totals[0]);
  ASSERT_LT(after, console.shown.size());
  // Then main menus only, up to the program's last, cleared screen: the one
  // the choice was made on, the one it came back to, the bar moved to the end.
  EXPECT_EQ(console.shown.size() - 1 - after, 3u);
  for (std::size_t i = after; i + 1 < console.shown.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NE(rowText(console.shown[i], 9).find(kMainMenu), std::string::npos) << screenDump(console.shown[i]);
    EXPECT_NE(cp850::toUtf8(rowText(console.shown[i], 21)).find(kFilesSaved), std::string::npos);
  }
  expectWorkedStretchFiles(workDir());
}

// Partial measurements: a key that is an axis point, not a profile, beeps
// and is asked again; two consecutive profiles; a final profile before the
// initial one starts the choice again; a profile and itself measures zeros.
TEST_F(CalculationSteps, PartialMeasurementsBetweenChosenProfiles) {
  typeEntries();
  typePreparationStep(typist, stretch);
  typeCheckOfPreviousActivities(typist, false);
  typeRegularizedPavement(typist);
  typist.awaiting(kWantsPartial);
  typist.yes();
  typist.key("13", "30");  // an axis point
  typist.key("13", "20");
  typist.key("13", "60");
  typist.awaiting(kWantsMore);
  typist.yes();
  typist.key("13", "60");
  typist.key("13", "20");  // before the initial profile
  typist.key("13", "60");
  typist.key("13", "60");
  typist.awaiting(kWantsMore);
  typist.no();
  typeProgramEnd(typist);
  int beepsBefore = -1;
  console.onPresent = [&] {
    if (beepsBefore < 0 && rowText(console.lastPresented, 25).find(kWantsPartial) != std::string::npos)
      beepsBefore = console.beeps();
  };
  runWhole();
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(console.beeps() - beepsBefore, 2);
  EXPECT_TRUE(flag(runComplete));

  // The initial profile shown bright on row 9 while the final one is typed
  // in the key editor's frame below its prompt on row 12.
  const auto choosing = screensWith(12, "INTRODUZCA  EL  PERFIL  TRANSVERSAL  FINAL :");
  ASSERT_FALSE(choosing.empty());
  const Screen& c = *choosing.front();
  EXPECT_EQ(rowText(c, 9).substr(11), "PERFIL  INICIAL  :  13+ 020.00" + std::string(80 - 11 - 30, ' '));
  EXPECT_EQ(cellAt(c, 9, 12).attr, attr::Bright);
  EXPECT_EQ(rowText(c, 12).substr(11, 44), "INTRODUZCA  EL  PERFIL  TRANSVERSAL  FINAL :");
  EXPECT_EQ(cp850::toUtf8(rowText(c, 13).substr(1, 1)), "┌") << screenDump(c);
  EXPECT_NE(rowText(c, 14).find("HITO KILOMETRICO"), std::string::npos) << screenDump(c);

  const auto partial = screensWith(25, kWantsMore);
  ASSERT_EQ(partial.size(), 2u);
  const std::size_t titleLength = 70;
  EXPECT_TRUE(sameMeasurementScreen(*partial[0], kPartialMeasurements, titleLength));
  EXPECT_TRUE(sameMeasurementScreen(*partial[1], kProfileAndItself, titleLength));
}

// A full disk while step 10 writes INTERREG.DAT out, in one piece as the
// step ends, after two of its points: the message, a key, the main menu, and
// no point of the copy cut short in INTERREG.DAT. Steps 7 to 9 stay done and
// step 10 not; the next pass begins with step 10, from its start, and the run
// ends with the worked files.
TEST_F(CalculationSteps, AFullDiskDuringStepTenRunsItAgainInTheNextPass) {
  typeEntries();
  typist.awaiting("EL DISCO NO TIENE CAPACIDAD");
  typist.anyKey();
  typist.awaiting("   F  I  N  A  L  I  Z  A  R    ");
  typist.enter();
  typeCalculationSteps(typist, stretch);
  typeProgramEnd(typist);

  int step10Banners = 0;
  std::size_t pointsWhenFull = 99;
  ActivityFlags flagsWhenRunAgain{};
  console.onPresent = [&] {
    const Screen& s = console.lastPresented;
    if (rowText(s, 12).find(kStep10) != std::string::npos && rowText(s, 24).find("DISCO") == std::string::npos) {
      if (++step10Banners == 1) injectFault(FileOp::Write, 1, ENOSPC, 2 * IntermediateRegularizationRecord::length);
      if (step10Banners == 2) flagsWhenRunAgain = state->activityFlags;
    }
    if (rowText(s, 24).find("EL DISCO NO TIENE CAPACIDAD") != std::string::npos)
      pointsWhenFull = recordsAt<IntermediateRegularizationRecord>(workDir() + "INTERREG.DAT").size();
  };
  runWhole();
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(pointsWhenFull, 0u) << "INTERREG.DAT as it was before the step";
  EXPECT_EQ(step10Banners, 2);

  const auto full = screensWith(24, "  EL DISCO NO TIENE CAPACIDAD. ");
  ASSERT_EQ(full.size(), 1u);
  EXPECT_EQ(cp850::toUtf8(rowText(*full[0], 24)),
            "  EL DISCO NO TIENE CAPACIDAD.  Sustitúyalo y vuelva nuevamente a comenzar." + std::string(5, ' '));
  EXPECT_EQ(cellAt(*full[0], 24, 3).attr, attr::BlinkBright);
  EXPECT_EQ(cellAt(*full[0], 24, 40).attr, attr::Normal);

  for (ActivityFlag f : {structuralDone, intermediateGeometryDone}) EXPECT_TRUE(flagsWhenRunAgain[f]) << f;
  EXPECT_FALSE(flagsWhenRunAgain[intermediateRegularizationDone]);
  const std::size_t after = indexAfter(full[0]);
  EXPECT_EQ(titlesSince(after, kEverySeen), (std::vector<std::string>{kMainMenu, kStep10, kStep11, kStep13,
                                                                      kRecalculation, kPavement, kTotals, kMainMenu}));
  EXPECT_TRUE(flag(runComplete));
  expectTheWorkedRun(workDir());
}

// Steps 7-8 alone on laid-out files: profiles 12+980, 13+020, 13+060 and
// axis points 12+990, 13+010, 13+040, 13+050.
struct StructuralStep : GuidedTest {
  PassContext pass{ui, *state, nullptr};
  void SetUp() override {
    GuidedTest::SetUp();
    for (const char* k : {" 12+ 980.00", " 13+ 020.00", " 13+ 060.00"})
      state->profileIndex.push_back({makeKey(k), static_cast<std::int32_t>(state->profileIndex.size()) + 1});
    for (const char* k : {" 12+ 990.00", " 13+ 010.00", " 13+ 040.00", " 13+ 050.00"})
      state->intermediateIndex.push_back(
          {makeKey(k), static_cast<std::int32_t>(state->intermediateIndex.size()) + 1});
  }
  void run() {
    state->activityTitle = cp850::fromUtf8(kStep7);
    runAsInPass(pass, structuralDone);
  }
  static ThicknessRecord design(const char* k, float wearing, float intermediate) {
    return ThicknessRecord{makeKey(k), wearing, intermediate, 0, 0};
  }
  // Keys and the two layers of each record of a file.
  std::vector<std::string> layers(std::string_view name) const {
    std::vector<std::string> out;
    for (const ThicknessRecord& t : records<ThicknessRecord>(name))
      out.push_back(std::string(t.profileKey.text()) + " " + std::to_string(int(t.thicknessWearing)) + "/" +
                    std::to_string(int(t.thicknessIntermediate)));
    return out;
  }
};

// THICKNES.DAT with one design in the middle: the origin's design is asked
// under its blinking message on a cleared screen, on the thickness form from
// row 9; then the end's; both are appended. Profiles before 13+040 and the
// points before it take the origin's design, 13+040 and 13+050 the middle
// one, the last profile the end's.
TEST_F(StructuralStep, AMissingOriginAndEndAreAskedAndAppended) {
  writeRecords(kThicknessChangesFile, std::vector<ThicknessRecord>{design(" 13+ 040.00", 40, 50)});
  typist.thickness({"50", "40", "", ""});
  typist.thickness({"30", "60", "", ""});
  run();
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(console.beeps(), 2);
  EXPECT_TRUE(flag(structuralDone));

  const std::string origin = "NO EXISTEN DATOS ESTRUCTURALES EN EL ORIGEN DEL TRAMO";
  const std::string end = "NO EXISTEN DATOS ESTRUCTURALES EN EL FINAL DEL TRAMO";
  std::vector<const Screen*> originForms, endForms;
  for (const Screen& s : console.shown) {
    if (rowText(s, 25).find(origin) != std::string::npos) originForms.push_back(&s);
    if (rowText(s, 25).find(end) != std::string::npos) endForms.push_back(&s);
  }
  ASSERT_FALSE(originForms.empty());
  ASSERT_FALSE(endForms.empty());
  // 53 characters from column 14, blinking; the form's 54-wide frame from
  // column 13 of row 9 with the origin's key; the banner gone.
  const Screen& o = *originForms.front();
  EXPECT_EQ(rowText(o, 25).substr(13, 53), origin);
  EXPECT_EQ(cellAt(o, 25, 14).attr, attr::BlinkBright);
  EXPECT_EQ(cp850::toUtf8(rowText(o, 9).substr(12, 1)), "┌") << screenDump(o);
  EXPECT_NE(rowText(o, 10).find("<<< PERFIL :  12+ 980.00 >>>"), std::string::npos) << screenDump(o);
  EXPECT_EQ(rowText(o, 12).find(kStep7), std::string::npos);
  // The end's message alone: the origin's was erased.
  const Screen& e = *endForms.front();
  EXPECT_EQ(rowText(e, 25).substr(14, 52), end);
  EXPECT_EQ(rowText(e, 25).find("ORIGEN"), std::string::npos);
  EXPECT_NE(rowText(e, 10).find("<<< PERFIL :  13+ 060.00 >>>"), std::string::npos) << screenDump(e);
  // Then the banner of the intermediate points, its title the step's.
  EXPECT_NE(rowText(console.lastPresented, 12).find(kStep8), std::string::npos);
  EXPECT_EQ(state->activityTitle, kStep8);

  EXPECT_EQ(layers(kThicknessChangesFile),
            (std::vector<std::string>{" 13+ 040.00 40/50", " 12+ 980.00 50/40", " 13+ 060.00 30/60"}));
  EXPECT_EQ(layers(kStructuralFile), (std::vector<std::string>{" 12+ 980.00 50/40", " 13+ 020.00 50/40",
                                                               " 13+ 060.00 30/60", " 12+ 990.00 50/40",
                                                               " 13+ 010.00 50/40", " 13+ 040.00 40/50",
                                                               " 13+ 050.00 40/50"}));
}

// A design left past the end (typed while the bounds were not yet the
// stretch's) does not reach the last profile: the end is asked, and the last
// profile takes it.
TEST_F(StructuralStep, ADesignPastTheEndDoesNotReachTheLastProfile) {
  writeRecords(kThicknessChangesFile, std::vector<ThicknessRecord>{design(" 12+ 980.00", 50, 40),
                                                                   design(" 13+ 040.00", 40, 50),
                                                                   design(" 13+ 100.00", 99, 99)});
  typist.thickness({"30", "60", "", ""});
  run();
  EXPECT_TRUE(console.script.empty());
  EXPECT_EQ(console.beeps(), 1);
  const auto structural = layers(kStructuralFile);
  ASSERT_EQ(structural.size(), 7u);
  EXPECT_EQ(structural[2], " 13+ 060.00 30/60");
  EXPECT_EQ(structural[6], " 13+ 050.00 40/50");
}

// Both ends present: nothing is asked and THICKNES.DAT is left as it was;
// a rerun empties STRUCTAL.DAT first.
TEST_F(StructuralStep, CompleteEndsAskNothingAndTheOutputIsWrittenAfresh) {
  const std::vector<ThicknessRecord> designs = {design(" 12+ 980.00", 50, 40), design(" 13+ 060.00", 30, 60)};
  writeRecords(kThicknessChangesFile, designs);
  writeRecords(kStructuralFile, std::vector<ThicknessRecord>(9, design(" 99+ 999.00", 1, 1)));
  run();
  EXPECT_EQ(console.beeps(), 0);
  EXPECT_EQ(layers(kThicknessChangesFile), (std::vector<std::string>{" 12+ 980.00 50/40", " 13+ 060.00 30/60"}));
  EXPECT_EQ(layers(kStructuralFile), (std::vector<std::string>{" 12+ 980.00 50/40", " 13+ 020.00 50/40",
                                                               " 13+ 060.00 30/60", " 12+ 990.00 50/40",
                                                               " 13+ 010.00 50/40", " 13+ 040.00 50/40",
                                                               " 13+ 050.00 50/40"}));
}

// capavial-batch on the data the guided run was typed with (its five entry
// files, copied to another folder) computes every file and prints the
// measurements the run showed.
TEST_F(CalculationSteps, CapavialBatchOnTheTypedEntriesPrintsTheWorkedMeasurements) {
  typeEntries();
  typeCalculationSteps(typist, stretch);
  typeProgramEnd(typist);
  runWhole();
  ASSERT_TRUE(console.script.empty());

  TempDir batch;
  for (const char* name : {"PLATFORM.DAT", "PERALTES.DAT", "LEVELING.DAT", "INTERLEV.DAT", "THICKNES.DAT"})
    batch.write(name, fileBytes(workDir() + name));
  const std::string command = std::string(CAPAVIAL_BATCH_BINARY) + " " + batch.path +
                              " --km-lengths 12=1002.50 --entry-slope 0.50 --exit-slope -0.50"
                              " --partial 13+020 13+060 >" +
                              batch.path + "/out.txt 2>" + batch.path + "/err.txt";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << batch.read("err.txt");

  for (const char* name : {"PLATFORM.DAT", "PERALTES.DAT", "LEVELING.DAT", "REGTRANS.DAT", "INTERLEV.DAT",
                           "INTERPLA.DAT", "INTERREG.DAT", "THICKNES.DAT", "LONREGUL.DAT"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(batch.read(name).empty());
  }
  EXPECT_FALSE(batch.exists("STRUCTAL.DAT"));

  std::map<std::string, double> printed;
  std::istringstream lines(batch.read("out.txt"));
  std::string name;
  double value;
  while (lines >> name >> value) printed[name] = value;
  // The worked values, to the thousandth the screen shows.
  const std::map<std::string, double> want = {
      {"wearing_volume", 31.05},          {"intermediate_volume", 32.4},        {"base1_volume", 0},
      {"base2_volume", 0},                {"total_volume", 63.45},              {"surface", 735},
      {"regularization_volume", 5.053125}, {"partial_wearing_volume", 9.0},     {"partial_intermediate_volume", 9.9},
      {"partial_base1_volume", 0},        {"partial_base2_volume", 0},          {"partial_total_volume", 18.9},
      {"partial_surface", 240},           {"partial_regularization_volume", 1.65}};
  ASSERT_EQ(printed.size(), want.size()) << batch.read("out.txt");
  for (const auto& [n, v] : want) EXPECT_NEAR(printed.at(n), v, 1e-4) << n;
}

// A full disk in step 13, after step 11 has read and deleted STRUCTAL.DAT:
// the next pass must not prepare again without the layers. While the grade
// line is computed (nothing raised yet) steps 7-8 rebuild STRUCTAL.DAT
// first; once the raise is made (the regularized pavement shown), steps 4 and
// 10 also compute the regularizations again, so that nothing is raised twice.
// Either way the run ends with the worked files. Step 13 reads and writes no
// file any more (the three files are in memory until the measurements end),
// so the full disk is reported there as a failing call would report it.
TEST_F(CalculationSteps, AFullDiskInStepThirteenRebuildsWhatTheStepConsumed) {
  const struct Case {
    std::string shown;
    bool raised;
    std::vector<std::string> steps;
  } cases[] = {
      {kStep13, false, {kMainMenu, kStep7, kStep8, kStep11}},
      {kPavement, true, {kMainMenu, kStep4, kStep7, kStep8, kStep10, kStep11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    TempDir start;
    startCase(start);
    typeCheckOfPreviousActivities(typist, false);
    typist.awaiting("EL DISCO NO TIENE CAPACIDAD");
    typist.anyKey();
    typist.awaiting("   F  I  N  A  L  I  Z  A  R    ");
    typist.enter();
    if (c.raised) {  // step 4 again: recomputed, no review
      typist.anyKey();
      typist.no();
    }
    typeCalculationSteps(typist, stretch);
    typeProgramEnd(typist);
    bool reported = false;
    console.onPresent = [&] {
      if (reported) return;
      for (int r = 1; r <= 12; ++r)
        if (rowText(console.lastPresented, r).find(cp850::fromUtf8(c.shown)) != std::string::npos) {
          reported = true;
          reportSystemError(61, ENOSPC);
        }
    };
    runWhole();
    console.onPresent = nullptr;
    EXPECT_TRUE(console.script.empty());
    const auto full = screensWith(24, "  EL DISCO NO TIENE CAPACIDAD. ");
    ASSERT_EQ(full.size(), 1u);
    const std::size_t after = indexAfter(full[0]);
    std::vector<std::string> want = c.steps;
    for (const std::string& t : {kStep13, kRecalculation, kPavement, kTotals, kMainMenu}) want.push_back(t);
    EXPECT_EQ(titlesSince(after, kEverySeen), want);
    expectTheWorkedRun(start.path + "/C/OBRA/");
  }
}

// The files of steps 11 to 14 are written out, one after the other, as the
// measurements end: LONREGUL.DAT, then REGTRANS.DAT (INTERREG.DAT too when
// one of its points was raised; none is on this stretch, so it is left as
// step 10 wrote it). A full disk at either: the message, the main menu,
// every file either as the earlier steps left it or as the run leaves it,
// whole (those written out before the failing one are new, the rest old);
// the next pass computes the regularizations and the layers again (the
// raise was made) and ends with the worked files.
TEST_F(CalculationSteps, AFullDiskWhileTheLastStepsWriteTheirFilesOutLeavesEachWhole) {
  const std::string written[] = {"LONREGUL.DAT", "REGTRANS.DAT", "INTERREG.DAT"};
  for (int failing = 1; failing <= 2; ++failing) {
    SCOPED_TRACE(written[failing - 1]);
    TempDir start;
    startCase(start);
    typeCheckOfPreviousActivities(typist, false);
    typeRegularizedPavement(typist);
    typist.awaiting(kWantsPartial);
    typist.no();
    typist.awaiting("EL DISCO NO TIENE CAPACIDAD");
    typist.anyKey();
    typist.awaiting("   F  I  N  A  L  I  Z  A  R    ");
    typist.enter();
    typist.anyKey();  // step 4 again: recomputed, no review
    typist.no();
    typeCalculationSteps(typist, stretch);
    typeProgramEnd(typist);
    const std::string work = start.path + "/C/OBRA/";
    std::map<std::string, std::string> before, whenFull;
    console.onPresent = [&] {
      const Screen& shown = console.lastPresented;
      if (before.empty() && rowText(shown, 12).find(kStep13) != std::string::npos) {
        for (const std::string& name : written) before[name] = fileBytes(work + name);
        injectFault(FileOp::Write, failing, ENOSPC, 10);
      }
      if (whenFull.empty() && rowText(shown, 24).find("EL DISCO NO TIENE CAPACIDAD") != std::string::npos)
        for (const std::string& name : written) whenFull[name] = fileBytes(work + name);
    };
    runWhole();
    console.onPresent = nullptr;
    EXPECT_TRUE(console.script.empty());
    ASSERT_EQ(screensWith(24, "  EL DISCO NO TIENE CAPACIDAD. ").size(), 1u);
    ASSERT_EQ(whenFull.size(), 3u);
    for (int k = 1; k <= 3; ++k) {
      SCOPED_TRACE(written[k - 1]);
      const std::string& name = written[k - 1];
      EXPECT_EQ(whenFull[name], k < failing ? fileBytes(work + name) : before[name]);
    }
    expectWorkedStretchFiles(work);
  }
}

}  // namespace
