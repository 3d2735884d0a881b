#pragma once
// The one program state, owned by the frame and handed down by reference to
// whatever needs a part of it. Plain data only.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/cp850.h"
#include "platform/folder_lock.h"
#include "platform/printer.h"
#include "store/data_file.h"
#include "store/file_kind.h"
#include "store/file_scope.h"
#include "store/index.h"
#include "store/km_lengths.h"
#include "store/profile_key.h"
#include "store/records.h"

// The done-flags of the guided execution, by their indexes; a new one goes
// before activityFlagCount.
enum ActivityFlag : int {
  indexComplete,
  kmLengthsDone,
  geometryChangesComplete,
  profileGeometryDone,
  profileLevellingDone,
  axisLevellingDone,
  thicknessChangesComplete,
  structuralDone,
  intermediateGeometryDone,
  intermediateRegularizationDone,
  runComplete,
  activityFlagCount
};
inline constexpr std::size_t kActivityFlagCount = activityFlagCount;
using ActivityFlags = std::array<bool, kActivityFlagCount>;

// Reference texts each levelling form remembers for the whole run (as typed).
struct RememberedReferences {
  Text profileLevel, profileReading;
  Text axisLevel, axisReading;
};

struct ProgramState {
  ActivityFlags activityFlags{};
  Text workingDirectory;  // DOS form as validated, e.g. C:\OBRAS\N340\ .
  Text directoryLabel;    // OBRAS\N340
  Text activityTitle;
  FolderLock folderLock;  // the working folder, held from its confirmation to the end

  IndexArray profileIndex;
  KmLengthTable kmLengths;
  IndexArray intermediateIndex;
  StretchBounds stretchBounds;

  OpenScopes openScopes;  // the files the activity in progress holds open

  RememberedReferences references;
  std::optional<PrinterPort> printerPort;  // chosen once per run
  // The partial measurements asked for in this run, first and last profile
  // each, in the order asked: the measurement report prints them.
  std::vector<std::pair<ProfileKey, ProfileKey>> partialMeasurements;

  // The one record of each kind the program holds in memory; the form
  // dispatch starts an addition from whatever it last held.
  GeometryRecord geometry;
  LevellingRecord levelling;
  AxisLevelRecord axisLevel;
  RegularizationRecord regularization;
  ThicknessRecord thickness;
};
