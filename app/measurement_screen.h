#pragma once
// The screen of one measurement: its title in a box on row 7 and the seven
// quantities from row 10, each in a picture as wide as its own value needs.

#include <string_view>

#include "calc/measurements.h"
#include "platform/console.h"

void showMeasurements(Ui& ui, std::string_view title, const Measurements& m);
