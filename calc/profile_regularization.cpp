#include "calc/profile_regularization.h"

#include <algorithm>
#include <array>
#include <atomic>

#include "calc/interpolation.h"
#include "calc/record_cache.h"
#include "store/record_chunks.h"

namespace {

constexpr double kSectionDatum = 5.0;  // any level gives the same thicknesses

// Reading at offset o, located at 1-based position i (i != 0). At the last
// point, or beside a second point at the same offset, there is nothing to
// interpolate with: o then lies on point i itself, the nearer point, and
// takes its reading.
float readingAt(const std::vector<OffsetPoint>& points, int i, float o) {
  const OffsetPoint& here = points[i - 1];
  if (i == static_cast<int>(points.size())) return here.value;
  const OffsetPoint& after = points[i];
  const float d = static_cast<float>(static_cast<double>(o) - here.offset);
  const float D = static_cast<float>(static_cast<double>(after.offset) - here.offset);
  return interpolateDefined(here.value, after.value, d, D).value_or(here.value);
}

// The usable part: its left end, the levelled points inside, its right end.
std::vector<OffsetPoint> usableSection(const std::vector<OffsetPoint>& points, const LevellingRecord& l) {
  const int a = locatePoint(l.usableLeftOffset, points);
  int b = locatePoint(l.usableRightOffset, points);
  if (b > 0 && l.usableRightOffset > points[b - 1].offset) b = b + 1;
  std::vector<OffsetPoint> section;
  section.push_back({l.usableLeftOffset, l.usableLeftReading});
  // Both ends always lie on levelled points when the edge readings were
  // typed; a file with blank edge readings gets just the two ends.
  if (a > 0 && b > 0)
    for (int e = a + 1; e <= b - 1; ++e) section.push_back(points[e - 1]);
  section.push_back({l.usableRightOffset, l.usableRightReading});
  return section;
}

// Thickness in mm at each section position: the design section (rising
// towards the axis from both sides) placed as low as it goes on the readings.
std::vector<double> sectionThicknesses(const std::vector<OffsetPoint>& section, const GeometryRecord& geo) {
  std::vector<double> v(section.size());
  double y = kSectionDatum;
  v[0] = y + section[0].value;
  for (std::size_t e = 1; e < section.size(); ++e) {
    const double dx = static_cast<double>(section[e].offset) - section[e - 1].offset;
    if (section[e].offset > 0.0f)
      y = y + geo.crossSlopeRight * dx / 100.0;
    else
      y = y - geo.crossSlopeLeft * dx / 100.0;
    v[e] = y + section[e].value;
  }
  const double lowest = *std::min_element(v.begin(), v.end());
  for (double& t : v) t = (t - lowest) * 1000.0;
  return v;
}

// Regularized level at a usable end carried to the axis along the cross slope.
double levelCarriedToAxis(double endLevel, float offset, const GeometryRecord& geo) {
  if (offset >= 0.0f) return endLevel - offset * static_cast<double>(geo.crossSlopeRight) / 100.0;
  return offset * static_cast<double>(geo.crossSlopeLeft) / 100.0 + endLevel;
}

}  // namespace

int locatePoint(float offset, const std::vector<OffsetPoint>& points) {
  const int k = static_cast<int>(points.size());
  // Written so that an offset that is not a number (a damaged file) is outside
  // too, rather than walking past the last point.
  if (k == 0 || !(offset >= points[0].offset && offset <= points[k - 1].offset)) return 0;
  if (offset == points[k - 1].offset) return k;
  int j = 2;
  while (!(offset < points[j - 1].offset)) ++j;
  return j - 1;
}

float regularizationArea(const RegularizationRecord& g) {
  std::vector<OffsetPoint> points;
  points.push_back({g.usableLeftOffset, g.thicknessUsableLeft});
  for (std::size_t f = 0; f < kFixedOffsets.size(); ++f)
    if (!isBlank(g.*kFixedThicknesses[f])) points.push_back({kFixedOffsets[f], g.*kFixedThicknesses[f]});
  points.push_back({g.usableRightOffset, g.thicknessUsableRight});
  double area = 0.0;
  for (std::size_t e = 1; e < points.size(); ++e)
    area = area + (static_cast<double>(points[e - 1].value) + points[e].value) *
                      (static_cast<double>(points[e].offset) - points[e - 1].offset) / 2000.0;
  return static_cast<float>(area);
}

