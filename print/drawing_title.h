#pragma once
// The title block's facts of the work, from the project file of the working
// directory, PROYECTO.TXT: one "NAME: value" a line, the names OBRA,
// CARRETERA, FECHA, DIBUJADO and DXF (SI: the PDF port also writes each
// drawing as DXF beside its PDF). Lines of other names, and those starting
// with #, are passed over. The file may be UTF-8 or the old PC's CP850.

#include <string>
#include <string_view>

#include "print/drawing_sheet.h"

inline constexpr std::string_view kProjectFile = "PROYECTO.TXT";

struct ProjectFile {
  ProjectTitle title;  // what the file says; the directory is left empty
  bool dxf = false;
};

ProjectFile parseProjectFile(std::string_view bytes);
// The folder's project file; an empty one when it has none.
ProjectFile readProjectFile(const std::string& workingDirectory);
// Today as DD/MM/YYYY, for a title block the file gives no date.
Text todayText();
