#include "calc/chain.h"

#include "calc/grade_line.h"
#include "calc/recalculation.h"
#include "calc/steps.h"

ChainResult runCalculationChain(const ChainInputs& in) {
  const std::string& dir = in.workingDirectory;
  profileGeometryStep(dir, in.profiles, in.table);
  profileRegularizationStep(dir, in.profiles);
  structuralStep(dir, in.profiles, in.intermediatePoints);
  intermediateGeometryStep(dir, in.intermediatePoints, in.table);
  intermediateRegularizationStep(dir, in.intermediatePoints, in.table);

  LongitudinalFiles files;
  buildLongitudinalRecords(dir, files);
  const ChainResult result = regularizeAndMeasure(files, in);
  closeLongitudinalFiles(files);
  return result;
}

ChainResult regularizeAndMeasure(LongitudinalFiles& files, const ChainInputs& in) {
  computeSlopes(files.longitudinal, files.longitudinalIndex, in.table, &LongitudinalRecord::axisLevelBefore,
                in.slopes, true);
  regularizeGradeLine(files.longitudinal, files.longitudinalIndex, in.table);
  recalculateRaisedPoints(files);
  computeSlopes(files.longitudinal, files.longitudinalIndex, in.table, &LongitudinalRecord::finalAxisLevel,
                in.slopes, false);

  ChainResult result;
  result.whole = measure(files, in.table, wholeStretch(files));
  if (in.partial) {
    const std::int32_t p1 = profilePosition(in.partial->first, files.regularizationIndex);
    const std::int32_t p2 = profilePosition(in.partial->second, files.regularizationIndex);
    if (p1 != 0 && p2 >= p1) result.partial = measure(files, in.table, betweenProfiles(p1, p2));
  }
  return result;
}
