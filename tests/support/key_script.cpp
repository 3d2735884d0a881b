/*
 * Builds the list of key presses with which a test plays a user of the program. Small steps such
 * as a line, a key or a form end up in answer(), which stores the keys together with the screen
 * texts to wait for first. The typing functions join these steps into program steps, taking the
 * values from a StretchTyping, and two of them chain whole runs: one on a new stretch, one on
 * files that already exist. Their order has to follow the order of the program's screens, or the
 * keys reach the wrong question.
 */
#include "support/key_script.h"

#include "platform/cp850.h"

void KeyScript::answer(std::vector<Key> keys) {
  // With a console attached the keys are queued at once, and this must happen before the vector is
  // moved from below.
  if (console != nullptr)
    for (const Key& k : keys) console->script.push_back(k);
  answers.push_back(KeyAnswer{std::move(keys), std::move(pendingWaits_)});
  // The waits belong to the answer just stored; clearing gives the next one an empty list whatever
  // state the move left behind.
  pendingWaits_.clear();
}

// Text and Enter form one answer, so a pending wait comes before the first character. Bytes are
// sent as they are, so the text must already be in code page 850; an empty text sends Enter alone.
void KeyScript::line(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) keys.push_back(keys::character(static_cast<std::uint8_t>(c)));
  keys.push_back(keys::character(keys::Enter));
  answer(std::move(keys));
}

void KeyScript::key(std::string_view km, std::string_view metres) {
  line(km);
  line(metres);
}

void KeyScript::leaveBrowser() {
  esc();
  yes();
}

// One line for each value in the order of the form's fields, then yes to accept it; three values
// make three lines and a yes.
void KeyScript::form(const std::vector<std::string_view>& values) {
  for (std::string_view v : values) line(v);
  yes();
}

void KeyScript::axisPoint(std::string_view km, std::string_view metres, const std::vector<std::string_view>& values) {
  key(km, metres);
  form(values);
}

// Copies the keys and leaves the waits aside. A script attached to this same console has already
// queued its keys there, so playing it again would double them.
void playOn(ScriptedConsole& console, const KeyScript& script) {
  for (const KeyAnswer& a : script.answers)
    for (const Key& k : a.keys) console.script.push_back(k);
}

void typeStartUp(KeyScript& s, std::string_view directory) {
  s.line(cp850::fromUtf8(directory));
  s.yes();
  s.awaiting("   F  I  N  A  L  I  Z  A  R    ");
  s.enter();
}

namespace {

constexpr std::string_view kIndexTitle = "INDICE  DE  LOS  PERFILES  TRANVERSALES";

// Step 1 once its keys are in the browser: the browser left, yes, the lengths.
void typeIndexCompleteAndLengths(KeyScript& s, const StretchTyping& t) {
  s.leaveBrowser();
  s.awaiting("QUEDA  COMPLETA  LA  INTRODUCCION  DE  DATOS");
  s.yes();
  // Without lengths the script expects no length screen, so waiting for its title would hold up
  // the answers that follow.
  if (t.kmLengths.empty()) return;
  s.awaiting("INTRODUCCION  DE  LA  LONGITUD  REAL  DE  LOS  KILOMETROS");
  for (const std::string& length : t.kmLengths) s.line(length);
  s.yes();
}

}  // namespace

void typeIndexStep(KeyScript& s, const StretchTyping& t) {
  s.awaiting(kIndexTitle);
  s.anyKey();
  for (const auto& [km, metres] : t.profiles) {
    s.ins();
    s.key(km, metres);
  }
  typeIndexCompleteAndLengths(s, t);
}

// The profiles are already in the file and are not typed, but the kilometre lengths in t still
// are.
void typeIndexStepKept(KeyScript& s, const StretchTyping& t) {
  s.awaiting(kIndexTitle);
  s.anyKey();
  typeIndexCompleteAndLengths(s, t);
}

void typeChangesKept(KeyScript& s, std::string_view title) {
  s.awaiting(title);
  s.anyKey();
  s.leaveBrowser();
  s.awaiting("QUEDA  COMPLETA  LA  INTRODUCCION  DE  DATOS");
  s.yes();
}

namespace {

// The views point into the given strings, which must live until the keys have been made from them.
std::vector<std::string_view> views(const std::vector<std::string>& values) {
  return std::vector<std::string_view>(values.begin(), values.end());
}

// An entry step: its help screen's key, each change added with Ins, the
// browser left, the entry complete.
void typeChanges(KeyScript& s, std::string_view title, const std::vector<StretchTyping::Point>& changes) {
  s.awaiting(title);
  s.anyKey();
  for (const StretchTyping::Point& c : changes) {
    s.ins();
    s.key(c.km, c.metres);
    s.form(views(c.values));
  }
  s.leaveBrowser();
  s.yes();
}

}  // namespace

