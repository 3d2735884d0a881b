#pragma once
// A key script typed into the real program in a pseudo-terminal, as xterm
// sends the keys, each answer only once the program waits for it: when its
// awaited text is on the screen, and the terminal has then gone quiet.

#include <string>

#include "platform/cp850.h"
#include "support/key_script.h"
#include "support/pty_program.h"

// The bytes xterm sends for the keys, once the program has switched it to
// application cursor keys (TERM=xterm).
inline std::string xtermBytes(const std::vector<Key>& keys) {
  std::string out;
  for (const Key& k : keys) {
    if (!k.extended) {
      out += cp850::toUtf8(std::string(1, static_cast<char>(k.code)));
      continue;
    }
    switch (k.code) {
      case keys::Up: out += "\x1bOA"; break;
      case keys::Down: out += "\x1bOB"; break;
      case keys::Right: out += "\x1bOC"; break;
      case keys::Left: out += "\x1bOD"; break;
      case keys::Home: out += "\x1bOH"; break;
      case keys::End: out += "\x1bOF"; break;
      case keys::Ins: out += "\x1b[2~"; break;
      case keys::Del: out += "\x1b[3~"; break;
      case keys::PgUp: out += "\x1b[5~"; break;
      case keys::PgDn: out += "\x1b[6~"; break;
      default: ADD_FAILURE() << "no xterm sequence for extended key " << int(k.code); break;
    }
  }
  return out;
}

inline bool onScreen(const PtyProgram& program, std::string_view text) {
  for (int r = 1; r <= PtyScreen::Rows; ++r)
    if (program.screen.text(r).find(text) != std::string::npos) return true;
  return false;
}

// quietMs: how long the terminal must stay silent before the next answer.
// An Esc is always followed by at least that silence, so that it is not
// read as the start of a sequence.
inline void typeInto(PtyProgram& program, const KeyScript& script, int quietMs = 120) {
  for (const KeyAnswer& a : script.answers) {
    if (!a.awaited.empty()) {
      ASSERT_TRUE(program.waitUntil([&] { return onScreen(program, a.awaited); }))
          << "waiting for " << a.awaited << "\n"
          << program.dump();
    }
    program.drain(quietMs);
    program.send(xtermBytes(a.keys));
  }
}
