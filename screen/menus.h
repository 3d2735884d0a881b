#pragma once
// A choice among a few lines, and the yes/no question.

#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/cp850.h"
#include "screen/primitives.h"

// Item number, 1..items.size(). topRow or leftCol 0: centred that way.
int chooseFromMenu(Ui& ui, std::string_view title, const std::vector<Text>& items, int topRow, int leftCol);
// -1 for yes ("S"), 0 for no ("N").
int askYesNo(Ui& ui, std::string_view question, TextStyle style, int row);
