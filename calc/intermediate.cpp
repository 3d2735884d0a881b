#include "calc/intermediate.h"

#include <optional>
#include <vector>

#include "calc/interpolation.h"
#include "calc/carried_walk.h"
#include "calc/record_cache.h"

namespace {

int sign(float x) { return (x > 0.0f) - (x < 0.0f); }
float single(double x) { return static_cast<float>(x); }

// One usable end (left or right) of P and N, for the thickness at a point
// between them.
struct EndInputs {
  float previousOffset, nextOffset;
  float previousThickness, nextThickness;  // at the usable end
  float previousAxis, nextAxis;            // axis thickness of P and N
  int leftSide;                            // +1 for the left end, -1 for the right end
};

// The end thickness at distance d, with the construction through the axis
// crossing when the end passes from one side of the axis to the other.
// Nothing when it is not computed: the end lies on the far side of the axis
// here, or the construction would divide by a zero distance (the point at the
// distance of P or of N).
std::optional<float> endThickness(const EndInputs& e, float tA, float d, float D) {
  auto ordinary = [&] { return interpolateDefined(e.previousThickness, e.nextThickness, d, D); };
  if (sign(e.previousOffset) + sign(e.nextOffset) != 0) return ordinary();
  if (e.previousOffset == 0.0f && e.nextOffset == 0.0f) return tA;
  const double crossing =
      (-static_cast<double>(e.previousOffset) / (static_cast<double>(e.nextOffset) - e.previousOffset)) * D;
  // Left end from the right of the axis at P: past the crossing it is on the
  // left, carried from N. Left end from the left at P: before the crossing,
  // carried from P. The right end is the mirror image.
  const bool previousBeyond = e.leftSide > 0 ? e.previousOffset > 0.0f : e.previousOffset < 0.0f;
  if (d >= crossing && previousBeyond) {
    if (isBlank(e.nextAxis)) return ordinary();
    const float toCrossing = single(D - crossing), toPoint = single(static_cast<double>(D) - d);
    auto carried = interpolateDefined(e.nextAxis, tA, toCrossing, toPoint);
    if (!carried) return std::nullopt;
    return interpolateDefined(e.nextThickness, *carried, toPoint, toCrossing);
  }
  if (d < crossing && !previousBeyond) {
    if (isBlank(e.previousAxis)) return ordinary();
    const float atCrossing = single(crossing);
    auto carried = interpolateDefined(e.previousAxis, tA, atCrossing, d);
    if (!carried) return std::nullopt;
    return interpolateDefined(e.previousThickness, *carried, d, atCrossing);
  }
  return std::nullopt;
}

}  // namespace

namespace {

// The geometry of intermediate point p from the change pair around it.
struct PointGeometry {
  IndexedRecord<GeometryRecord> previous, next;
  const std::vector<int>& pairs;
  const IndexArray& points;
  const KmLengthTable& table;

  void operator()(std::size_t p, GeometryRecord& working) {
    const int j = pairs[p];
    const ProfileKey& previousKey = previous.index[static_cast<std::size_t>(j - 1)].key;
    const float D = roadDistance(table, previousKey, next.index[static_cast<std::size_t>(j)].key);
    const float d = roadDistance(table, previousKey, points[p].key);
    working.profileKey = points[p].key;
    interpolateGeometry(previous.at(j - 1), next.at(j), d, D, working);
  }
};

}  // namespace

void computeIntermediateGeometry(DataFile& changes, const IndexArray& changeIndex, DataFile& intermediateGeometry,
                                 const IndexArray& intermediateIndex, const KmLengthTable& table) {
  // The working record is carried from point to point, as D <= 0 leaves it.
  const std::vector<int> pairs = interpolationPairs(changeIndex, intermediateIndex);
  const PointGeometry step{{changes, changeIndex}, {changes, changeIndex}, pairs, intermediateIndex, table};
  writeCarriedWalk<GeometryRecord>(intermediateGeometry, pairs.size(), step, readWhole(changes));
}

