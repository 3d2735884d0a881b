#include "calc/grade_line.h"

#include <cmath>

#include "calc/record_cache.h"
#include "calc/interpolation.h"

namespace {

constexpr double kMeanRaiseShare = 0.4;
constexpr double kSagAllowance = 0.001;    // m taken off every sag step
constexpr double kCrestTolerance = 0.001;  // m of excess the crest check lets pass

std::optional<double> quotient(double numerator, double denominator) {
  if (denominator == 0.0) return std::nullopt;
  const double q = numerator / denominator;
  if (!std::isfinite(q)) return std::nullopt;
  return q;
}

float single(double x) { return static_cast<float>(x); }

// z1 where W0..W3 are not all on a crest; nothing when undefined.
std::optional<double> sagLevel(const GradeWindow& w, float f, const RaiseRun& run) {
  const auto q = gradeStep(w, 0, w.z(0));
  if (!q) return std::nullopt;
  const double e = static_cast<double>(*q) - w.y(1);
  const double z = e >= 0 ? w.y(1) + e / f : w.y(1);
  return z - (kMeanRaiseShare * run.mean + kSagAllowance);
}

// The check of a crest level u at W1: the straight grade it leaves towards
// W2 may pass above y2 by at most 1 mm. While it passes higher, u is lowered
// by the excess itself (the form K * d(0,1) / d(0,2) + u with
// K = -excess * d(0,2) / d(0,1)), never below y1. This ends: every pass lowers
// u by more than 1 mm and u cannot go below y1, so after at most
// (u - y1) / 0.001 passes the excess is within 1 mm or u is y1. The grade
// step falls at most as fast as u, so u never drops further than the check
// asks.
std::optional<double> checkedCrestLevel(const GradeWindow& w, double u) {
  for (;;) {
    auto q = gradeStep(w, 1, u);
    if (!q) return std::nullopt;
    const double excess = std::max<double>(*q, w.y(2)) - w.y(2);
    if (excess <= kCrestTolerance || u <= w.y(1)) return u;
    const double lowered = std::max<double>(u - excess, w.y(1));
    if (!(lowered < u)) return w.y(1);  // below the resolution of u: take the floor
    u = lowered;
  }
}

// z1 where W0..W3 are all on a crest; nothing when undefined.
std::optional<double> crestLevel(const GradeWindow& w) {
  const auto m0 = meanSlopeDifference(w, 0);
  if (!m0) return std::nullopt;
  auto u = smoothedLevel(w, 0, w.y(2), w.z(0), *m0);
  if (!u) return std::nullopt;
  if (*u < w.y(1)) u = w.y(1);
  if (clearlyNegative(w.s(4))) {
    const auto m1 = meanSlopeDifference(w, 1);
    if (!m1) return std::nullopt;
    auto v = smoothedLevel(w, 1, w.y(3), *u, *m1);
    if (!v) return std::nullopt;
    if (*v < w.y(2)) v = w.y(2);
    u = smoothedLevel(w, 0, *v, w.z(0), *m0);
    if (!u) return std::nullopt;
    if (*u < w.y(1)) u = w.y(1);
  }
  return checkedCrestLevel(w, *u);
}

}  // namespace

float GradeWindow::d(int i, int j) const {
  const int at = 6 * i + j;
  const std::uint64_t bit = std::uint64_t{1} << at;
  if ((known & bit) == 0) {
    distances[static_cast<std::size_t>(at)] = roadDistance(*table, points[i].profileKey, points[j].profileKey);
    known |= bit;
  }
  return distances[static_cast<std::size_t>(at)];
}

void GradeWindow::slide() {
  for (int i = 0; i < 5; ++i) points[i] = points[i + 1];
  points[5] = LongitudinalRecord{};
  std::uint64_t moved = 0;
  for (int i = 1; i < 6; ++i)
    for (int j = 1; j < 6; ++j) {
      const int from = 6 * i + j, to = 6 * (i - 1) + (j - 1);
      if (known & (std::uint64_t{1} << from)) {
        distances[static_cast<std::size_t>(to)] = distances[static_cast<std::size_t>(from)];
        moved |= std::uint64_t{1} << to;
      }
    }
  known = moved;
}

