/*
 * Replays queued keys and records what the program shows and sounds. readKey serves typedAhead
 * before script, and an empty queue throws only when the caller wants to wait.
 */
#include "platform/scripted_console.h"

void ScriptedConsole::type(std::string_view text) {
  for (char ch : text) script.push_back(keys::character(static_cast<std::uint8_t>(ch)));
}

int ScriptedConsole::beeps() const {
  int n = 0;
  // Written as i + 1 < size because size() - 1 would wrap round on an empty log.
  for (std::size_t i = 0; i + 1 < tones.size(); ++i)
    if (tones[i].hertz == 890 && tones[i + 1].hertz == 705) ++n;
  return n;
}

void ScriptedConsole::present(const Screen& screen) {
  ++presents;
  lastPresented = screen;
}

std::optional<Key> ScriptedConsole::readKey(bool wait) {
  if (!typedAhead.empty()) {
    Key k = typedAhead.front();
    typedAhead.pop_front();
    return k;
  }
  if (script.empty()) {
    if (!wait) return std::nullopt;
    throw ScriptExhausted();
  }
  Key k = script.front();
  script.pop_front();
  return k;
}
