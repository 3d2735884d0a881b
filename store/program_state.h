#pragma once
// The one program state, owned by the frame and handed down by reference to
// whatever needs a part of it. Plain data only.

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "platform/cp850.h"
#include "platform/printer.h"
#include "store/data_file.h"
#include "store/file_kind.h"
#include "store/file_scope.h"
#include "store/index.h"
#include "store/km_lengths.h"
#include "store/profile_key.h"
#include "store/records.h"

// Indexes of the done-flags of the guided execution.
enum ActivityFlag : int {
  indexComplete = 0,
  kmLengthsDone = 1,
  geometryChangesComplete = 2,
  profileGeometryDone = 3,
  profileLevellingDone = 4,
  axisLevellingDone = 5,
  thicknessChangesComplete = 6,
  structuralDone = 7,
  intermediateGeometryDone = 8,
  intermediateRegularizationDone = 9,
  runComplete = 10,
};
inline constexpr std::size_t kActivityFlagCount = runComplete + 1;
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

  IndexArray profileIndex;
  KmLengthTable kmLengths;
  IndexArray intermediateIndex;
  StretchBounds stretchBounds;

  OpenScopes openScopes;  // the files the activity in progress holds open

  RememberedReferences references;
  std::optional<PrinterPort> printerPort;  // chosen once per run

  // The one record of each kind the program holds in memory; the form
  // dispatch starts an addition from whatever it last held.
  GeometryRecord geometry;
  LevellingRecord levelling;
  AxisLevelRecord axisLevel;
  RegularizationRecord regularization;
  ThicknessRecord thickness;
};
