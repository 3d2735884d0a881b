#pragma once
// Numbers in fixed layouts: "###.###_ m", "+##.##_ %", "####_ mm ;", ...

#include <string_view>

#include "platform/cp850.h"

Text formatPicture(double value, std::string_view picture);
// Shortest form, up to 7 significant digits: " 12 ", "-3.5 ", " .25 ".
Text formatPlain(double value);
