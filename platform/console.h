#pragma once
// The seam between the program and the machine it shows itself on: the real
// terminal, or the scripted console of the tests.

#include <optional>

#include "platform/keys.h"
#include "platform/screen_buffer.h"

struct Console {
  virtual ~Console() = default;
  // Makes the screen visible; called before every wait for a key.
  virtual void present(const Screen& screen) = 0;
  // With wait, blocks until a key arrives; without, returns nothing when none is pending.
  virtual std::optional<Key> readKey(bool wait) = 0;
  virtual void flushTypeAhead() = 0;
  // ticks of the PC clock, 18.2 a second.
  virtual void tone(int hertz, double ticks) = 0;
  virtual void numLock(bool on) = 0;
};

// What every drawing and asking operation works on.
struct Ui {
  Screen screen;
  Console& console;
  explicit Ui(Console& c) : console(c) {}
};

// Shows the screen and waits for one key.
Key waitKey(Ui& ui);
// Shows the screen and returns a pending key, if any.
std::optional<Key> pollKey(Ui& ui);
