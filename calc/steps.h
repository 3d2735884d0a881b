#pragma once
// The calculation steps on the files of a working directory, each opening and
// closing its own files. The directory is the DOS form ("C:\OBRA\", or empty
// for the start directory). Change files must already hold the origin and the
// end of the stretch (missingChangePoint).
//
// A step gathers the files it computes and writes each out whole as it ends,
// so a step cut short by a kill or an error leaves them as they were; a disk
// error in writing them out is reported then. The caller holds none of the
// step's files open meanwhile: its handle would not see the new file.

#include <string>

#include "store/index.h"
#include "store/km_lengths.h"

// Every profile of PLATFORM.DAT interpolated between the PERALTES.DAT records.
void profileGeometryStep(const std::string& workingDirectory, const IndexArray& profileIndex,
                         const KmLengthTable& table);

// Every levelling recomputed as a first run leaves it: levellings of keys that
// are not profiles dropped (LEVELING.DAT rewritten in key order), the computed
// fields written back, and REGTRANS.DAT rebuilt with each profile's record at
// the number of its levelling.
void profileRegularizationStep(const std::string& workingDirectory, const IndexArray& profileIndex);

// STRUCTAL.DAT from THICKNES.DAT.
void structuralStep(const std::string& workingDirectory, const IndexArray& profileIndex,
                    const IndexArray& intermediateIndex);

// INTERPLA.DAT from PERALTES.DAT.
void intermediateGeometryStep(const std::string& workingDirectory, const IndexArray& intermediateIndex,
                              const KmLengthTable& table);

// INTERREG.DAT from INTERLEV.DAT, INTERPLA.DAT and REGTRANS.DAT.
void intermediateRegularizationStep(const std::string& workingDirectory, const IndexArray& intermediateIndex,
                                    const KmLengthTable& table);
