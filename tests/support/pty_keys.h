#pragma once
// A key script typed into the real program in a pseudo-terminal, as xterm
// sends the keys, each answer only once the program waits for it.

#include <functional>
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

// Each answer goes only once the program waits for it, since the field
// editor and the menus discard keys typed ahead: where /proc tells, once the
// program has read the answer before and sleeps waiting for a key;
// elsewhere once the terminal has been silent for quietMs (and an Esc is
// always followed by at least that silence, so that it is not read as the
// start of a sequence). Then the answer's awaited texts must be on the
// screen. beforeSending, when given, sees each answer just before it goes.
inline void typeInto(PtyProgram& program, const KeyScript& script, int quietMs = 120,
                     const std::function<void(const KeyAnswer&)>& beforeSending = {}) {
  const bool tells = program.tellsKeyWaits();
  long long readBefore = 0;
  std::size_t sent = 0;
  for (const KeyAnswer& a : script.answers) {
    if (tells) {
      ASSERT_TRUE(program.waitUntilWaitingForKey(readBefore, sent))
          << "the program did not read the whole answer before (" << sent << " bytes) and wait for a key\n"
          << program.dump();
    }
    for (const std::string& text : a.awaited) {
      ASSERT_TRUE(program.waitUntil([&] { return onScreen(program, text); })) << "waiting for " << text << "\n"
                                                                               << program.dump();
    }
    if (!tells) program.drain(quietMs);
    if (beforeSending) beforeSending(a);
    const std::string bytes = xtermBytes(a.keys);
    if (tells) readBefore = program.bytesRead();
    program.send(bytes);
    sent = bytes.size();
  }
}
