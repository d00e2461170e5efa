// OxGeMatrix3d.cpp — construction, products and inversion of 4x4 transformations.
#include "ox/OxGeMatrix3d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "ox/OxGeLine3d.h"
#include "ox/OxGePlane.h"

namespace {

using Square4 = std::array<std::array<double, 4>, 4>;

// Gaussian elimination with partial pivoting. Reduces a to upper triangular form, applying
// the same row steps to b when given; answers the determinant.
double eliminate(Square4& a, Square4* b) {
  double det = 1.0;
  for (int col = 0; col < 4; ++col) {
    int pivot = col;
    for (int row = col + 1; row < 4; ++row) {
      // Taking the largest entry as pivot keeps every factor f at most 1 in size, which limits the
      // growth of rounding errors.
      if (std::fabs(a[row][col]) > std::fabs(a[pivot][col])) pivot = row;
    }
    // No usable pivot means dependent columns. The work stops with a and b only partly reduced, so
    // a caller must check for 0 before using them.
    if (a[pivot][col] == 0.0) return 0.0;
    if (pivot != col) {
      std::swap(a[pivot], a[col]);
      if (b) std::swap((*b)[pivot], (*b)[col]);
      // Each exchange of two rows flips the sign of the determinant.
      det = -det;
    }
    // The determinant of a triangular matrix is the product of its pivots. If the upper-left block
    // is {{0, 2}, {3, 0}} and the rest is identity, one swap and the pivots 3, 2, 1, 1 give -6.
    det *= a[col][col];
    for (int row = col + 1; row < 4; ++row) {
      // The factor is fixed before the inner loop, because that loop clears a[row][col] itself.
      const double f = a[row][col] / a[col][col];
      for (int k = 0; k < 4; ++k) {
        a[row][k] -= f * a[col][k];
        // All four columns of b are updated, since b, unlike a, need not have zeros to the left of
        // col.
        if (b) (*b)[row][k] -= f * (*b)[col][k];
      }
    }
  }
  return det;
}

OxGeVector3d column(const OxGeMatrix3d& m, int c) { return {m(0, c), m(1, c), m(2, c)}; }

}  // namespace

OxGeMatrix3d& OxGeMatrix3d::setToIdentity() {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) m_entry[r][c] = r == c ? 1.0 : 0.0;
  }
  return *this;
}

OxGeMatrix3d OxGeMatrix3d::translation(const OxGeVector3d& offset) {
  return OxGeMatrix3d().setTranslation(offset);
}

OxGeMatrix3d& OxGeMatrix3d::setTranslation(const OxGeVector3d& offset) {
  m_entry[0][3] = offset.x;
  m_entry[1][3] = offset.y;
  m_entry[2][3] = offset.z;
  return *this;
}

OxGeMatrix3d OxGeMatrix3d::rotation(double angle, const OxGeVector3d& axis, const OxGePoint3d& center) {
  // A zero axis fixes no rotation; it leaves everything in place.
  if (axis.length() <= OxGeContext::gTol.equalVector()) return kIdentity;
  const OxGeVector3d k = axis.normal();
  const double c = std::cos(angle), s = std::sin(angle), t = 1.0 - c;
  const double kv[3] = {k.x, k.y, k.z};
  // Rodrigues: R = c·I + s·[k]x + (1 - c)·k·k^T.
  const double cross[3][3] = {{0.0, -k.z, k.y}, {k.z, 0.0, -k.x}, {-k.y, k.x, 0.0}};
  OxGeMatrix3d m;
  for (int r = 0; r < 3; ++r) {
    for (int col = 0; col < 3; ++col) {
      // A quarter turn about z has c = 0, s = 1, t = 1: entry (0, 1) is -1, (1, 0) is 1 and (2, 2)
      // is 1, so X goes to Y and the axis stays put.
      m.m_entry[r][col] = (r == col ? c : 0.0) + s * cross[r][col] + t * kv[r] * kv[col];
    }
  }
  // Keep center fixed: p' = R·(p - center) + center.
  return m.setTranslation(center.asVector() - m * center.asVector());
}

