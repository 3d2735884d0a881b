#pragma once
// The run itself, once the checks have passed: the change points outside the
// stretch dropped as the entry steps drop them, then the calculation chain.

#include "tools/batch/arguments.h"
#include "tools/batch/refusals.h"
#include "calc/chain.h"

// The bytes the checks read (stretch.read) are taken on by the run.
ChainResult runBatchChain(const BatchArguments& args, BatchStretch& stretch,
                          const GradeLineStep& gradeLine = regularizeGradeLine);
