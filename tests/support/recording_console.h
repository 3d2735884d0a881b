#pragma once
// A scripted console that keeps a copy of every screen the user was shown,
// to look at screens that came and went; onPresent, when set, runs after each
// presented screen (to note what was on disk or in the console at that moment).

#include <functional>
#include <vector>

#include "platform/scripted_console.h"

struct RecordingConsole : ScriptedConsole {
  std::vector<Screen> shown;
  std::function<void()> onPresent;
  void present(const Screen& screen) override {
    ScriptedConsole::present(screen);
    shown.push_back(screen);
    if (onPresent) onPresent();
  }
};