OxGeMatrix3d OxGeMatrix3d::scaling(double factor, const OxGePoint3d& center) {
  return scaling(factor, factor, factor, center);
}

OxGeMatrix3d OxGeMatrix3d::scaling(double sx, double sy, double sz, const OxGePoint3d& center) {
  OxGeMatrix3d m;
  m.m_entry[0][0] = sx;
  m.m_entry[1][1] = sy;
  m.m_entry[2][2] = sz;
  return m.setTranslation(center.asVector() - m * center.asVector());
}

OxGeMatrix3d OxGeMatrix3d::mirroring(const OxGePlane& plane) {
  // p' = p - 2·((p - o)·n)·n.
  const OxGeVector3d n = plane.normal();
  const double nv[3] = {n.x, n.y, n.z};
  OxGeMatrix3d m;
  for (int r = 0; r < 3; ++r) {
    // Subtracting from the identity gives I - 2·n·n^T, which is a reflection only while n has unit
    // length.
    for (int c = 0; c < 3; ++c) m.m_entry[r][c] -= 2.0 * nv[r] * nv[c];
  }
  // For the plane z = 5 the offset is 2·5 = 10 along z, so a point at z = 7 goes to -7 + 10 = 3.
  return m.setTranslation(n * (2.0 * plane.pointOnPlane().asVector().dotProduct(n)));
}

OxGeMatrix3d OxGeMatrix3d::mirroring(const OxGePoint3d& point) { return scaling(-1.0, point); }

OxGeMatrix3d OxGeMatrix3d::mirroring(const OxGeLine3d& line) {
  // Reflection in a line of space is a half turn about it, which keeps orientation. A line of zero
  // direction gives the identity, by rotation's rule for a zero axis.
  return rotation(std::numbers::pi, line.direction(), line.pointOnLine());
}

OxGeMatrix3d& OxGeMatrix3d::setCoordSystem(const OxGePoint3d& origin, const OxGeVector3d& xAxis,
                                           const OxGeVector3d& yAxis, const OxGeVector3d& zAxis) {
  // Only the upper three rows are written below, so the reset is needed to give (0, 0, 0, 1) as
  // the last row.
  setToIdentity();
  const OxGeVector3d axes[3] = {xAxis, yAxis, zAxis};
  for (int c = 0; c < 3; ++c) {
    m_entry[0][c] = axes[c].x;
    m_entry[1][c] = axes[c].y;
    m_entry[2][c] = axes[c].z;
  }
  return setTranslation(origin.asVector());
}

void OxGeMatrix3d::getCoordSystem(OxGePoint3d& origin, OxGeVector3d& xAxis, OxGeVector3d& yAxis,
                                  OxGeVector3d& zAxis) const {
  const OxGeVector3d t = translation();
  origin = {t.x, t.y, t.z};
  xAxis = column(*this, 0);
  yAxis = column(*this, 1);
  zAxis = column(*this, 2);
}

OxGeMatrix3d OxGeMatrix3d::alignCoordSys(const OxGePoint3d& fromOrigin, const OxGeVector3d& fromX,
                                         const OxGeVector3d& fromY, const OxGeVector3d& fromZ,
                                         const OxGePoint3d& toOrigin, const OxGeVector3d& toX,
                                         const OxGeVector3d& toY, const OxGeVector3d& toZ) {
  const OxGeMatrix3d from = OxGeMatrix3d().setCoordSystem(fromOrigin, fromX, fromY, fromZ);
  const OxGeMatrix3d to = OxGeMatrix3d().setCoordSystem(toOrigin, toX, toY, toZ);
  // The right factor acts first: it takes world coordinates to the from system's local ones, and
  // to then places those in the target system. The from axes must be independent, since inverse
  // answers a singular matrix unchanged.
  return to * from.inverse();
}

