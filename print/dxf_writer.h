#pragma once
// The DXF back end of the drawing sheets: an AutoCAD R12 ASCII file (the
// oldest form every CAD reads) of LINE, POLYLINE and TEXT entities, one
// layer per kind of line and text. Each sheet lies in model space at real
// size in metres, its levels drawn at its vertical exaggeration, the sheets
// side by side from left to right in the order given.

#include <string>
#include <vector>

#include "print/drawing_sheet.h"

std::string dxfOfSheets(const std::vector<Sheet>& sheets);
