// OxGeMatrix2d.cpp — construction, products and inversion of 3x3 plane transformations.
#include "ox/OxGeMatrix2d.h"

#include <algorithm>
#include <cmath>

#include "ox/OxGeLinearEnt2d.h"
#include "ox/OxGeMatrix3d.h"

namespace {

// Row or column index of the 2D matrix within its embedding in space (z is index 2).
constexpr int kEmbed[3] = {0, 1, 3};

}  // namespace

OxGeMatrix2d& OxGeMatrix2d::setToIdentity() { return *this = OxGeMatrix2d(); }

OxGeMatrix2d OxGeMatrix2d::translation(const OxGeVector2d& offset) {
  return OxGeMatrix2d().setTranslation(offset);
}

OxGeMatrix2d& OxGeMatrix2d::setTranslation(const OxGeVector2d& offset) {
  m_entry[0][2] = offset.x;
  m_entry[1][2] = offset.y;
  return *this;
}

OxGeMatrix2d OxGeMatrix2d::rotation(double angle, const OxGePoint2d& center) {
  const double c = std::cos(angle), s = std::sin(angle);
  OxGeMatrix2d m;
  m.m_entry[0][0] = c;
  m.m_entry[0][1] = -s;
  m.m_entry[1][0] = s;
  m.m_entry[1][1] = c;
  // The offset center - R·center makes center its own image. A quarter turn about (1, 0) sends
  // that vector to (0, 1), so the offset is (1, -1) and (1, 0) returns to itself.
  return m.setTranslation(center.asVector() - m * center.asVector());
}

OxGeMatrix2d OxGeMatrix2d::scaling(double factor, const OxGePoint2d& center) {
  return scaling(factor, factor, center);
}

OxGeMatrix2d OxGeMatrix2d::scaling(double sx, double sy, const OxGePoint2d& center) {
  OxGeMatrix2d m;
  m.m_entry[0][0] = sx;
  m.m_entry[1][1] = sy;
  // Scaling by 2 about (3, 0) gives the offset 3 - 6 = -3 in x: 3 stays at 3, and 4 goes to 5.
  return m.setTranslation(center.asVector() - m * center.asVector());
}

OxGeMatrix2d OxGeMatrix2d::mirroring(const OxGeLinearEnt2d& line) {
  // Reflection across the carrier through q with unit direction d: R = 2·d·d^T - I.
  const OxGeVector2d d = line.direction();
  OxGeMatrix2d m;
  // The matrix keeps the part of a vector along d and negates the part across it. For the X axis,
  // d = (1, 0) gives the diagonal 1, -1. A zero d leaves -I, which together with the offset below
  // is a reflection in the point q.
  m.m_entry[0][0] = 2.0 * d.x * d.x - 1.0;
  m.m_entry[0][1] = 2.0 * d.x * d.y;
  m.m_entry[1][0] = 2.0 * d.x * d.y;
  m.m_entry[1][1] = 2.0 * d.y * d.y - 1.0;
  const OxGeVector2d q = line.pointOnLine().asVector();
  // Any point of the carrier gives the same offset, because the part of q along d cancels out.
  return m.setTranslation(q - m * q);
}

OxGeMatrix2d OxGeMatrix2d::mirroring(const OxGePoint2d& point) { return scaling(-1.0, point); }

OxGeMatrix2d& OxGeMatrix2d::setCoordSystem(const OxGePoint2d& origin, const OxGeVector2d& xAxis,
                                           const OxGeVector2d& yAxis) {
  // The reset also restores the last row to (0, 0, 1), which the assignments below do not touch.
  // The axes are stored as given, so their lengths become scale factors.
  setToIdentity();
  m_entry[0][0] = xAxis.x;
  m_entry[1][0] = xAxis.y;
  m_entry[0][1] = yAxis.x;
  m_entry[1][1] = yAxis.y;
  return setTranslation(origin.asVector());
}

void OxGeMatrix2d::getCoordSystem(OxGePoint2d& origin, OxGeVector2d& xAxis, OxGeVector2d& yAxis) const {
  origin = {m_entry[0][2], m_entry[1][2]};
  xAxis = {m_entry[0][0], m_entry[1][0]};
  yAxis = {m_entry[0][1], m_entry[1][1]};
}

OxGeMatrix2d OxGeMatrix2d::operator*(const OxGeMatrix2d& right) const {
  // Both embeddings leave z alone, so no z term mixes into the plane entries of the product.
  return fromMatrix3d(toMatrix3d() * right.toMatrix3d());
}

