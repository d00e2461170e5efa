// OxGeEllipArc3d.cpp — elliptical arcs: evaluation, parameters, length, transforms and principal axes.
#include "ox/OxGeEllipArc3d.h"

#include <algorithm>
#include <cmath>

#include "ox/OxGeMatrix3d.h"

namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Components below this are zero when ordering or splitting semi-diameters.
constexpr double kAxisTolerance = 1e-10;
// Chords per quarter turn for the length.
constexpr int kLengthPiecesPerQuarter = 64;

}  // namespace

OxGeEllipArc3d::OxGeEllipArc3d(const OxGePoint3d& center, const OxGeVector3d& normal, const OxGeVector3d& majorAxis,
                               double radiusRatio, double startAng, double endAng)
    : m_center(center), m_normal(normal.normal()), m_radiusRatio(radiusRatio) {
  if (normal.length() <= OxGeContext::gTol.equalVector()) {
    m_normal = {};
    m_majorRadius = 0.0;
  } else {
    const OxGeVector3d inPlane = majorAxis - m_normal * majorAxis.dotProduct(m_normal);
    m_majorRadius = inPlane.length();
    m_majorAxis = m_majorRadius > 0.0 ? inPlane / m_majorRadius : m_normal.perpVector();
  }
  setAngles(startAng, endAng);
}

bool OxGeEllipArc3d::isValid() const {
  return m_normal.lengthSqrd() > 0.0 && m_majorRadius > 0.0 && m_radiusRatio > 0.0 && m_radiusRatio <= 1.0;
}

void OxGeEllipArc3d::setAngles(double startAng, double endAng) {
  double sweep = endAng - startAng;
  if (sweep <= 0.0) sweep += std::ceil(-sweep / kTwoPi + 1e-15) * kTwoPi;
  if (sweep <= 0.0 || sweep > kTwoPi) sweep = kTwoPi;
  m_startAng = startAng;
  m_endAng = startAng + sweep;
}

bool OxGeEllipArc3d::isClosed(const OxGeTol& tol) const {
  return std::fabs(m_endAng - m_startAng - kTwoPi) <= tol.equalVector() || startPoint().isEqualTo(endPoint(), tol);
}

OxGePoint3d OxGeEllipArc3d::evalPoint(double param) const {
  return m_center + m_majorAxis * (m_majorRadius * std::cos(param)) + minorAxis() * (minorRadius() * std::sin(param));
}

double OxGeEllipArc3d::paramOf(const OxGePoint3d& point) const {
  const OxGeVector3d w = point - m_center;
  const double u = m_majorRadius > 0.0 ? w.dotProduct(m_majorAxis) / m_majorRadius : 0.0;
  const double v = minorRadius() > 0.0 ? w.dotProduct(minorAxis()) / minorRadius() : 0.0;
  double t = std::atan2(v, u);
  t = m_startAng + std::fmod(t - m_startAng, kTwoPi);
  if (t < m_startAng) t += kTwoPi;
  return t;
}

OxGePoint3d OxGeEllipArc3d::closestPointTo(const OxGePoint3d& point) const {
  return evalPoint(searchNearestParam(point, OxGeVector3d()));
}

double OxGeEllipArc3d::length() const {
  const int quarters = std::max(1, static_cast<int>(std::ceil((m_endAng - m_startAng) / (0.5 * std::numbers::pi))));
  return sampledLength(quarters * kLengthPiecesPerQuarter);
}

OxGeEllipArc3d& OxGeEllipArc3d::transformBy(const OxGeMatrix3d& m) {
  const OxGeVector3d major = m * (m_majorAxis * m_majorRadius);
  const OxGeVector3d minor = m * (minorAxis() * minorRadius());
  m_center = m * m_center;
  m_majorRadius = major.length();
  m_majorAxis = major.normal();
  // The normal follows the mapped axes, so a mirroring turns the parameter direction with them.
  const OxGeVector3d side = m * minorAxis();
  m_normal = m_majorAxis.crossProduct(side).normal();
  m_radiusRatio = m_majorRadius > 0.0 ? minor.length() / m_majorRadius : 0.0;
  return *this;
}

void OxGeEllipArc3d::principalAxes(const OxGeVector3d& normal, OxGeVector3d& major, OxGeVector3d& minor) {
  const bool majorLonger = major.length() >= minor.length();
  const OxGeVector3d longer = majorLonger ? major : minor;
  const OxGeVector3d shorter = majorLonger ? minor : major;
  const double a = longer.length();
  if (a <= kAxisTolerance) return;
  // The longer semi-diameter is (a, 0) in the frame e1, e2 of the ellipse's plane.
  const OxGeVector3d e1 = longer / a;
  const OxGeVector3d e2 = e1.crossProduct(normal).normal();
  const double sx = shorter.dotProduct(e1);
  const double sy = shorter.dotProduct(e2);
  const auto inDrawing = [&](double x, double y) { return e1 * x + e2 * y; };
  if (std::fabs(sx) <= kAxisTolerance) {
    major = longer;
    minor = shorter;
    return;
  }
  if (std::fabs(sy) <= kAxisTolerance) {
    // Flattened to a segment: its half length is the largest of a·cos ψ + sx·sin ψ.
    const double psi = std::atan(sx / a);
    major = inDrawing(a * std::cos(psi) + sx * std::sin(psi), 0.0);
    minor = OxGeVector3d();
    return;
  }
  // Conjugate semi-diameters: the extreme points of L·cos ψ + S·sin ψ lie at the
  // parameters belonging to φ and φ + pi/2.
  const double d = sy * sy - sx * sx - a * a;
  const double phi = std::fabs(d) > 1e-20 ? 0.5 * std::atan(-2.0 * sx * sy / d) : 0.25 * std::numbers::pi;
  OxGeVector3d axes[2];
  for (int i = 0; i < 2; ++i) {
    const double angle = phi + i * 0.5 * std::numbers::pi;
    const double psi = std::atan(1.0 / ((sy / std::tan(angle) - sx) / a));
    axes[i] = inDrawing(a * std::cos(psi) + sx * std::sin(psi), sy * std::sin(psi));
  }
  const bool firstLonger = axes[0].length() >= axes[1].length();
  major = firstLonger ? axes[0] : axes[1];
  minor = firstLonger ? axes[1] : axes[0];
}
