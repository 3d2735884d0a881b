#pragma once
// A later run of the program on the files an earlier run of the worked
// stretch left: the earlier run typed on the scripted console, what it may
// have left besides (a change of geometry the later run deletes, a levelling
// of a profile the index no longer holds), and the later run's typing.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "app/run_program.h"
#include "platform/cp850.h"
#include "platform/drives.h"
#include "platform/file_system.h"
#include "store/file_names.h"
#include "support/temp_dir.h"
#include "support/recording_console.h"
#include "app/worked_stretch.h"

using Typing = std::function<void(KeyScript&)>;

inline bool showing(const Screen& s, std::string_view utf8) {
  const std::string text = cp850::fromUtf8(utf8);
  for (int r = 1; r <= Screen::Rows; ++r)
    if (rowText(s, r).find(text) != std::string::npos) return true;
  return false;
}

// The whole program on the scripted console, on a start directory, with the
// program's own error handler.
struct ScriptedRun {
  RecordingConsole console;
  Ui ui{console};
  std::unique_ptr<ProgramState> state = std::make_unique<ProgramState>();
  KeyScript script{console};

  ScriptedRun(const std::string& start, const Typing& typing) {
    setStartDirectory(start);
    clearFaults();
    typing(script);
  }
  EndProgram run() { return runProgram(ui, *state); }
};

// The earlier run: the stretch typed from the start-up screen to the
// program's end, every question answered yes, in C:\OBRA\.
inline void runEarlierRun(const std::string& start, const StretchTyping& typed) {
  ScriptedRun r(start, [&](KeyScript& s) {
    typeStartUp(s, "c:\\obra");
    typeWholeStretch(s, typed);
    typeProgramEnd(s);
  });
  const EndProgram end = r.run();
  ASSERT_EQ(end.exitStatus, 0) << end.message;
  ASSERT_TRUE(r.console.script.empty());
}

// The worked stretch with one more change of geometry, at 13+050 (the
// second of three in key order), for a later run to delete.
inline StretchTyping withChangeToDelete() {
  StretchTyping t = workedStretch();
  t.geometryChanges.insert(t.geometryChanges.begin() + 1,
                           StretchTyping::Point{"13", "50", {"3", "3", "1", "2", "-2", "-2"}});
  return t;
}

// Step 2 on the three changes: the bar down to 13+050, Del, yes, the
// browser left (which rewrites PERALTES.DAT in key order).
inline void typeChangeDeleted(KeyScript& s) {
  s.awaiting("CAMBIOS  EN  LA  GEOMETRIA  DE  LOS  PERFILES");
  s.anyKey();
  s.down();
  s.answer({keys::extended(keys::Del)});
  s.awaiting("SEGURO  QUE  DESEA  BORRAR  ESTE  PERFIL");
  s.yes();
  s.leaveBrowser();
}

// A levelling of 13+080, a profile the index no longer holds, as the second
// record of LEVELING.DAT and of REGTRANS.DAT (a copy of the first under
// that key): step 4 drops both, rewriting LEVELING.DAT in key order.
inline void addStrayLevelling(const std::string& workDir) {
  for (auto [name, length] : {std::pair{"LEVELING.DAT", std::size_t{LevellingRecord::length}},
                              {"REGTRANS.DAT", std::size_t{RegularizationRecord::length}}}) {
    const std::string bytes = fileBytes(workDir + name);
    std::string stray = bytes.substr(0, length);
    stray.replace(0, 11, " 13+ 080.00");
    std::ofstream(workDir + name, std::ios::binary | std::ios::trunc)
        << bytes.substr(0, length) + stray + bytes.substr(length);
  }
}

// The later run from the start-up screen to the program's end, every entry
// kept, the change at 13+050 deleted first when asked.
inline void typeLaterRun(KeyScript& s, const StretchTyping& t, bool deletesChange) {
  typeRunOnEarlierFiles(s, "c:\\obra", t, deletesChange ? Typing(typeChangeDeleted) : Typing());
}

// Every data file of the program's folder C:\OBRA\ and its state file, by name
// (empty when missing), to compare one run's folder with another's.
inline std::map<std::string, std::string> folderFiles(const TempDir& start) {
  std::map<std::string, std::string> files;
  for (const DataFileSpec& f : kDataFiles) files[std::string(f.name)] = start.read("C/OBRA/" + std::string(f.name));
  files["ESTADO.TXT"] = start.read("C/OBRA/ESTADO.TXT");
  return files;
}
