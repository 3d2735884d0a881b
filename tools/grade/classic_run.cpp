/*
 * Reads the results of a finished run from the current folder into a ClassicRun, and refuses when
 * they do not look like one. The keys of the files are checked against the stretch first, then the
 * points are read and checked one by one, and only then is the volume measured. Each step relies
 * on the one before it, and the files are closed whether or not a step refused.
 */
#include "tools/grade/classic_run.h"

#include <algorithm>
#include <cmath>

#include "calc/interpolation.h"
#include "calc/measurements.h"
#include "tools/batch/message_text.h"
#include "store/file_names.h"

namespace {

constexpr const char* kRunFirst = "; run capavial-batch or the guided run on it first";

std::optional<std::string> notFinished(const std::string& why) { return "the folder holds no finished run: " + why + kRunFirst; }

// The keys a finished run's LONREGUL.DAT holds, in road order: every profile
// and every axis point.
std::optional<std::string> keyRefusal(const LongitudinalFiles& files, const BatchStretch& s) {
  if (files.regularizationIndex.size() != s.profiles.size() ||
      files.intermediateIndex.size() != s.intermediatePoints.size())
    return notFinished("REGTRANS.DAT or INTERREG.DAT does not hold one record per profile and axis point");
  // Profiles and axis points come as two lists, so they are joined and sorted to match the order
  // of LONREGUL.DAT.
  std::vector<ProfileKey> keys;
  for (const IndexArray* index : {&s.profiles, &s.intermediatePoints})
    for (const IndexEntry& e : *index) keys.push_back(e.key);
  std::sort(keys.begin(), keys.end());
  // The counts must agree before the loop below may use one index for both lists.
  if (files.longitudinalIndex.size() != keys.size())
    return notFinished("LONREGUL.DAT holds " + std::to_string(files.longitudinalIndex.size()) + " points, not " +
                       std::to_string(keys.size()));
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (files.longitudinalIndex[i].key != keys[i])
      return notFinished("LONREGUL.DAT has no point " + quotedKey(keys[i]));
  return std::nullopt;
}

std::optional<std::string> readPoints(LongitudinalFiles& files, const KmLengthTable& table, ClassicRun& run) {
  const IndexArray& index = files.longitudinalIndex;
  std::vector<LongitudinalRecord> records(index.size());
  // All records are read before any is judged, because each point needs the key of the next one
  // for its distance.
  for (std::size_t i = 0; i < index.size(); ++i) readRecord(files.longitudinal, index[i].record, records[i]);
  for (std::size_t i = 0; i < records.size(); ++i) {
    const LongitudinalRecord& r = records[i];
    GradePoint p;
    p.key = r.profileKey;
    p.y = r.axisLevelBefore;
    p.width = r.usableWidth;
    p.classicZ = r.finalAxisLevel;
    if (!std::isfinite(p.y) || !std::isfinite(p.classicZ) || !std::isfinite(p.width))
      return notFinished("LONREGUL.DAT: point " + quotedKey(p.key) + " holds a level or a width that is no number");
    // A finished run only raises the road or leaves it: 100.250 before and 100.200 after is
    // refused, equal levels pass.
    if (p.classicZ < p.y) return notFinished("LONREGUL.DAT: point " + quotedKey(p.key) + " lies below its level before");
    if (p.width < 0) return "LONREGUL.DAT: point " + quotedKey(p.key) + " has a negative usable width";
    // d is the distance to the following point, so the last point gets none.
    if (i + 1 < records.size()) {
      p.d = roadDistance(table, r.profileKey, records[i + 1].profileKey);
      // Written as a negation so that a NaN is refused too.
      if (!(p.d > 0))
        return "points " + quotedKey(r.profileKey) + " and " + quotedKey(records[i + 1].profileKey) +
               " are no distance apart";
    }
    run.points.push_back(p);
  }
  // Compared exactly: the two ends have to keep the very value they had, not one close to it.
  if (run.points.front().classicZ != run.points.front().y || run.points.back().classicZ != run.points.back().y)
    return notFinished("LONREGUL.DAT does not keep the levels of its ends");
  // The slopes the run was given: the first point's arriving grade, and the
  // last one's plus its change.
  run.slopes.entrySlope = records.front().axisSlope;
  // Added in double and narrowed once at the end, so only one rounding to float takes place.
  run.slopes.exitSlope = static_cast<float>(static_cast<double>(records.back().axisSlope) + records.back().slopeDifference);
  return std::nullopt;
}

}  // namespace

std::optional<std::string> readClassicRun(const BatchStretch& stretch, ClassicRun& run) {
  LongitudinalFiles files;
  openIndexedFile(files.longitudinal, files.longitudinalIndex, dataFilePath("", kLongitudinalFile),
                  LongitudinalRecord::length);
  openIndexedFile(files.regularization, files.regularizationIndex, dataFilePath("", kRegularizationFile),
                  RegularizationRecord::length);
  openIndexedFile(files.intermediate, files.intermediateIndex, dataFilePath("", kIntermediateRegularizationFile),
                  IntermediateRegularizationRecord::length);
  // The first refusal is the one returned; the later steps are skipped, but control still reaches
  // the closing of the files.
  std::optional<std::string> refusal = keyRefusal(files, stretch);
  if (!refusal) refusal = readPoints(files, stretch.table, run);
  if (!refusal) run.regularizationVolume = measure(files, stretch.table, wholeStretch(files)).regularization;
  closeLongitudinalFiles(files);
  return refusal;
}