void typeGeometryChangesStep(KeyScript& s, const StretchTyping& t) {
  typeChanges(s, "CAMBIOS  EN  LA  GEOMETRIA  DE  LOS  PERFILES", t.geometryChanges);
}

void typeLevellingStep(KeyScript& s, const StretchTyping& t) { typeLevellingsFrom(s, t, 0); }

// Types the levellings from index first on. With first equal to their number none is typed, and
// just the help screen and the final question are answered.
void typeLevellingsFrom(KeyScript& s, const StretchTyping& t, std::size_t first) {
  s.awaiting("NIVELACION  EN  LOS  PERFILES  TRANSVERSALES");
  s.anyKey();
  for (std::size_t i = first; i < t.levellings.size(); ++i) s.levelling(views(t.levellings[i]));
  s.awaiting("DESEA COMPROBAR LOS DATOS DE ESTE FICHERO");
  s.no();
}

namespace {
constexpr std::string_view kAxisTitle = "NIVELACION  DEL  EJE  ENTRE  PERFILES  TRANSVERSALES";
constexpr std::string_view kThicknessTitle = "CAMBIOS  DEL  DIMENSIONAMIENTO  ESTRUCTURAL";
}  // namespace

void typeAxisStep(KeyScript& s, const StretchTyping& t) {
  s.awaiting(kAxisTitle);
  s.anyKey();
  // No key leaves this step: the script goes straight from the last point to the next screen.
  for (const StretchTyping::Point& p : t.axisPoints) s.axisPoint(p.km, p.metres, views(p.values));
}

void typeAxisPointsKept(KeyScript& s, const StretchTyping& t) {
  s.awaiting(kAxisTitle);
  s.anyKey();
  for (std::size_t i = 0; i < t.axisPoints.size(); ++i) {
    // Waits once for each point, so t must hold as many axis points as the file; each is accepted
    // as it stands.
    s.awaiting("SON  CORRECTOS  ESTOS  DATOS");
    s.yes();
  }
}

void typeThicknessChangesStep(KeyScript& s, const StretchTyping& t) {
  typeChanges(s, kThicknessTitle, t.thicknessChanges);
}

void typePreparationStep(KeyScript& s, const StretchTyping& t) {
  s.awaiting("PENDIENTE DEL EJE (%) A LA ENTRADA DEL TRAMO");
  s.line(t.entrySlope);
  s.line(t.exitSlope);
  // The slopes are answered first; this browser is left with Esc alone, without the yes that
  // leaveBrowser adds.
  s.awaiting("[PgDn] ║    [Esc]");  // the key line of a browser that only shows
  s.esc();
}

void typeCheckOfPreviousActivities(KeyScript& s, bool check) {
  s.awaiting("DESEA  COMPROBACION  DE  ACTIVIDADES  ANTERIORES");
  check ? s.yes() : s.no();
}

void typeRegularizedPavement(KeyScript& s) {
  s.awaiting("PAVIMENTO  REGULARIZADO  LONGITUDINALMENTE");
  s.esc();
}

void typeCalculationSteps(KeyScript& s, const StretchTyping& t) {
  typePreparationStep(s, t);
  typeCheckOfPreviousActivities(s, false);
  typeRegularizedPavement(s);
  s.awaiting("DESEA  MEDICIONES  ENTRE  PERFILES  DETERMINADOS");
  s.no();
}

void typeWholeStretch(KeyScript& s, const StretchTyping& t) {
  typeIndexStep(s, t);
  typeGeometryChangesStep(s, t);
  typeLevellingStep(s, t);
  typeAxisStep(s, t);
  typeThicknessChangesStep(s, t);
  typeCalculationSteps(s, t);
}

void typeRunOnEarlierFiles(KeyScript& s, std::string_view directory, const StretchTyping& t,
                           const std::function<void(KeyScript&)>& changesStep) {
  typeStartUp(s, directory);
  typeIndexStepKept(s, t);
  // A changesStep must leave its browser itself but not answer the completion question, which is
  // awaited and answered here. An empty function keeps the geometry as it is.
  if (changesStep) {
    changesStep(s);
    s.awaiting("QUEDA  COMPLETA  LA  INTRODUCCION  DE  DATOS");
    s.yes();
  } else {
    typeChangesKept(s, "CAMBIOS  EN  LA  GEOMETRIA  DE  LOS  PERFILES");
  }
  // Starting at the end of the list types no levelling, since the file already has them.
  typeLevellingsFrom(s, t, t.levellings.size());
  typeAxisPointsKept(s, t);
  typeChangesKept(s, kThicknessTitle);
  typeCalculationSteps(s, t);
  typeProgramEnd(s);
}

void typeProgramEnd(KeyScript& s) {
  s.awaiting("   F  I  N  A  L  I  Z  A  R    ");
  // Moves off the entry that Enter alone takes at start-up, so the same menu now ends the program.
  s.up();
  s.enter();
}
