// OxGeMatrix3d.h — a 4x4 transformation of 3D space (affine in practice).
#pragma once
#include "ox/OxGePoint3d.h"
#include "ox/OxGeVector3d.h"

class OxGeLine3d;
class OxGePlane;

// Maps column vectors: p' = M·p with p = (x, y, z, 1). Entry (r, c) is row r, column c; the
// upper-left 3x3 is the linear part, whose columns are the images of the X, Y and Z axes, and
// column 3 holds the translation. A·B applies B first and then A, so a chain of steps reads
// right to left: M = last · ... · first.
class OxGeMatrix3d {
 public:
  constexpr OxGeMatrix3d()
      : m_entry{{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}} {
  }  // the identity
  static const OxGeMatrix3d kIdentity;

  double operator()(int row, int col) const { return m_entry[row][col]; }
  double& operator()(int row, int col) { return m_entry[row][col]; }

  static OxGeMatrix3d translation(const OxGeVector3d& offset);
  // Counter-clockwise by angle (radians) about axis (right hand), the axis passing through center;
  // a zero axis gives the identity.
  static OxGeMatrix3d rotation(double angle, const OxGeVector3d& axis,
                               const OxGePoint3d& center = OxGePoint3d::kOrigin);
  static OxGeMatrix3d scaling(double factor, const OxGePoint3d& center = OxGePoint3d::kOrigin);
  static OxGeMatrix3d scaling(double sx, double sy, double sz,
                              const OxGePoint3d& center = OxGePoint3d::kOrigin);
  // Reflection in a plane; point reflection through a point; the half turn about a line.
  static OxGeMatrix3d mirroring(const OxGePlane& plane);
  static OxGeMatrix3d mirroring(const OxGePoint3d& point);
  static OxGeMatrix3d mirroring(const OxGeLine3d& line);
  // Maps coordinates in the "from" system (origin and axes given in world coordinates) to the
  // point with the same coordinates in the "to" system.
  static OxGeMatrix3d alignCoordSys(const OxGePoint3d& fromOrigin, const OxGeVector3d& fromX,
                                    const OxGeVector3d& fromY, const OxGeVector3d& fromZ,
                                    const OxGePoint3d& toOrigin, const OxGeVector3d& toX,
                                    const OxGeVector3d& toY, const OxGeVector3d& toZ);
  // Plane coordinates (u, v, height above the plane) to world and back. The plane's axes are
  // those of OxGePlane::getCoordSystem; the normal alone stands for the plane through the origin.
  static OxGeMatrix3d planeToWorld(const OxGeVector3d& normal);
  static OxGeMatrix3d planeToWorld(const OxGePlane& plane);
  static OxGeMatrix3d worldToPlane(const OxGeVector3d& normal);
  static OxGeMatrix3d worldToPlane(const OxGePlane& plane);

  OxGeMatrix3d& setToIdentity();
  // The matrix that maps (1, 0, 0) to origin + xAxis and so on: local to world coordinates.
  OxGeMatrix3d& setCoordSystem(const OxGePoint3d& origin, const OxGeVector3d& xAxis,
                               const OxGeVector3d& yAxis, const OxGeVector3d& zAxis);
  void getCoordSystem(OxGePoint3d& origin, OxGeVector3d& xAxis, OxGeVector3d& yAxis,
                      OxGeVector3d& zAxis) const;
  OxGeVector3d translation() const { return {m_entry[0][3], m_entry[1][3], m_entry[2][3]}; }
  OxGeMatrix3d& setTranslation(const OxGeVector3d& offset);

  OxGeMatrix3d operator*(const OxGeMatrix3d& right) const;
  OxGeMatrix3d& operator*=(const OxGeMatrix3d& right) { return postMultBy(right); }
  OxGeMatrix3d& preMultBy(const OxGeMatrix3d& left);    // this = left · this (left applies last)
  OxGeMatrix3d& postMultBy(const OxGeMatrix3d& right);  // this = this · right (right applies first)
  OxGeMatrix3d& setToProduct(const OxGeMatrix3d& left, const OxGeMatrix3d& right);

  // The inverse into result; false and result untouched when the matrix is singular.
  bool inverse(OxGeMatrix3d& result, const OxGeTol& tol = OxGeContext::gTol) const;
  // The inverse; a singular matrix answers itself unchanged (check isSingular, or use the form above).
  OxGeMatrix3d inverse() const;
  OxGeMatrix3d& invert() { return *this = inverse(); }
  OxGeMatrix3d transpose() const;
  double det() const;
  // Singular when the determinant is negligible against the lengths of the columns, so that
  // a matrix that only scales everything down is still regular.
  bool isSingular(const OxGeTol& tol = OxGeContext::gTol) const;
  // Entries compared with the vector tolerance, the translation with the point tolerance.
  bool isEqualTo(const OxGeMatrix3d& m, const OxGeTol& tol = OxGeContext::gTol) const;
  bool operator==(const OxGeMatrix3d& m) const { return isEqualTo(m); }
  // The last row is (0, 0, 0, 1).
  bool isAffine(const OxGeTol& tol = OxGeContext::gTol) const;
  // Affine with a linear part that is a rotation, possibly mirrored, times one scale factor.
  bool isUniScaledOrtho(const OxGeTol& tol = OxGeContext::gTol) const;
  // The largest length the linear part gives an axis: the scale factor of a uniformly scaled matrix.
  double scale() const;

 private:
  double m_entry[4][4];
};

inline constexpr OxGeMatrix3d OxGeMatrix3d::kIdentity{};

OxGePoint3d operator*(const OxGeMatrix3d& m, const OxGePoint3d& p);
OxGeVector3d operator*(const OxGeMatrix3d& m, const OxGeVector3d& v);
