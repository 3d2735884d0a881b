#pragma once
// What the terminal reports, turned into the keys the PC would have given:
// curses function-key codes to PC scan codes, typed characters to CP850.

#include <optional>

#include "platform/keys.h"

// A curses key code (KEY_UP, KEY_F(3), the keypad's KEY_A1 ...) as the PC key;
// nothing for a key the PC keyboard of the program does not have.
std::optional<Key> pcKeyForCursesCode(int cursesCode);

// A typed character (already decoded from the terminal's encoding). Enter,
// Backspace and Esc come in more than one form; a character without a CP850
// form becomes the NUL key, which no field or question accepts.
Key keyForCharacter(char32_t c);
