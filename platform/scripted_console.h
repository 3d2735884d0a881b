#pragma once
// The console of the tests: keys come from a script, tones are logged, and a
// script that runs out fails the test instead of hanging it.

#include <deque>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/console.h"

struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the key script ran out: the program waited for one more key") {}
};

struct Tone {
  int hertz;
  double ticks;
  bool operator==(const Tone&) const = default;
};

struct ScriptedConsole : Console {
  // Keys the user types when the program waits for one.
  std::deque<Key> script;
  // Keys already in the keyboard buffer: flushTypeAhead discards them.
  std::deque<Key> typedAhead;
  std::vector<Tone> tones;
  int presents = 0;
  bool numLockState = true;
  Screen lastPresented;

  // Appends characters (CP850 bytes) as ordinary keys.
  void type(std::string_view cp850Text);
  void press(Key k) { script.push_back(k); }
  void pressExtended(std::uint8_t code) { script.push_back(keys::extended(code)); }
  void enter() { script.push_back(keys::character(keys::Enter)); }
  // Number of errorBeep pairs (890 Hz then 705 Hz) in the tone log.
  int beeps() const;

  void present(const Screen& screen) override;
  std::optional<Key> readKey(bool wait) override;
  void flushTypeAhead() override { typedAhead.clear(); }
  void tone(int hertz, double ticks) override { tones.push_back({hertz, ticks}); }
  void numLock(bool on) override { numLockState = on; }
};