OxGeMatrix3d OxGeMatrix3d::planeToWorld(const OxGeVector3d& normal) {
  // With the plane through the origin, the result carries no translation.
  return planeToWorld(OxGePlane(OxGePoint3d::kOrigin, normal));
}

OxGeMatrix3d OxGeMatrix3d::planeToWorld(const OxGePlane& plane) {
  OxGePoint3d origin;
  OxGeVector3d u, v;
  plane.getCoordSystem(origin, u, v);
  // The plane supplies the in-plane axes and the normal becomes the third, so local z is the
  // offset along the normal.
  return OxGeMatrix3d().setCoordSystem(origin, u, v, plane.normal());
}

OxGeMatrix3d OxGeMatrix3d::worldToPlane(const OxGeVector3d& normal) { return planeToWorld(normal).inverse(); }

OxGeMatrix3d OxGeMatrix3d::worldToPlane(const OxGePlane& plane) { return planeToWorld(plane).inverse(); }

OxGeMatrix3d OxGeMatrix3d::operator*(const OxGeMatrix3d& right) const {
  OxGeMatrix3d m;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      double sum = 0.0;
      // The sums go into a separate matrix, so the factors are still intact when read, even if
      // right is this same matrix.
      for (int k = 0; k < 4; ++k) sum += m_entry[r][k] * right.m_entry[k][c];
      m.m_entry[r][c] = sum;
    }
  }
  return m;
}

OxGeMatrix3d& OxGeMatrix3d::preMultBy(const OxGeMatrix3d& left) { return *this = left * *this; }

OxGeMatrix3d& OxGeMatrix3d::postMultBy(const OxGeMatrix3d& right) { return *this = *this * right; }

OxGeMatrix3d& OxGeMatrix3d::setToProduct(const OxGeMatrix3d& left, const OxGeMatrix3d& right) {
  return *this = left * right;
}

bool OxGeMatrix3d::inverse(OxGeMatrix3d& result, const OxGeTol& tol) const {
  // This test is relative to the column lengths, so a matrix with a very small determinant can
  // still be inverted if its columns are well spread.
  if (isSingular(tol)) return false;
  Square4 a, b;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      a[r][c] = m_entry[r][c];
      // b starts as the identity; the row steps that reduce a, followed by back substitution, turn
      // it into the inverse.
      b[r][c] = r == c ? 1.0 : 0.0;
    }
  }
  // Back substitution divides by each a[r][r], so an exactly zero pivot must end the work here
  // whatever the tolerance allowed.
  if (eliminate(a, &b) == 0.0) return false;
  // Back substitution on the triangular system, column by column of b.
  for (int r = 3; r >= 0; --r) {
    // Rows run from the bottom up because row r needs the finished rows k > r of b. The last row
    // has none below it and is just divided by its pivot.
    for (int c = 0; c < 4; ++c) {
      double sum = b[r][c];
      for (int k = r + 1; k < 4; ++k) sum -= a[r][k] * b[k][c];
      b[r][c] = sum / a[r][r];
    }
  }
  // Writing only now leaves result untouched on failure and lets it be the matrix being inverted.
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) result.m_entry[r][c] = b[r][c];
  }
  return true;
}

OxGeMatrix3d OxGeMatrix3d::inverse() const {
  OxGeMatrix3d result = *this;
  inverse(result);
  return result;
}

OxGeMatrix3d OxGeMatrix3d::transpose() const {
  OxGeMatrix3d m;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) m.m_entry[r][c] = m_entry[c][r];
  }
  return m;
}

double OxGeMatrix3d::det() const {
  Square4 a;
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) a[r][c] = m_entry[r][c];
  }
  // Elimination overwrites its input, hence the copy in a.
  return eliminate(a, nullptr);
}

