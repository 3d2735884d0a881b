#pragma once
// The calculation steps of a run chained on a working directory whose entry
// files are complete: geometry and regularization of the profiles, structural
// thicknesses, the intermediate points, the longitudinal regularization, the
// recalculated thicknesses and the measurements.

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "calc/grade_line.h"
#include "calc/longitudinal_preparation.h"
#include "calc/measurements.h"
#include "store/file_scope.h"
#include "store/index.h"
#include "store/km_lengths.h"

struct ChainInputs {
  std::string workingDirectory;
  const IndexArray& profiles;
  const IndexArray& intermediatePoints;
  const KmLengthTable& table;
  SlopeEnds slopes;
  // Two profile keys, the first not after the second, for a partial measurement.
  std::optional<std::pair<ProfileKey, ProfileKey>> partial;
};

struct ChainResult {
  Measurements whole;
  std::optional<Measurements> partial;
};

// What sets finalAxisLevel between the ends once the slopes are computed: the
// classic grade line, or another grade a tool brings.
using GradeLineStep = std::function<void(DataFile& longitudinal, const IndexArray& index, const KmLengthTable& table)>;

// The steps one after the other, in one scope among the open scopes that
// holds their files across them.
ChainResult runCalculationChain(OpenScopes& scopes, const ChainInputs& in,
                                const GradeLineStep& gradeLine = regularizeGradeLine);
// The same in the caller's scope, holding across steps, which may hold the
// entry files already (read for the caller's checks), so that none is read twice.
ChainResult runCalculationChain(FileScope& files, const ChainInputs& in,
                                const GradeLineStep& gradeLine = regularizeGradeLine);
// Its last part, on the open files of the preparation: the slopes, the grade
// line, the raised thicknesses, the final slopes and the measurements.
ChainResult regularizeAndMeasure(LongitudinalFiles& files, const ChainInputs& in,
                                 const GradeLineStep& gradeLine = regularizeGradeLine);
