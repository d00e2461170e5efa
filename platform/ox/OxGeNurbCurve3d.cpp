// OxGeNurbCurve3d.cpp — B-spline evaluation (de Boor, in homogeneous form for rational curves).
#include "ox/OxGeNurbCurve3d.h"

#include <algorithm>
#include <array>

#include "ox/OxGeMatrix3d.h"

namespace {

// Chords per knot span for the length.
constexpr int kLengthPiecesPerSpan = 32;

}  // namespace

// Stores its arguments unchecked. The evaluating methods ask isValid() first and give a fixed
// answer when it fails, so a bad curve can be built and queried but has no shape. The periodic
// flag takes no part in the evaluation here.
OxGeNurbCurve3d::OxGeNurbCurve3d(int degree, const std::vector<double>& knots,
                                 const std::vector<OxGePoint3d>& controlPoints, const std::vector<double>& weights,
                                 bool periodic)
    : m_degree(degree), m_periodic(periodic), m_knots(knots), m_points(controlPoints), m_weights(weights) {}

bool OxGeNurbCurve3d::isValid() const {
  const std::size_t n = m_points.size();
  if (m_degree < 1 || n < static_cast<std::size_t>(m_degree) + 1) return false;
  if (m_knots.size() != n + static_cast<std::size_t>(m_degree) + 1) return false;
  if (!std::is_sorted(m_knots.begin(), m_knots.end())) return false;
  // Sorted knots may still all be equal, which would leave no parameter range to evaluate. The
  // negated comparison also turns away a NaN difference.
  if (!(m_knots[n] - m_knots[static_cast<std::size_t>(m_degree)] > 0.0)) return false;
  if (!m_weights.empty() && m_weights.size() != n) return false;
  // True for an empty list, so a polynomial curve passes. Positive weights keep the divisor in
  // evalPoint above zero.
  return std::all_of(m_weights.begin(), m_weights.end(), [](double w) { return w > 0.0; });
}

OxGeInterval OxGeNurbCurve3d::interval() const {
  if (!isValid()) return OxGeInterval(0.0, 0.0);
  return OxGeInterval(m_knots[static_cast<std::size_t>(m_degree)], m_knots[m_points.size()]);
}

OxGePoint3d OxGeNurbCurve3d::evalPoint(double param) const {
  if (!isValid()) return m_points.empty() ? OxGePoint3d() : m_points.front();
  const std::size_t p = static_cast<std::size_t>(m_degree);
  const std::size_t n = m_points.size();
  const double t = interval().clamp(param);
  // The span k with knot[k] <= t < knot[k + 1], within [p, n - 1].
  std::size_t k = static_cast<std::size_t>(std::upper_bound(m_knots.begin(), m_knots.end(), t) - m_knots.begin());
  // upper_bound finds the first knot above t, so the span starts one before it. With degree 2,
  // four points and knots 0 0 0 1 2 2 2, t = 1 gives k = 3; t = 2 gives 6, which the clamp brings
  // back to 3, the last span.
  k = std::clamp<std::size_t>(k == 0 ? 0 : k - 1, p, n - 1);
  std::vector<std::array<double, 4>> d(p + 1);
  for (std::size_t j = 0; j <= p; ++j) {
    const OxGePoint3d& c = m_points[j + k - p];
    const double w = m_weights.empty() ? 1.0 : m_weights[j + k - p];
    // Points are multiplied by their weight so that the blending below is linear in all four
    // components.
    d[j] = {c.x * w, c.y * w, c.z * w, w};
  }
  for (std::size_t r = 1; r <= p; ++r) {
    // Runs downward because d[j] needs d[j - 1] from the previous round; counting up would
    // overwrite it first.
    for (std::size_t j = p; j >= r; --j) {
      const double lo = m_knots[j + k - p];
      const double hi = m_knots[j + 1 + k - r];
      // Repeated knots can make the interval empty; alpha 0 then avoids dividing by zero.
      const double alpha = hi > lo ? (t - lo) / (hi - lo) : 0.0;
      for (int c = 0; c < 4; ++c) d[j][c] = (1.0 - alpha) * d[j - 1][c] + alpha * d[j][c];
    }
  }
  const std::array<double, 4>& h = d[p];
  return h[3] != 0.0 ? OxGePoint3d(h[0] / h[3], h[1] / h[3], h[2] / h[3]) : OxGePoint3d(h[0], h[1], h[2]);
}

double OxGeNurbCurve3d::paramOf(const OxGePoint3d& point) const {
  return isValid() ? searchNearestParam(point, OxGeVector3d()) : 0.0;
}

OxGePoint3d OxGeNurbCurve3d::closestPointTo(const OxGePoint3d& point) const { return evalPoint(paramOf(point)); }

double OxGeNurbCurve3d::length() const {
  if (!isValid()) return 0.0;
  // Counts knot spans including empty ones: four points of degree 2 give 2 spans and so 64 pieces.
  const int spans = static_cast<int>(m_points.size()) - m_degree;
  return sampledLength(std::max(1, spans) * kLengthPiecesPerSpan);
}

OxGeNurbCurve3d& OxGeNurbCurve3d::transformBy(const OxGeMatrix3d& m) {
  for (OxGePoint3d& point : m_points) point = m * point;
  return *this;
}
