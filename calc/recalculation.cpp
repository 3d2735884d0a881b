/*
 * Adds the lift of the grade line to the stored thicknesses. For each longitudinal point that was
 * lifted, its key is looked up among the regularization records and, failing that, among the
 * intermediate ones, and the record found is raised and stored. recalculateRaisedPoints tries the
 * chunked walk first; when that declines, it has raised nothing yet, and a serial walk applies the
 * same rules. The raise is added to whatever is stored, so a second run over the same records
 * would add it again.
 */
#include "calc/recalculation.h"

#include <algorithm>
#include <atomic>
#include <optional>

#include "calc/profile_regularization.h"
#include "calc/record_cache.h"
#include "store/record_chunks.h"

namespace {

// A blank field has no thickness to add to and stays blank. The sum is made in double and rounded
// to a single once.
void addRaise(float raise, float& thickness) {
  if (!isBlank(thickness)) thickness = static_cast<float>(static_cast<double>(thickness) + raise);
}

}  // namespace

void recalculateThicknesses(float raise, RegularizationRecord& g) {
  for (float* t : {&g.thicknessAxis, &g.thicknessLeft375, &g.thicknessLeft250, &g.thicknessLeft125,
                   &g.thicknessRight125, &g.thicknessRight250, &g.thicknessRight375})
    addRaise(raise, *t);
  // No blank test here: computeProfileRegularization gives both usable ends a thickness for every
  // section.
  g.thicknessUsableLeft = static_cast<float>(static_cast<double>(g.thicknessUsableLeft) + raise);
  g.thicknessUsableRight = static_cast<float>(static_cast<double>(g.thicknessUsableRight) + raise);
}

void recalculateThicknesses(float raise, IntermediateRegularizationRecord& r) {
  addRaise(raise, r.thicknessAxis);
  r.thicknessUsableLeft = static_cast<float>(static_cast<double>(r.thicknessUsableLeft) + raise);
  r.thicknessUsableRight = static_cast<float>(static_cast<double>(r.thicknessUsableRight) + raise);
}

namespace {

// The raise of a point the grade line lifted, in mm.
std::optional<float> raiseOf(const LongitudinalRecord& l) {
  // Written as a negated comparison so that a level that is not a number gives no raise, like a
  // point left level or lowered. From 102.25 to 102.50 the raise is 250 mm.
  if (!(l.finalAxisLevel > l.axisLevelBefore)) return std::nullopt;
  return static_cast<float>((static_cast<double>(l.finalAxisLevel) - l.axisLevelBefore) * 1000.0);
}

// The area is summed from the thicknesses, so it has to follow the raise: 20 mm more over a width
// of 7 m adds (20 + 20) * 7 / 2000 = 0.14 m2.
void raiseProfile(float raise, RegularizationRecord& g) {
  recalculateThicknesses(raise, g);
  g.regularizationArea = regularizationArea(g);
}

// Every point names a record of its own: its keys ascend without a repeat,
// each record holds its entry's key, and each index names records the file has.
bool pointsApart(LongitudinalFiles& files) {
  const IndexArray& index = files.longitudinalIndex;
  for (std::size_t j = 0; j < index.size(); ++j) {
    // A repeated key would let two chunks find and raise the same record.
    if (j > 0 && !(index[j - 1].key < index[j].key)) return false;
    const std::uint8_t* bytes = recordInCopy(files.longitudinal, index[j].record);
    if (bytes == nullptr || !sameKeyBytes(bytes, index[j].key)) return false;
  }
  // The chunked walk turns record numbers into byte positions without testing them again, so the
  // range is settled here.
  const auto within = [](const IndexArray& entries, const DataFile& file) {
    return std::all_of(entries.begin(), entries.end(),
                       [&](const IndexEntry& e) { return e.record >= 1 && e.record <= file.count; });
  };
  return within(files.regularizationIndex, files.regularization) && within(files.intermediateIndex, files.intermediate);
}

// The copy of a file the walk changes in place; for an empty one, none is needed.
bool inPlace(DataFile& file, std::uint8_t*& bytes) {
  // The null pointer of an empty file is not reached, since pointsApart has by then accepted only
  // an empty index for it.
  bytes = file.count > 0 ? gatheredRecordBytes(file, file.count) : nullptr;
  return file.count == 0 || bytes != nullptr;
}

bool raisedSideBySide(LongitudinalFiles& files) {
  if (!pointsApart(files)) return false;
  std::uint8_t* profileBytes = nullptr;
  std::uint8_t* pointBytes = nullptr;
  // Both copies are obtained before either is changed, so a failure leaves the serial walk
  // unraised records to start from.
  if (!inPlace(files.regularization, profileBytes) || !inPlace(files.intermediate, pointBytes)) return false;
  std::atomic<bool> profilesChanged{false}, pointsChanged{false};
  forChunks(files.longitudinalIndex.size(), [&](std::size_t begin, std::size_t end) {
    // A walk keeps its place in the index, so each chunk has its own.
    IndexWalk profiles{files.regularizationIndex}, points{files.intermediateIndex};
    bool profileHere = false, pointHere = false;
    for (std::size_t j = begin; j < end; ++j) {
      LongitudinalRecord l;
      readEntry(files.longitudinal, files.longitudinalIndex[j], l);
      const std::optional<float> raise = raiseOf(l);
      if (!raise) continue;
      // The regularization record takes precedence: a key held by both indexes raises only that
      // one.
      if (const std::int32_t r = profiles.find(l.profileKey); r != 0) {
        std::uint8_t* at = profileBytes + static_cast<std::size_t>(r - 1) * RegularizationRecord::length;
        RegularizationRecord g;
        decodeInline(at, g);
        raiseProfile(*raise, g);
        profileHere |= storeInPlace(g, at);
      } else if (const std::int32_t i = points.find(l.profileKey); i != 0) {
        std::uint8_t* at = pointBytes + static_cast<std::size_t>(i - 1) * IntermediateRegularizationRecord::length;
        IntermediateRegularizationRecord g;
        decodeInline(at, g);
        recalculateThicknesses(*raise, g);
        pointHere |= storeInPlace(g, at);
      }
    }
    if (profileHere) profilesChanged = true;
    if (pointHere) pointsChanged = true;
  });
  if (profilesChanged) noteGatheredChange(files.regularization);
  if (pointsChanged) noteGatheredChange(files.intermediate);
  return true;
}

}  // namespace

void recalculateRaisedPoints(LongitudinalFiles& files) {
  if (raisedSideBySide(files)) return;
  // The keys come in road order: each index is walked once.
  IndexWalk profiles{files.regularizationIndex}, points{files.intermediateIndex};
  // Each turn stores its record before the next one reads, so a key that comes twice gets both
  // raises, one on top of the other.
  for (const IndexEntry& entry : files.longitudinalIndex) {
    LongitudinalRecord l;
    readEntry(files.longitudinal, entry, l);
    const std::optional<float> raise = raiseOf(l);
    if (!raise) continue;
    if (const std::int32_t r = profiles.find(l.profileKey); r != 0) {
      RegularizationRecord g;
      readRecord(files.regularization, r, g);
      raiseProfile(*raise, g);
      writeRecord(files.regularization, r, g);
    } else if (const std::int32_t i = points.find(l.profileKey); i != 0) {
      IntermediateRegularizationRecord g;
      readRecord(files.intermediate, i, g);
      recalculateThicknesses(*raise, g);
      writeRecord(files.intermediate, i, g);
    }
  }
}