bool OxGeMatrix3d::isSingular(const OxGeTol& tol) const {
  // Hadamard: |det| never exceeds the product of the column lengths, so the ratio measures how
  // far the columns are from being dependent. An affine matrix uses its linear part only, so a
  // far translation does not make a regular matrix look singular.
  const int n = isAffine(tol) ? 3 : 4;
  double bound = 1.0;
  for (int c = 0; c < n; ++c) {
    double sq = 0.0;
    for (int r = 0; r < n; ++r) sq += m_entry[r][c] * m_entry[r][c];
    bound *= std::sqrt(sq);
  }
  if (bound == 0.0) return true;
  // Scaling by 0.001 on all axes gives a determinant and a bound of 1e-9 each; their ratio is 1,
  // so the matrix counts as regular despite the tiny determinant.
  return std::fabs(det()) <= tol.equalVector() * bound;
}

bool OxGeMatrix3d::isEqualTo(const OxGeMatrix3d& m, const OxGeTol& tol) const {
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      // The first three entries of column 3 are distances and take the point tolerance; the others
      // are factors and take the vector tolerance.
      const double limit = c == 3 && r < 3 ? tol.equalPoint() : tol.equalVector();
      if (std::fabs(m_entry[r][c] - m.m_entry[r][c]) > limit) return false;
    }
  }
  return true;
}

bool OxGeMatrix3d::isAffine(const OxGeTol& tol) const {
  // A last row close to (0, 0, 0, 1) is enough, so small rounding errors do not turn a matrix into
  // a projective one.
  return std::fabs(m_entry[3][0]) <= tol.equalVector() && std::fabs(m_entry[3][1]) <= tol.equalVector() &&
         std::fabs(m_entry[3][2]) <= tol.equalVector() && std::fabs(m_entry[3][3] - 1.0) <= tol.equalVector();
}

bool OxGeMatrix3d::isUniScaledOrtho(const OxGeTol& tol) const {
  if (!isAffine(tol)) return false;
  const OxGeVector3d cols[3] = {column(*this, 0), column(*this, 1), column(*this, 2)};
  const double len0 = cols[0].length();
  // Columns of almost no length would make the relative limits below meaningless.
  if (len0 <= tol.equalVector()) return false;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(cols[i].length() - len0) > tol.equalVector() * len0) return false;
    for (int j = i + 1; j < 3; ++j) {
      // The dot product grows with the square of the scale, hence len0 twice. Reflections pass, as
      // handedness is not tested.
      if (std::fabs(cols[i].dotProduct(cols[j])) > tol.equalVector() * len0 * len0) return false;
    }
  }
  return true;
}

double OxGeMatrix3d::scale() const {
  // The longest column is the largest stretch of a coordinate axis: scaling(1, -4, 2) answers 4.
  return std::max({column(*this, 0).length(), column(*this, 1).length(), column(*this, 2).length()});
}

OxGePoint3d operator*(const OxGeMatrix3d& m, const OxGePoint3d& p) {
  // The fourth coordinate 1 is what brings in the translation column.
  const double v[4] = {p.x, p.y, p.z, 1.0};
  double out[4];
  for (int r = 0; r < 4; ++r) {
    out[r] = 0.0;
    for (int c = 0; c < 4; ++c) out[r] += m(r, c) * v[c];
  }
  // Only a projective matrix has a last row other than (0, 0, 0, 1).
  if (out[3] != 1.0 && out[3] != 0.0) return {out[0] / out[3], out[1] / out[3], out[2] / out[3]};
  // Affine results need no division; one with a fourth coordinate of 0 also ends here, undivided.
  return {out[0], out[1], out[2]};
}

OxGeVector3d operator*(const OxGeMatrix3d& m, const OxGeVector3d& v) {
  // Only the linear part applies, so moving a matrix's origin never changes what it does to a
  // vector. Lengths are not restored, and a scaling matrix also scales a unit vector.
  return {m(0, 0) * v.x + m(0, 1) * v.y + m(0, 2) * v.z, m(1, 0) * v.x + m(1, 1) * v.y + m(1, 2) * v.z,
          m(2, 0) * v.x + m(2, 1) * v.y + m(2, 2) * v.z};
}
