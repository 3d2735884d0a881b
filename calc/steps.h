#pragma once
// The calculation steps of a run, on the files of a file scope: the guided
// run calls them after its screens, capavial-batch calls them one after the
// other. Each opens its files in the scope; the one it computes is the
// scope's current file while it is being computed.
//
// A step gathers the files it computes and writes each out whole as it ends,
// so a step cut short by a kill or an error leaves them as they were; a disk
// error in writing them out is reported then. The caller holds none of the
// step's files open meanwhile: its handle would not see the new file.

#include <functional>

#include "calc/longitudinal_preparation.h"
#include "store/data_file.h"
#include "store/file_scope.h"
#include "store/file_writes.h"
#include "store/index.h"
#include "store/km_lengths.h"

// What the guided run does once a step has opened a change file with its
// index, before anything is computed from it: a missing origin or end typed
// and appended, a value no form can type refused. capavial-batch checks its
// files before the run and passes none; change files must then already hold
// the origin and the end of the stretch (missingChangePoint).
using ChangesCheck = std::function<void(DataFile& changes, IndexArray& changeIndex)>;

// Step 3: every profile of PLATFORM.DAT interpolated between the PERALTES.DAT records.
void profileGeometryStep(FileScope& files, const IndexArray& profileIndex, const KmLengthTable& table,
                         const ChangesCheck& check = {});

// LEVELING.DAT and REGTRANS.DAT, which pair record for record.
struct LevellingPair {
  DataFile* levelling;
  DataFile* regularization;
};
// Both opened (REGTRANS.DAT first), the levellings as the current file.
LevellingPair openLevellingPair(FileScope& files, FileWrites writes = FileWrites::Through);
// The levellings whose keys are profiles of the index, in key order in both
// files at the same record numbers (both empty when none is kept). The two
// files are replaced together, so that a kill never leaves them unpaired, and
// opened again. Returns the levelling index over what is left.
IndexArray keepProfileLevellings(FileScope& files, LevellingPair& pair, const IndexArray& profiles);

// Step 4 without its forms: every levelling recomputed as a first run leaves
// it: levellings of keys that are not profiles dropped, the computed fields
// written back, and REGTRANS.DAT rebuilt with each profile's record at the
// number of its levelling.
void profileRegularizationStep(FileScope& files, const IndexArray& profileIndex);

// Steps 7-8: STRUCTAL.DAT from THICKNES.DAT, the profiles, then (after
// beforePoints, when given) the intermediate points.
void structuralStep(FileScope& files, const IndexArray& profileIndex, const IndexArray& intermediateIndex,
                    const ChangesCheck& check = {}, const std::function<void()>& beforePoints = {});

// Step 9: INTERPLA.DAT from PERALTES.DAT.
void intermediateGeometryStep(FileScope& files, const IndexArray& intermediateIndex, const KmLengthTable& table,
                              const ChangesCheck& check = {});

// Step 10: INTERREG.DAT from INTERLEV.DAT, INTERPLA.DAT and REGTRANS.DAT.
void intermediateRegularizationStep(FileScope& files, const IndexArray& intermediateIndex,
                                    const KmLengthTable& table);

// Step 11, once the slopes at both ends are known: the slopes along the axis
// before its regularization, the ends fixed.
void slopesBeforeRegularization(LongitudinalFiles& files, const KmLengthTable& table, SlopeEnds slopes);
// Step 13 after the grade line: the raise added to the thicknesses, and the
// slopes along the regularized axis.
void raiseRegularizedPoints(LongitudinalFiles& files, const KmLengthTable& table, SlopeEnds slopes);