void computeIntermediateRegularization(IntermediateRegularizationRecord& r, const IntermediateInputs& in, float d,
                                       float D) {
  if (!(D > 0.0f)) return;
  const RegularizationRecord& p = in.previous;
  const RegularizationRecord& n = in.next;
  const auto left = interpolateDefined(p.usableLeftOffset, n.usableLeftOffset, d, D);
  const auto right = interpolateDefined(p.usableRightOffset, n.usableRightOffset, d, D);
  const auto level = interpolateDefined(p.regularizedAxisLevel, n.regularizedAxisLevel, d, D);
  if (!left || !right || !level) return;  // a D too small to divide by, like D = 0
  r.usableLeftOffset = *left;
  r.usableRightOffset = *right;
  r.regularizedAxisLevel = *level;

  const AxisLevelRecord& a = in.axis;
  const EndInputs leftEnd{p.usableLeftOffset,    n.usableLeftOffset, p.thicknessUsableLeft, n.thicknessUsableLeft,
                          p.thicknessAxis,       n.thicknessAxis,    +1};
  const EndInputs rightEnd{p.usableRightOffset,   n.usableRightOffset, p.thicknessUsableRight,
                           n.thicknessUsableRight, p.thicknessAxis,     n.thicknessAxis,
                           -1};
  if (readAtLeftEdge(a)) {
    const double reading = leftEdgeReading(a);
    const float edgeLevel = single((a.referenceReading - reading) + a.referenceLevel);
    r.existingAxisLevel = blankValue();
    r.thicknessAxis = blankValue();
    const float x = a.leftEdgeOffset;
    const double rise = x < 0.0f ? (-x) * static_cast<double>(in.geometry.crossSlopeLeft) / 100.0
                                 : x * static_cast<double>(in.geometry.crossSlopeRight) / 100.0;
    const double surfaceAtEdge = r.regularizedAxisLevel + rise;
    if (surfaceAtEdge < edgeLevel) r.regularizedAxisLevel = single((edgeLevel - surfaceAtEdge) + r.regularizedAxisLevel);
    if (auto t = interpolateDefined(p.thicknessUsableLeft, n.thicknessUsableLeft, d, D)) r.thicknessUsableLeft = *t;
    if (auto t = interpolateDefined(p.thicknessUsableRight, n.thicknessUsableRight, d, D)) r.thicknessUsableRight = *t;
    return;
  }
  // Rounded before use: it is the stored existing level, so a point lifted
  // to it gets a thickness of exactly 0.
  const float existing = single((static_cast<double>(a.referenceReading) - a.axisReading) + a.referenceLevel);
  if (r.regularizedAxisLevel < existing) r.regularizedAxisLevel = existing;
  const float tA = single((static_cast<double>(r.regularizedAxisLevel) - existing) * 1000.0);
  r.existingAxisLevel = existing;
  r.thicknessAxis = tA;
  if (auto t = endThickness(leftEnd, tA, d, D)) r.thicknessUsableLeft = *t;
  if (auto t = endThickness(rightEnd, tA, d, D)) r.thicknessUsableRight = *t;
}

namespace {

// The regularization of intermediate point p from the profiles around it,
// its own levelling and its geometry.
struct PointRegularization {
  IndexedRecord<RegularizationRecord> previous, next;
  DataFile& axisLevelling;
  DataFile& intermediateGeometry;
  const IndexArray& geometryIndex;
  const IndexArray& points;
  const std::vector<int>& pairs;
  const KmLengthTable& table;

  void operator()(std::size_t p, IntermediateRegularizationRecord& r) {
    const int i = pairs[p];
    const RegularizationRecord& before = previous.at(i - 1);
    const RegularizationRecord& after = next.at(i);
    const float D = roadDistance(table, before.profileKey, after.profileKey);
    AxisLevelRecord axis;
    GeometryRecord geometry;
    readEntry(axisLevelling, points[p], axis);
    readEntry(intermediateGeometry, geometryIndex[p], geometry);
    r.profileKey = points[p].key;
    const float d = roadDistance(table, before.profileKey, r.profileKey);
    computeIntermediateRegularization(r, {before, after, axis, geometry}, d, D);
  }
};

}  // namespace

void computeIntermediateRegularizations(DataFile& intermediateRegularization, DataFile& axisLevelling,
                                        DataFile& intermediateGeometry, const IndexArray& intermediateGeometryIndex,
                                        DataFile& regularization, const IndexArray& regularizationIndex,
                                        const IndexArray& intermediateIndex, const KmLengthTable& table) {
  // The working record is reused from point to point.
  const std::vector<int> pairs = interpolationPairs(regularizationIndex, intermediateIndex);
  const PointRegularization step{{regularization, regularizationIndex},
                                 {regularization, regularizationIndex},
                                 axisLevelling,
                                 intermediateGeometry,
                                 intermediateGeometryIndex,
                                 intermediateIndex,
                                 pairs,
                                 table};
  const bool inputsRead = readWhole(regularization) && readWhole(axisLevelling) && readWhole(intermediateGeometry);
  writeCarriedWalk<IntermediateRegularizationRecord>(intermediateRegularization, pairs.size(), step, inputsRead);
}
