#pragma once
// What a user types, answer by answer: an answer is the keys given to one
// question of the program (a typed line and its Enter, one letter, one
// extended key). A script goes onto the scripted console whole, or to the
// real program in a pseudo-terminal answer by answer (pty_keys.h), each only
// once the program waits for it.
//
// KeyScript has the words of the forms (line, yes, key, geometry, ...);
// StretchTyping and the type... functions below hold a whole stretch and the
// answers every step of a first guided run gives it, so that the scripted
// tests and the terminal test type the same stretch.

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/keys.h"
#include "platform/scripted_console.h"

struct KeyAnswer {
  std::vector<Key> keys;
  // UTF-8 texts a terminal must show, in turn, before the answer is sent.
  std::vector<std::string> awaited;
};

struct KeyScript {
  // When set, every answer also goes straight into the console's script.
  ScriptedConsole* console = nullptr;
  std::vector<KeyAnswer> answers;

  KeyScript() = default;
  explicit KeyScript(ScriptedConsole& c) : console(&c) {}

  void answer(std::vector<Key> keys);
  // The next answer waits, in a terminal, until the text is on the screen.
  void awaiting(std::string_view utf8Text) { pendingWaits_.emplace_back(utf8Text); }

  void line(std::string_view text);  // characters as CP850 bytes, then Enter
  void yes() { answer({keys::character('S')}); }
  void no() { answer({keys::character('N')}); }
  void anyKey() { answer({keys::character(' ')}); }
  void enter() { answer({keys::character(keys::Enter)}); }
  void esc() { answer({keys::character(keys::Esc)}); }
  void ins() { answer({keys::extended(keys::Ins)}); }
  void up() { answer({keys::extended(keys::Up)}); }
  void down() { answer({keys::extended(keys::Down)}); }
  // The key editor: milestone, then metres.
  void key(std::string_view km, std::string_view metres);
  // Esc, yes to leaving the browser.
  void leaveBrowser();
  // Each value on its own line, then yes to the form's confirmation.
  void form(const std::vector<std::string_view>& values);
  void geometry(const std::vector<std::string_view>& values) { form(values); }
  void thickness(const std::vector<std::string_view>& values) { form(values); }
  void levelling(const std::vector<std::string_view>& values) { form(values); }
  // The key of an axis point, then its form.
  void axisPoint(std::string_view km, std::string_view metres, const std::vector<std::string_view>& values);

 private:
  std::vector<std::string> pendingWaits_;
};

// Appends every key of the script to the console's script.
void playOn(ScriptedConsole& console, const KeyScript& script);

// A stretch as a user types it, every number as typed.
struct StretchTyping {
  struct Point {
    std::string km, metres;
    std::vector<std::string> values;  // the lines of its form, in the order they are asked
  };
  std::vector<std::pair<std::string, std::string>> profiles;  // milestone and metres, in road order
  std::vector<std::string> kmLengths;  // one for each kilometre before the last profile's
  std::vector<Point> geometryChanges;
  std::vector<std::vector<std::string>> levellings;  // one form per profile, in road order
  std::vector<Point> axisPoints;                     // reference level, its reading, the axis reading
  std::vector<Point> thicknessChanges;
  std::string entrySlope, exitSlope;  // percent
};

// The answers of a first run, every completeness question answered yes.
void typeStartUp(KeyScript& s, std::string_view directory);  // the directory, its confirmation, the first choice
void typeIndexStep(KeyScript& s, const StretchTyping& t);     // step 1 with its kilometre lengths
void typeGeometryChangesStep(KeyScript& s, const StretchTyping& t);
void typeLevellingStep(KeyScript& s, const StretchTyping& t);  // no review of the levellings afterwards
void typeAxisStep(KeyScript& s, const StretchTyping& t);
void typeThicknessChangesStep(KeyScript& s, const StretchTyping& t);
// Step 11: the two slopes, then the prepared data left.
void typePreparationStep(KeyScript& s, const StretchTyping& t);
// Step 12's question.
void typeCheckOfPreviousActivities(KeyScript& s, bool check);
// Step 13: the regularized pavement left.
void typeRegularizedPavement(KeyScript& s);
// Steps 11 to 14: the slopes, the prepared data left, no check of previous
// activities, the regularized pavement left, no partial measurement.
void typeCalculationSteps(KeyScript& s, const StretchTyping& t);
// Steps 1 to 14 as one pass of a first run asks them.
void typeWholeStretch(KeyScript& s, const StretchTyping& t);
// From the main menu's first line: its fourth choice.
void typeProgramEnd(KeyScript& s);

// A later run of the program on the files an earlier one left: every entry
// kept as it is, every earlier levelling and axis point kept.
// Step 1: the browser left as it is, yes, the kilometre lengths.
void typeIndexStepKept(KeyScript& s, const StretchTyping& t);
// Step 2 or 6 (by its title): the browser left as it is, yes.
void typeChangesKept(KeyScript& s, std::string_view title);
// Step 4 when the profiles before the first of number `first` (0-based)
// have their levellings: only the others are asked.
void typeLevellingsFrom(KeyScript& s, const StretchTyping& t, std::size_t first);
// Step 5 with the stretch's points on file: each offered and confirmed.
void typeAxisPointsKept(KeyScript& s, const StretchTyping& t);
// Such a run from the start-up screen, on the directory, through steps 1 to
// 14, to the program's end. changesStep, when given, types what the user
// does in step 2's browser before leaving it (the changes kept otherwise).
void typeRunOnEarlierFiles(KeyScript& s, std::string_view directory, const StretchTyping& t,
                           const std::function<void(KeyScript&)>& changesStep = {});
