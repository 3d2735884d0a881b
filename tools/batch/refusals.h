#pragma once
// Where a guided run would stop and ask the user, capavial-batch refuses: the
// one line naming what is missing, or nothing when the stretch is complete.

#include <optional>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/batch/arguments.h"
#include "store/index.h"
#include "store/km_lengths.h"

struct BatchStretch {
  IndexArray profiles, intermediatePoints;
  KmLengthTable table;
  // Every change point of the file is known to lie within the stretch;
  // otherwise the run drops those outside from the file first.
  bool geometryChangesWithin = false, thicknessChangesWithin = false;
  // The entry files as the checks read them, each whole, for the run to
  // take on instead of reading them again.
  struct ReadFile {
    std::string_view name;
    int recordLength = 0;
    std::vector<std::uint8_t> bytes;
    std::size_t size = 0;
  };
  std::vector<ReadFile> read;
};

// Loads the indexes and the kilometre table from the files of the start directory.
std::optional<std::string> loadBatchStretch(const BatchArguments& args, BatchStretch& stretch);
