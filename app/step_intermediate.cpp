// Steps 9 and 10: the geometry and the regularization thicknesses of the
// intermediate points of the axis.

#include "app/damaged_values.h"
#include "app/entry_step.h"
#include "app/guided_steps.h"
#include "calc/intermediate.h"
#include "store/file_names.h"

void runIntermediateGeometryStep(PassContext& pass) {
  ProgramState& state = pass.state;
  FileScope files(state.openScopes, state.workingDirectory);
  DataFile& geometry =
      beginCalculation(pass.ui, state.activityTitle, files, kIntermediateGeometryFile, GeometryRecord::length);
  IndexArray changeIndex;
  DataFile& changes = files.openIndexed(kGeometryChangesFile, GeometryRecord::length, changeIndex);
  refuseDamagedChanges<GeometryRecord>(pass.ui, state, changes, changeIndex, kGeometryChangesFile,
                                       geometryChangesComplete);
  computeIntermediateGeometry(changes, changeIndex, geometry, state.intermediateIndex, state.kmLengths);
  files.close(geometry);
  state.activityFlags[intermediateGeometryDone] = true;
}

void runIntermediateRegularizationStep(PassContext& pass) {
  ProgramState& state = pass.state;
  FileScope files(state.openScopes, state.workingDirectory);
  DataFile& output = beginCalculation(pass.ui, state.activityTitle, files, kIntermediateRegularizationFile,
                                      IntermediateRegularizationRecord::length);
  DataFile& axis = files.open(kAxisLevellingFile, AxisLevelRecord::length);
  IndexArray geometryIndex, regularizationIndex;
  DataFile& geometry = files.openIndexed(kIntermediateGeometryFile, GeometryRecord::length, geometryIndex);
  DataFile& regularization =
      files.openIndexed(kRegularizationFile, RegularizationRecord::length, regularizationIndex);
  computeIntermediateRegularizations(output, axis, geometry, geometryIndex, regularization, regularizationIndex,
                                     state.intermediateIndex, state.kmLengths);
  files.close(output);
  state.activityFlags[intermediateRegularizationDone] = true;
}
