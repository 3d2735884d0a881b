#pragma once
// A scripted user in front of a form.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string_view>

#include "platform/scripted_console.h"
#include "store/profile_key.h"

struct FormTest : ::testing::Test {
  ScriptedConsole console;
  Ui ui{console};
  const ProfileKey key = makeKey(" 12+1234.00");

  // Each text typed and ended with Enter; "" is an empty line.
  void lines(std::initializer_list<std::string_view> typed) {
    for (std::string_view t : typed) {
      console.type(t);
      console.enter();
    }
  }
  void answer(char yesOrNo) { console.press(keys::character(static_cast<std::uint8_t>(yesOrNo))); }
  void startAt(int row) { moveCursor(ui.screen, row, 1); }
};
