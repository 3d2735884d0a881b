#pragma once
// Test helpers for capavial-csv: the programs run as a user runs them, the
// files of a folder, and a small computed stretch.

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/folder_lock.h"
#include "tools/batch_files.h"
#include "calc/profile_regularization.h"

struct ToolRun {
  int status = -1;
  std::string out, err;
};

// The program with its arguments through the shell, its output kept in files
// of the scratch folder; run from the folder when one is given.
inline ToolRun runProgram(const std::string& program, const std::string& arguments, const TempDir& scratch,
                          const std::string& folder = "") {
  const std::string out = scratch.path + "/.out", err = scratch.path + "/.err";
  const std::string command =
      (folder.empty() ? "" : "cd " + folder + " && ") + program + " " + arguments + " >" + out + " 2>" + err;
  ToolRun r;
  const int raw = std::system(command.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  r.out = scratch.read(".out");
  r.err = scratch.read(".err");
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return r;
}

inline ToolRun runCsv(const std::string& arguments, const TempDir& scratch, const std::string& folder = "") {
  return runProgram(CAPAVIAL_CSV_BINARY, arguments, scratch, folder);
}

// Every file of a folder (not below it): name -> bytes.
inline std::map<std::string, std::string> filesIn(const std::string& folder) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // The lock file is rewritten by every run that takes the folder: its line
    // names the last holder, never data.
    if (!entry.is_regular_file() || entry.path().filename() == kFolderLockFile) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  return files;
}

// Profiles 12+980, 13+020 and 13+060 (kilometre 12 is 1000 m long) with
// their geometry computed (geometry(): 3.00 + 3.00 m, crowned at -2 %), the
// ones given (position, reference level; by default the first two) levelled
// (the crowned section of wideCrownedLevelling) and their regularizations at
// the same record numbers.
struct LevelledStretch {
  WorkingDirectory wd;
  std::vector<ProfileKey> profiles = {key(12, 980), key(13, 20), key(13, 60)};

  explicit LevelledStretch(const std::vector<std::pair<std::size_t, float>>& levelled = {{0, 100.0f}, {1, 100.4f}}) {
    std::vector<GeometryRecord> platform;
    for (const ProfileKey& k : profiles) platform.push_back(geometry(k));
    wd.writeAll("PLATFORM.DAT", platform);
    std::vector<LevellingRecord> levellings;
    std::vector<RegularizationRecord> regularizations;
    for (const auto& [p, referenceLevel] : levelled) {
      levellings.push_back(wideCrownedLevelling(profiles[p], referenceLevel));
      computeProfileRegularization(levellings.back(), platform[p], regularizations.emplace_back());
    }
    wd.writeAll("LEVELING.DAT", levellings);
    wd.writeAll("REGTRANS.DAT", regularizations);
  }
  const std::string& path() const { return wd.dir.path; }
};
