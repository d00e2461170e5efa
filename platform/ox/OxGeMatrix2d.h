// OxGeMatrix2d.h — a 3x3 transformation of the plane (affine in practice).
#pragma once
#include "ox/OxGePoint2d.h"
#include "ox/OxGeVector2d.h"

class OxGeLinearEnt2d;
class OxGeMatrix3d;

// The plane's counterpart of OxGeMatrix3d, with the same conventions: column vectors
// p' = M·p with p = (x, y, 1), the linear part upper-left, the translation in column 2,
// and A·B applying B first.
class OxGeMatrix2d {
 public:
  constexpr OxGeMatrix2d() : m_entry{{1.0, 0.0, 0.0}, {0.0, 1.0, 0.0}, {0.0, 0.0, 1.0}} {}  // the identity
  static const OxGeMatrix2d kIdentity;

  double operator()(int row, int col) const { return m_entry[row][col]; }
  double& operator()(int row, int col) { return m_entry[row][col]; }

  static OxGeMatrix2d translation(const OxGeVector2d& offset);
  // Counter-clockwise by angle (radians) about center.
  static OxGeMatrix2d rotation(double angle, const OxGePoint2d& center = OxGePoint2d::kOrigin);
  static OxGeMatrix2d scaling(double factor, const OxGePoint2d& center = OxGePoint2d::kOrigin);
  static OxGeMatrix2d scaling(double sx, double sy, const OxGePoint2d& center = OxGePoint2d::kOrigin);
  // Reflection in a line (bounded or not, only its carrier counts); point reflection (a half turn).
  static OxGeMatrix2d mirroring(const OxGeLinearEnt2d& line);
  static OxGeMatrix2d mirroring(const OxGePoint2d& point);

  OxGeMatrix2d& setToIdentity();
  // Maps (1, 0) to origin + xAxis and (0, 1) to origin + yAxis: local to world coordinates.
  OxGeMatrix2d& setCoordSystem(const OxGePoint2d& origin, const OxGeVector2d& xAxis,
                               const OxGeVector2d& yAxis);
  void getCoordSystem(OxGePoint2d& origin, OxGeVector2d& xAxis, OxGeVector2d& yAxis) const;
  OxGeVector2d translation() const { return {m_entry[0][2], m_entry[1][2]}; }
  OxGeMatrix2d& setTranslation(const OxGeVector2d& offset);

  OxGeMatrix2d operator*(const OxGeMatrix2d& right) const;
  OxGeMatrix2d& operator*=(const OxGeMatrix2d& right) { return postMultBy(right); }
  OxGeMatrix2d& preMultBy(const OxGeMatrix2d& left);    // this = left · this
  OxGeMatrix2d& postMultBy(const OxGeMatrix2d& right);  // this = this · right
  OxGeMatrix2d& setToProduct(const OxGeMatrix2d& left, const OxGeMatrix2d& right);

  // As OxGeMatrix3d: false and result untouched when singular; the value form answers a
  // singular matrix unchanged.
  bool inverse(OxGeMatrix2d& result, const OxGeTol& tol = OxGeContext::gTol) const;
  OxGeMatrix2d inverse() const;
  OxGeMatrix2d& invert() { return *this = inverse(); }
  OxGeMatrix2d transpose() const;
  double det() const;
  bool isSingular(const OxGeTol& tol = OxGeContext::gTol) const;
  bool isEqualTo(const OxGeMatrix2d& m, const OxGeTol& tol = OxGeContext::gTol) const;
  bool operator==(const OxGeMatrix2d& m) const { return isEqualTo(m); }
  bool isUniScaledOrtho(const OxGeTol& tol = OxGeContext::gTol) const;
  double scale() const;
  // The plane part of a map of space: how it moves the XY plane (its z terms dropped).
  static OxGeMatrix2d fromMatrix3d(const OxGeMatrix3d& m);

 private:
  // The same map acting on the XY plane of space, which leaves z alone; inversion and the
  // determinant are those of this embedding.
  OxGeMatrix3d toMatrix3d() const;

  double m_entry[3][3];
};

inline constexpr OxGeMatrix2d OxGeMatrix2d::kIdentity{};

OxGePoint2d operator*(const OxGeMatrix2d& m, const OxGePoint2d& p);
OxGeVector2d operator*(const OxGeMatrix2d& m, const OxGeVector2d& v);
