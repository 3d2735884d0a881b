#include "calc/chain.h"

#include "calc/steps.h"

// Each step in a scope of its own, closed before the next step opens its files.
ChainResult runCalculationChain(OpenScopes& scopes, const ChainInputs& in, const GradeLineStep& gradeLine) {
  const std::string& dir = in.workingDirectory;
  {
    FileScope files(scopes, dir);
    profileGeometryStep(files, in.profiles, in.table);
  }
  {
    FileScope files(scopes, dir);
    profileRegularizationStep(files, in.profiles);
  }
  {
    FileScope files(scopes, dir);
    structuralStep(files, in.profiles, in.intermediatePoints);
  }
  {
    FileScope files(scopes, dir);
    intermediateGeometryStep(files, in.intermediatePoints, in.table);
  }
  {
    FileScope files(scopes, dir);
    intermediateRegularizationStep(files, in.intermediatePoints, in.table);
  }
  FileScope files(scopes, dir);
  LongitudinalFiles longitudinal;
  buildLongitudinalRecords(files, longitudinal);
  const ChainResult result = regularizeAndMeasure(longitudinal, in, gradeLine);
  files.noCurrent();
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
