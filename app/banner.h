#pragma once
// The start-up banner: CAPAVIAL in block letters ten rows high.

#include <array>

#include "platform/console.h"
#include "platform/cp850.h"

inline constexpr int kBannerRows = 10;

// Each line starts with two blanks; each letter is drawn with copies of itself.
const std::array<Text, kBannerRows>& bannerLines();
// Writes the ten lines on rows 6 to 15 from column 1, in normal colours.
void showBanner(Ui& ui);
