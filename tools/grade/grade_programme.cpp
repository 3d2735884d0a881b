#include "tools/grade/grade_programme.h"

#include <ClpSimplex.hpp>
#include <CoinFinite.hpp>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

// Each curvature row is taken times d_i-1 d_i: its coefficients are then
// lengths (d_i, -(d_i-1 + d_i), d_i-1) instead of their inverses, and the
// solver's primal tolerance of 1e-9 on it holds the change of grade to
// about 1e-11.
double rowScale(const GradePoints& p, std::size_t i) { return p[i - 1].d * p[i].d; }

void loadModel(ClpSimplex& model, const GradePoints& p, bool keepEnd) {
  const int n = static_cast<int>(p.size());
  const int rows = std::max(n - 2, 0);
  std::vector<CoinBigIndex> start;
  std::vector<int> index;
  std::vector<double> value, columnLower(p.size(), 0.0), columnUpper(p.size(), COIN_DBL_MAX), cost(p.size());
  // Column j (the raise at point j) enters the rows of the interior points j - 1, j and j + 1.
  for (int j = 0; j < n; ++j) {
    start.push_back(static_cast<CoinBigIndex>(index.size()));
    for (int i = j - 1; i <= j + 1; ++i) {
      if (i < 1 || i > n - 2) continue;
      const auto u = static_cast<std::size_t>(i);
      const double coefficient = i == j + 1 ? p[u].d : i == j ? -(p[u - 1].d + p[u].d) : p[u - 1].d;
      index.push_back(i - 1);
      value.push_back(coefficient);
    }
    // A micrometre of width beside the point's own: where the usable width is
    // 0 a raise still costs something, so that the point is not raised as
    // far as its bounds let it because nothing weighs against it.
    const auto u = static_cast<std::size_t>(j);
    cost[u] = raiseWeight(p, u) + 1e-6 * pointLength(p, u);
  }
  start.push_back(static_cast<CoinBigIndex>(index.size()));
  if (n > 0) columnUpper.front() = 0;
  if (n > 1 && keepEnd) columnUpper.back() = 0;
  const std::vector<double> rowBound(static_cast<std::size_t>(rows), 0.0);
  model.loadProblem(n, rows, start.data(), index.data(), value.data(), columnLower.data(), columnUpper.data(),
                    cost.data(), rowBound.data(), rowBound.data());
}

void setBounds(ClpSimplex& model, const GradePoints& p, const GradeBounds& bounds, bool keepEnd) {
  const Levels y = levelsBefore(p);
  for (std::size_t i = 1; i + 1 < p.size(); ++i) {
    const double length = pointLength(p, i), existing = gradeChange(p, y, i), scale = rowScale(p, i);
    const int row = static_cast<int>(i) - 1;
    model.setRowLower(row, (-length / bounds.crestK - existing) * scale);
    model.setRowUpper(row, (length / bounds.sagK - existing) * scale);
  }
  const double upper = bounds.maxRaise ? *bounds.maxRaise : COIN_DBL_MAX;
  const std::size_t last = keepEnd ? p.size() - 1 : p.size();
  for (std::size_t j = 1; j < last; ++j) model.setColumnUpper(static_cast<int>(j), upper);
}

}  // namespace

GradeProgramme::GradeProgramme(const GradePoints& p, bool keepEnd)
    : points(p), keepEnd(keepEnd), model(std::make_unique<ClpSimplex>()) {
  model->setLogLevel(0);
  model->setPrimalTolerance(1e-9);
  loadModel(*model, p, keepEnd);
}

GradeProgramme::~GradeProgramme() = default;

GradeSolution solveGrade(GradeProgramme& programme, const GradeBounds& bounds) {
  ClpSimplex& model = *programme.model;
  const GradePoints& p = programme.points;
  const bool keepEnd = programme.keepEnd;
  setBounds(model, p, bounds, keepEnd);
  // Only bounds change between solves: the last basis and its factorization
  // are kept and the dual simplex starts from them.
  model.dual(0, programme.solved ? 3 : 1);
  programme.solved = true;
  GradeSolution solution;
  if (model.isProvenPrimalInfeasible()) return solution;
  if (!model.isProvenOptimal()) {
    // A warm start that stalls: once more from the slack basis.
    model.allSlackBasis(true);
    model.dual();
    if (model.isProvenPrimalInfeasible()) return solution;
    if (!model.isProvenOptimal())
      throw std::runtime_error("the linear programme solver stopped with status " + std::to_string(model.status()));
  }
  const double* u = model.primalColumnSolution();
  solution.feasible = true;
  solution.z.resize(p.size());
  // Within the solver's tolerance a raise may come out a hair below zero.
  for (std::size_t i = 0; i < p.size(); ++i) solution.z[i] = p[i].y + std::max(u[i], 0.0);
  solution.z.front() = p.front().y;
  if (keepEnd) solution.z.back() = p.back().y;
  solution.volume = raiseVolume(p, solution.z);
  return solution;
}

Levels highestCrestLine(const GradePoints& p, double crestK) {
  // Grades h_k = h_0 - C_k, C_k the crest changes allowed up to point k;
  // h_0 closes the line on the last point.
  const std::size_t n = p.size();
  std::vector<double> drop(n, 0.0);
  double length = 0, dropped = 0;
  for (std::size_t k = 0; k + 1 < n; ++k) {
    if (k > 0) drop[k] = drop[k - 1] + pointLength(p, k) / crestK;
    length += p[k].d;
    dropped += p[k].d * drop[k];
  }
  const double first = length > 0 ? (p.back().y - p.front().y + dropped) / length : 0.0;
  Levels line(n, p.front().y);
  for (std::size_t k = 0; k + 1 < n; ++k) line[k + 1] = line[k] + p[k].d * (first - drop[k]);
  return line;
}

UnmetPoint firstUnmetPoint(const GradePoints& p, const GradeBounds& bounds) {
  const Levels highest = highestCrestLine(p, bounds.crestK);
  for (std::size_t i = 0; i < p.size(); ++i)
    if (p[i].y > highest[i] + 1e-9) return {i, UnmetPoint::Reason::Crest};
  // Only the raise limit is left: the shortest start of the stretch that
  // cannot be graded (a longer start holds all of its constraints); its last
  // change of grade, at the point before its end, is the one that fails.
  auto feasible = [&](std::size_t last) {
    GradePoints start(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(last + 1));
    start.back().d = 0;
    GradeProgramme programme(start, last + 1 == p.size());
    return solveGrade(programme, bounds).feasible;
  };
  std::size_t good = 1, bad = p.size() - 1;
  if (p.size() < 3 || feasible(bad)) return {p.size() < 2 ? 0 : p.size() - 2, UnmetPoint::Reason::RaiseLimit};
  while (bad - good > 1) {
    const std::size_t mid = good + (bad - good) / 2;
    (feasible(mid) ? good : bad) = mid;
  }
  return {bad - 1, UnmetPoint::Reason::RaiseLimit};
}