void computeProfileRegularization(LevellingRecord& l, const GeometryRecord& geo, RegularizationRecord& g) {
  const std::vector<OffsetPoint> points = levelledPoints(l);
  const int k = static_cast<int>(points.size());

  const float xL = -geo.carriagewayWidthLeft;
  if (int i = locatePoint(xL, points); i != 0) {
    l.usableLeftOffset = xL;
    l.usableLeftReading = readingAt(points, i, xL);
  } else {
    l.usableLeftOffset = l.leftEdgeOffset;
    l.usableLeftReading = l.leftEdgeReading;
  }
  const float xR = geo.carriagewayWidthRight;
  if (int i = locatePoint(xR, points); i > 0 && i < k) {
    l.usableRightOffset = xR;
    l.usableRightReading = readingAt(points, i, xR);
  } else {
    l.usableRightOffset = l.rightEdgeOffset;
    l.usableRightReading = l.rightEdgeReading;
  }

  const std::vector<OffsetPoint> section = usableSection(points, l);
  const std::vector<double> t = sectionThicknesses(section, geo);

  g = RegularizationRecord{};
  g.profileKey = l.profileKey;
  g.usableLeftOffset = section.front().offset;
  g.thicknessUsableLeft = static_cast<float>(t.front());
  g.usableRightOffset = section.back().offset;
  g.thicknessUsableRight = static_cast<float>(t.back());
  for (std::size_t f = 0; f < kFixedOffsets.size(); ++f) {
    const int j = locatePoint(kFixedOffsets[f], section);
    g.*kFixedThicknesses[f] = j != 0 ? static_cast<float>(t[j - 1]) : blankValue();
  }

  const double hi = static_cast<double>(l.referenceLevel) + l.referenceReading;
  if (!isBlank(l.axisReading)) {
    g.existingAxisLevel = static_cast<float>(hi - l.axisReading);
    // The axis lies in the usable part whenever its reading exists; a blank
    // axis thickness (only from odd files) adds nothing rather than its bytes.
    const double axisThickness = isBlank(g.thicknessAxis) ? 0.0 : g.thicknessAxis;
    g.regularizedAxisLevel = static_cast<float>(g.existingAxisLevel + axisThickness / 1000.0);
  } else {
    g.existingAxisLevel = blankValue();
    const double left = (hi - l.usableLeftReading) + g.thicknessUsableLeft / 1000.0;
    const double right = (hi - l.usableRightReading) + g.thicknessUsableRight / 1000.0;
    const double a0 = levelCarriedToAxis(left, g.usableLeftOffset, geo);
    const double b0 = levelCarriedToAxis(right, g.usableRightOffset, geo);
    g.regularizedAxisLevel = static_cast<float>((a0 + b0) / 2.0);
  }
  g.regularizationArea = regularizationArea(g);
}

namespace {

// One levelling and its regularization, both in place in the files' copies;
// whether the levelling changed.
bool regularizeInPlace(std::uint8_t* levellingBytes, DataFile& platform, IndexWalk& profiles,
                       std::uint8_t* regularizationBytes) {
  LevellingRecord l;
  GeometryRecord geometry;
  RegularizationRecord g;
  decodeInline(levellingBytes, l);
  if (const std::uint8_t* bytes = recordInCopy(platform, profiles.find(l.profileKey))) decodeInline(bytes, geometry);
  computeProfileRegularization(l, geometry, g);
  encodeInline(g, regularizationBytes);
  return storeInPlace(l, levellingBytes);
}

}  // namespace

void regularizeLevellings(DataFile& levelling, DataFile& platform, const IndexArray& profileIndex,
                          DataFile& regularization) {
  const std::int32_t count = levelling.count;
  if (count < 1) return;
  // The geometry read whole before the walks share it.
  std::uint8_t* levellings = readWhole(platform) ? gatheredRecordBytes(levelling, count) : nullptr;
  std::uint8_t* regularizations = levellings ? gatheredRecordBytes(regularization, count) : nullptr;
  if (regularizations != nullptr) {
    std::atomic<bool> changed{false};
    forChunks(
        static_cast<std::size_t>(count),
        [&](std::size_t begin, std::size_t end) {
          bool changedHere = false;
          IndexWalk profiles{profileIndex};  // the levellings are in key order, as a rule
          for (std::size_t j = begin; j < end; ++j)
            changedHere |= regularizeInPlace(levellings + j * LevellingRecord::length, platform, profiles,
                                             regularizations + j * RegularizationRecord::length);
          if (changedHere) changed = true;
        },
        8192);
    if (changed) noteGatheredChange(levelling);
    return;
  }
  reserveRecords(regularization, count);
  IndexWalk profiles{profileIndex};
  for (std::int32_t r = 1; r <= count; ++r) {
    LevellingRecord l;
    GeometryRecord geometry;
    RegularizationRecord g;
    readRecord(levelling, r, l);
    readRecord(platform, profiles.find(l.profileKey), geometry);
    computeProfileRegularization(l, geometry, g);
    writeRecord(levelling, r, l);
    writeRecord(regularization, r, g);
  }
}
