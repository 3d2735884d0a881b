/*
 * Replaces the classic grade of a finished run with the optimal one, working in the start
 * directory. The classic run is read and measured first, then the new levels are solved in memory,
 * either for the K bounds given or for the smoothest line within the classic raise volume. Only
 * then does the batch chain run again, with OptimalGradeStep writing those levels into the rebuilt
 * records. The folder is marked current last, once the rebuilt points have proved to match the
 * ones solved for.
 */
#include "tools/grade/grade_run.h"

#include <cstdio>

#include "tools/batch/batch_chain.h"
#include "tools/batch/message_text.h"
#include "tools/grade/classic_run.h"
#include "tools/cli/data_file_checks.h"
#include "tools/cli/remembered_values.h"
#include "tools/cli/shared_options.h"
#include "tools/cli/tool_frame.h"
#include "tools/grade/smoothest_grade.h"
#include "store/file_group.h"
#include "store/file_names.h"
#include "store/folder_state.h"

namespace {

// Ten significant digits show a typed bound without the tail of its binary value: 0.15 stays 0.15.
std::string metresText(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

// Meant for bounds already found infeasible, since firstUnmetPoint looks for a failing point and
// does not decide whether there is one.
std::string unmetText(const GradePoints& points, const GradeBounds& bounds) {
  const UnmetPoint unmet = firstUnmetPoint(points, bounds);
  const std::string key = quotedKey(points[unmet.point].key);
  if (unmet.reason == UnmetPoint::Reason::Crest)
    return "--kc " + metresText(bounds.crestK) + " cannot be met: point " + key +
           " lies above the highest grade line that crest bound allows between the kept ends";
  const std::string limit = bounds.maxRaise ? " and --max-raise " + metresText(*bounds.maxRaise) : "";
  return "--kc " + metresText(bounds.crestK) + " --ks " + metresText(bounds.sagK) + limit +
         " cannot be met: at point " + key + " no grade line from the kept start turns within them";
}

// The grade line step of the run in the copy: the rebuilt points must be the
// classic run's (the same levels before and widths), then each point gets
// its optimal level.
struct OptimalGradeStep {
  // The step owns nothing: the points, the levels and differs belong to gradeFolder and must
  // outlive the chain. A mismatch is reported through differs, as the call itself returns nothing.
  const GradePoints& points;
  const Levels& z;
  std::optional<ProfileKey>& differs;

  void operator()(DataFile& longitudinal, const IndexArray& index, const KmLengthTable&) const {
    for (std::size_t i = 0; i < index.size(); ++i) {
      LongitudinalRecord r;
      readRecord(longitudinal, index[i].record, r);
      // The length test comes first, so that a rebuild with more points than were solved never
      // reads past the end. Levels and widths are compared exactly, with no tolerance, because the
      // optimal levels hold only for the very same points.
      if (i >= points.size() || r.profileKey != points[i].key || r.axisLevelBefore != points[i].y ||
          r.usableWidth != points[i].width) {
        // The first mismatch ends the step; records before it already carry optimal levels, so the
        // folder is of no use and the caller has to refuse.
        differs = r.profileKey;
        return;
      }
      // The record takes a float, so the stored level is the solved one rounded to single
      // precision, while the figures and the table keep the double.
      r.finalAxisLevel = static_cast<float>(z[i]);
      writeRecord(longitudinal, index[i].record, r);
    }
  }
};

}  // namespace

// Changes the files of the start directory, so that must already be the private copy and not the
// user's folder.
GradeOutcome gradeFolder(const GradeArguments& args) {
  // A capavial-csv import killed half-way is completed in the copy first.
  finishInterruptedReplacement("");
  // Asked only after the interrupted replacement is finished, so that the answer is about the
  // completed files.
  if (resultsNotCurrent("")) throw ToolExit{kDiskErrorStatus, notCurrentLine(args.directory)};
  RunValues values{args.kmLengths, {}, {}};
  takeRememberedValues("capavial-grade", values, false);
  BatchArguments batch;
  batch.directory = ".";
  batch.kmLengths = values.kmLengths.value_or(std::map<int, double>{});
  BatchStretch stretch;
  if (auto refusal = loadBatchStretch(batch, stretch)) refuse(*refusal);
  // The classic run's files are read as they are: a value no step writes is refused.
  if (auto refusal = dataFilesRefusal({kLongitudinalFile, kRegularizationFile, kIntermediateRegularizationFile},
                                      FileCheck::Values))
    refuse(*refusal);
  ClassicRun classic;
  if (auto refusal = readClassicRun(stretch, classic)) refuse(*refusal);

  GradeOutcome outcome;
  outcome.points = classic.points;
  const GradePoints& points = outcome.points;
  GradeFigures& f = outcome.figures;
  // Taken before the chain runs, which overwrites the classic levels in the files; from here on
  // they live only in memory.
  const Levels classicZ = classicLevels(points);
  f.classicRaiseVolume = raiseVolume(points, classicZ);
  f.classicRegularizationVolume = classic.regularizationVolume;
  f.classicMaxRaise = largestRaise(points, classicZ);
  f.classicSharpest = sharpestPoints(points, classicZ);

  // A crest bound must come with a sag bound: sagK is read here without a test.
  if (args.crestK) {
    const GradeBounds bounds{*args.crestK, *args.sagK, args.maxRaise};
    GradeProgramme programme(points);
    GradeSolution s = solveGrade(programme, bounds);
    // Refused before the chain starts, so that no step runs for a grade that does not exist.
    if (!s.feasible) refuse(unmetText(points, bounds));
    f.kc = bounds.crestK;
    f.ks = bounds.sagK;
    outcome.optimal = std::move(s.z);
  } else {
    // Without bounds the classic raise volume is handed over as the volume to keep to, and the one
    // K found serves for both crests and sags.
    SmoothestGrade s = smoothestGrade(points, f.classicRaiseVolume, args.maxRaise);
    f.kc = f.ks = s.k;
    outcome.optimal = std::move(s.solution.z);
  }
  // Measured by the same functions as the classic line, so the two sets of figures compare like
  // with like.
  f.optimalRaiseVolume = raiseVolume(points, outcome.optimal);
  f.optimalMaxRaise = largestRaise(points, outcome.optimal);
  f.optimalSharpest = sharpestPoints(points, outcome.optimal);

  // The slopes the run was given, as the folder remembers them or as LONREGUL.DAT keeps them.
  const FolderState remembered = readFolderState("");
  // Each end is settled by itself: one slope may come from the folder's state and the other from
  // the classic run.
  batch.entrySlope = remembered.entrySlope ? slopeOption(kFolderStateFile, *remembered.entrySlope)
                                           : classic.slopes.entrySlope;
  batch.exitSlope = remembered.exitSlope ? slopeOption(kFolderStateFile, *remembered.exitSlope)
                                         : classic.slopes.exitSlope;
  std::optional<ProfileKey> differs;
  // The outcome's points and levels are lent to the step by reference, so they must not be moved
  // or resized until the chain returns.
  const ChainResult result = runBatchChain(batch, stretch, OptimalGradeStep{points, outcome.optimal, differs});
  if (differs)
    refuse("the folder's results are not a run of its present inputs" +
                   std::string(batch.kmLengths.empty() ? "" : " and these kilometre lengths") + ": point " +
                   quotedKey(*differs) + " comes out otherwise; run capavial-batch on it first");
  // Read only after the mismatch check, since a chain whose grade step stopped early has measured
  // a mixture of two grades.
  f.optimalRegularizationVolume = result.whole.regularization;
  // The new folder holds a finished run of its inputs, with the optimal grade.
  markResultsCurrent("", batch.kmLengths, slopePercentText(*batch.entrySlope), slopePercentText(*batch.exitSlope));
  return outcome;
}
