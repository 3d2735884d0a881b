#pragma once
// The real console: the user's terminal through ncursesw. The 80 x 25 screen
// is drawn at the top left; only the cells that changed since the last
// present() are sent. Constructing it enters full-screen mode; destroying it
// (or restore()) leaves it, so that one object guards every way out.

#include <string>

#include "platform/console.h"

struct TerminalConsole : Console {
  TerminalConsole();  // throws std::runtime_error when the terminal cannot be used
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  // Leaves full-screen mode and puts back the terminal; safe to call twice.
  void restore();

  void present(const Screen& screen) override;
  // Ends the program (EndProgram) when an ending signal (terminal_guard.h)
  // arrived or the terminal went away.
  std::optional<Key> readKey(bool wait) override;
  void flushTypeAhead() override;
  void tone(int hertz, double ticks) override;
  // A terminal has no Num Lock to switch; the arrow keys always work.
  void numLock(bool) override {}

  void* cursesScreen = nullptr;  // the SCREEN of newterm
  bool active = false;
  bool utf8 = true;
  Screen wanted;   // what the program last presented
  Screen shown;    // what the terminal shows, when shownValid
  bool shownValid = false;
  bool tooSmall = false;
  int lastToneHertz = 0;
};