// The product is complete before it is assigned, so left may be this same matrix.
OxGeMatrix2d& OxGeMatrix2d::preMultBy(const OxGeMatrix2d& left) { return *this = left * *this; }

OxGeMatrix2d& OxGeMatrix2d::postMultBy(const OxGeMatrix2d& right) { return *this = *this * right; }

OxGeMatrix2d& OxGeMatrix2d::setToProduct(const OxGeMatrix2d& left, const OxGeMatrix2d& right) {
  return *this = left * right;
}

OxGeMatrix3d OxGeMatrix2d::toMatrix3d() const {
  OxGeMatrix3d m;
  for (int r = 0; r < 3; ++r) {
    // Row and column 2 of m keep their identity values, while the plane's translation column 2
    // moves to column 3 of space: entry (0, 2) lands at (0, 3).
    for (int c = 0; c < 3; ++c) m(kEmbed[r], kEmbed[c]) = m_entry[r][c];
  }
  return m;
}

OxGeMatrix2d OxGeMatrix2d::fromMatrix3d(const OxGeMatrix3d& m) {
  OxGeMatrix2d result;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) result.m_entry[r][c] = m(kEmbed[r], kEmbed[c]);
  }
  return result;
}

bool OxGeMatrix2d::inverse(OxGeMatrix2d& result, const OxGeTol& tol) const {
  OxGeMatrix3d inv;
  // The inverse goes into a local first, so result changes only on success and may be this matrix
  // itself.
  if (!toMatrix3d().inverse(inv, tol)) return false;
  result = fromMatrix3d(inv);
  return true;
}

OxGeMatrix2d OxGeMatrix2d::inverse() const {
  // Starting from a copy is what makes a singular matrix come back unchanged, as the call below
  // then writes nothing.
  OxGeMatrix2d result = *this;
  inverse(result);
  return result;
}

OxGeMatrix2d OxGeMatrix2d::transpose() const { return fromMatrix3d(toMatrix3d().transpose()); }

double OxGeMatrix2d::det() const { return toMatrix3d().det(); }

// The added z column has length 1 and is square to the others, so it changes neither the
// determinant nor the column length product of an affine matrix.
bool OxGeMatrix2d::isSingular(const OxGeTol& tol) const { return toMatrix3d().isSingular(tol); }

bool OxGeMatrix2d::isEqualTo(const OxGeMatrix2d& m, const OxGeTol& tol) const {
  return toMatrix3d().isEqualTo(m.toMatrix3d(), tol);
}

bool OxGeMatrix2d::isUniScaledOrtho(const OxGeTol& tol) const {
  // The embedding's z axis keeps length 1, so its own test would demand a scale of 1.
  const OxGeMatrix3d m = toMatrix3d();
  if (!m.isAffine(tol)) return false;
  const OxGeVector2d cx(m_entry[0][0], m_entry[1][0]), cy(m_entry[0][1], m_entry[1][1]);
  const double len = cx.length();
  // The length difference is measured against len and the dot product against its square, so the
  // test is equally strict at every scale. Reflections pass too, as the sign of the determinant is
  // not examined.
  return len > tol.equalVector() && std::fabs(cy.length() - len) <= tol.equalVector() * len &&
         std::fabs(cx.dotProduct(cy)) <= tol.equalVector() * len * len;
}

double OxGeMatrix2d::scale() const {
  // The longer column counts and signs drop out: scaling(-2, 3) answers 3.
  return std::max(std::hypot(m_entry[0][0], m_entry[1][0]), std::hypot(m_entry[0][1], m_entry[1][1]));
}

OxGePoint2d operator*(const OxGeMatrix2d& m, const OxGePoint2d& p) {
  const double x = m(0, 0) * p.x + m(0, 1) * p.y + m(0, 2);
  const double y = m(1, 0) * p.x + m(1, 1) * p.y + m(1, 2);
  const double w = m(2, 0) * p.x + m(2, 1) * p.y + m(2, 2);
  // Only a projective matrix has a last row other than (0, 0, 1).
  if (w != 1.0 && w != 0.0) return {x / w, y / w};
  // An image with w = 0 has no finite position; its x and y come back undivided.
  return {x, y};
}

OxGeVector2d operator*(const OxGeMatrix2d& m, const OxGeVector2d& v) {
  // A vector is a difference of points, so the translation column is left out and no division by w
  // takes place.
  return {m(0, 0) * v.x + m(0, 1) * v.y, m(1, 0) * v.x + m(1, 1) * v.y};
}
