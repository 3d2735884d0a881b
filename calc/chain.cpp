#include "calc/chain.h"

#include "calc/steps.h"

// One scope holds the files across the steps: each is read once, and each
// computed file written out once, when the calculation is done. An error
// before that leaves every file as it was.
ChainResult runCalculationChain(OpenScopes& scopes, const ChainInputs& in, const GradeLineStep& gradeLine) {
  FileScope files(scopes, in.workingDirectory, FileHolding::AcrossSteps);
  return runCalculationChain(files, in, gradeLine);
}

ChainResult runCalculationChain(FileScope& files, const ChainInputs& in, const GradeLineStep& gradeLine) {
  profileGeometryStep(files, in.profiles, in.table);
  profileRegularizationStep(files, in.profiles);
  structuralStep(files, in.profiles, in.intermediatePoints);
  intermediateGeometryStep(files, in.intermediatePoints, in.table);
  intermediateRegularizationStep(files, in.intermediatePoints, in.table);
  LongitudinalFiles longitudinal;
  buildLongitudinalRecords(files, longitudinal);
  const ChainResult result = regularizeAndMeasure(longitudinal, in, gradeLine);
  files.writeOut({&longitudinal.longitudinal, &longitudinal.regularization, &longitudinal.intermediate});
  closeLongitudinalFiles(longitudinal);
  return result;
}

ChainResult regularizeAndMeasure(LongitudinalFiles& files, const ChainInputs& in, const GradeLineStep& gradeLine) {
  slopesBeforeRegularization(files, in.table, in.slopes);
  gradeLine(files.longitudinal, files.longitudinalIndex, in.table);
  raiseRegularizedPoints(files, in.table, in.slopes);

  ChainResult result;
  result.whole = measure(files, in.table, wholeStretch(files));
  if (in.partial) {
    const std::int32_t p1 = profilePosition(in.partial->first, files.regularizationIndex);
    const std::int32_t p2 = profilePosition(in.partial->second, files.regularizationIndex);
    if (p1 != 0 && p2 >= p1) result.partial = measure(files, in.table, betweenProfiles(p1, p2));
  }
  return result;
}