float concavityFactor(const GradeWindow& w) {
  auto all = [&](bool (*test)(double), int first, int last) {
    for (int i = first; i <= last; ++i)
      if (!test(w.s(i))) return false;
    return true;
  };
  if (all(clearlyNegative, 0, 3)) return 0.0f;
  if (all(clearlyPositive, 0, 3)) return 3.0f;
  if (all(clearlyPositive, 1, 3)) return 2.0f;
  if (all(clearlyPositive, 0, 2)) return 1.5f;
  return 1.0f;
}

std::optional<float> gradeStep(const GradeWindow& w, int k, double q) {
  const float a = w.d(k + 2, k + 3);
  const float b = w.d(k + 2, k + 4);
  const auto chord = interpolateDefined(w.y(k + 2), w.y(k + 4), a, b);
  if (!chord) return std::nullopt;
  const float hi = w.y(k + 3) > *chord ? w.y(k + 3) : *chord;
  const float lo = w.y(k + 3) > *chord ? *chord : w.y(k + 3);
  const auto change = quotient(static_cast<double>(lo) - w.y(k + 2), a);
  if (!change) return std::nullopt;
  const double t = *change - w.g(k + 2);
  if (clearlyNegative(t)) return interpolateDefined(single(q), w.y(k + 2), w.d(k, k + 1), w.d(k, k + 2));
  return interpolateDefined(single(q), hi, w.d(k, k + 1), w.d(k, k + 3));
}

std::optional<double> meanSlopeDifference(const GradeWindow& w, int k) {
  double sum = 0;
  for (int c = k; c <= k + 3; ++c) sum = sum + static_cast<double>(w.s(c)) * w.d(c, c + 1);
  return quotient(sum, w.d(k, k + 4));
}

std::optional<double> smoothedLevel(const GradeWindow& w, int k, double q, double r, double m) {
  const double a = w.d(k, k + 1);
  const double b = w.d(k + 1, k + 2);
  return quotient(q * a + (r * b - m * a * b), a + b);
}

float windowFinalLevel(const GradeWindow& w, RaiseRun& run) {
  const float f = concavityFactor(w);
  const auto level = f != 0.0f ? sagLevel(w, f, run) : crestLevel(w);
  // A window whose distances it would divide by are 0 raises nothing.
  float z1 = level ? single(*level) : w.y(1);
  const double raise = static_cast<double>(z1) - w.y(1);
  if (raise > 0) {
    run.sum = run.sum + raise;
    run.count = run.count + 1;
    run.mean = run.sum / run.count;
  } else {
    z1 = w.y(1);
    run = RaiseRun{};
  }
  return z1;
}

void regularizeGradeLine(DataFile& longitudinal, const IndexArray& index, const KmLengthTable& table) {
  const int n = static_cast<int>(index.size());
  if (n < 6) return;
  GradeWindow w;
  w.table = &table;
  for (int i = 0; i < 6; ++i) readEntry(longitudinal, index[i], w.points[i]);
  RaiseRun run;
  // Window w covers entries w..w + 5 (0-based here); only W1 changes, so the
  // window slides in memory instead of being read again.
  for (int first = 0; first + 5 < n; ++first) {
    if (first > 0) {
      w.slide();
      readEntry(longitudinal, index[first + 5], w.points[5]);
    }
    w.points[1].finalAxisLevel = windowFinalLevel(w, run);
    writeRecord(longitudinal, index[first + 1].record, w.points[1]);
  }
  // The three points before the last, on the straight line from the point
  // before them to the end, never below their own level.
  LongitudinalRecord previous = w.points[1];
  LongitudinalRecord last;
  readEntry(longitudinal, index[n - 1], last);
  for (int j = n - 4; j <= n - 2; ++j) {
    LongitudinalRecord current;
    readEntry(longitudinal, index[j], current);
    const float d = roadDistance(table, previous.profileKey, current.profileKey);
    const float D = roadDistance(table, previous.profileKey, last.profileKey);
    const auto z = interpolateDefined(previous.finalAxisLevel, last.finalAxisLevel, d, D);
    // At one road distance from the end there is no line: not raised.
    current.finalAxisLevel = z && *z >= current.axisLevelBefore ? *z : current.axisLevelBefore;
    writeRecord(longitudinal, index[j].record, current);
    previous = current;
  }
}
