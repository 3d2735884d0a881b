#pragma once
// The private scratch files (platform/scratch_file.h) a folder holds: none
// may be left by a write that ended, however it ended.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/scratch_file.h"

inline std::vector<std::string> scratchFilesIn(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (isScratchName(entry.path().filename().string())) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}
